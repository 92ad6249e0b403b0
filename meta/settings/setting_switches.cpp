/*
 * Draws switches and icon buttons for a given state and sends settings events. The drawing helpers
 * accept null widgets and skip a missing image or icon, so popups can call them without checks.
 */
#include "meta/settings/setting_switches.h"

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "game/play/game_controller.h"
#include "meta/end_level/end_screen_actions.h"
#include "services/controller/services_controller.h"

namespace meta::settings {

void ShowSwitch(engine::Toggle* toggle, bool on) {
    if (!toggle) return;
    // The false keeps onValueChanged from running, so the track has to be redrawn explicitly
    // afterwards.
    toggle->SetOn(on, false);
    RefreshSwitchLook(toggle);
}

void RefreshSwitchLook(engine::Toggle* toggle) {
    if (!toggle) return;
    if (auto* track = toggle->GetNode().GetComponent<engine::Image>())
        track->sprite = toggle->IsOn() ? art::kToggleOn : art::kToggleOff;
}

void ShowOptionButton(engine::Button* button, bool on, const char* iconOn, const char* iconOff) {
    if (!button) return;
    // Off also means untappable. Callers whose button must turn the option back on set
    // interactable to true after this call.
    button->interactable = on;
    engine::Node& node = button->GetNode();
    if (auto* face = node.GetComponent<engine::Image>()) face->color.a = on ? 1.0f : 0.55f;
    if (engine::Node* icon = node.Find("Icon"))
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = on ? iconOn : iconOff;
}

void PushWithLevel(const std::string& name) {
    services::ServicesController* services = end_screen::Services();
    if (!services) return;
    const game::play::GameController* controller = end_screen::Controller();
    // With no game controller the event still goes out, with empty parameters.
    services->PushEvent(name, 1, controller ? controller->DefaultLevelParam : services::AnalyticParams{});
}

}  // namespace meta::settings
