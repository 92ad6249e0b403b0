/*
 * Builds the reduced-motion and pour-speed rows, wires them and keeps their look in step with the
 * player record. BuildMotionRows creates the widgets, stores their pointers in the component and
 * then calls Init. A tap changes the record first, and ShowRecord then redraws both rows from it,
 * so the widgets hold no state of their own. The same redraw runs whenever the component is
 * enabled.
 */
#include "meta/settings/motion_rows.h"

#include <cmath>
#include <string>

#include "engine/render/image.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/end_level/end_screen_layout.h"
#include "meta/settings/option_rows.h"
#include "meta/settings/setting_switches.h"
#include "view/shell/ui_sprites.h"

namespace meta::settings {

namespace {

using namespace end_screen_layout;

game::core::PlayerSecret& Player() { return game::core::Pool::Get<game::core::PlayerSecret>(); }

}  // namespace

// Works in whole tenths: 1.5 gives 15, so whole is 1 and tenth is 5, which reads "1.5x". 2 gives
// 20, the zero tenth is left out, and it reads "2x".
std::string PourSpeedText(float speed) {
    // Rounds before the integer cast, which truncates, so a product a hair under a whole number
    // doesn't lose a tenth.
    const float tenths = std::round(speed * 10);
    const int whole = static_cast<int>(tenths) / 10, tenth = static_cast<int>(tenths) % 10;
    // Appended, not `"." + std::to_string(tenth)`: gcc 12 at -O3 takes that one-letter
    // prefix for an overlapping copy (-Wrestrict).
    std::string text = std::to_string(whole);
    if (tenth) text.append(".").append(std::to_string(tenth));
    text += 'x';
    return text;
}

void MotionRows::Init() {
    if (btnReducedMotion) btnReducedMotion->AddListener([this] { SetReducedMotion(!Player().isReducedMotion); });
    if (toggleReducedMotion) toggleReducedMotion->onValueChanged = [this](bool on) { SetReducedMotion(on); };
    for (engine::Button* button : {btnPourSpeed, btnPourSpeedIcon})
        if (button) button->AddListener([this] { OnPourSpeedClick(); });
    ShowRecord();
}

void MotionRows::ShowRecord() {
    const auto& player = Player();
    ShowSwitch(toggleReducedMotion, player.isReducedMotion);
    // Makes the button tappable only while the option is on, so the override below has to come
    // after it.
    ShowOptionButton(btnReducedMotion, player.isReducedMotion, art::kReducedMotionOn, art::kReducedMotionOff);
    // Tappable while off too: the icon is one of the two ways to turn it on.
    if (btnReducedMotion) btnReducedMotion->interactable = true;
    if (txtPourSpeed) txtPourSpeed->text = PourSpeedText(player.PourSpeed());
    if (btnPourSpeed)
        if (auto* face = btnPourSpeed->GetNode().GetComponent<engine::Image>())
            face->sprite = player.PourSpeed() > 1 ? art::kButtonOrange : art::kButtonBlue;
}

void MotionRows::SetReducedMotion(bool on) {
    // The record's setter takes no value, so it is called only when the wanted state differs from
    // the stored one.
    if (Player().isReducedMotion != on) Player().SetReducedMotion();
    ShowRecord();
    end_screen::PlayClick();
}

void MotionRows::OnPourSpeedClick() {
    Player().CyclePourSpeed();
    ShowRecord();
    end_screen::PlayClick();
}

MotionRows& BuildMotionRows(engine::Node& parent, float firstY) {
    engine::Node& node = Place(parent, "MotionRows", {0, 0}, parent.transform.sizeDelta);
    auto& rows = node.AddComponent<MotionRows>();
    const SwitchRow motion = BuildSwitchRow(node, "BtnReducedMotion", "ToggleReducedMotion", art::kReducedMotionOn,
                                            "Reduced motion", firstY);
    // Finds the caption by the name BuildSwitchRow gave it, so the row must exist first.
    TwoLineCaption(node, "BtnReducedMotionLabel");
    rows.btnReducedMotion = motion.button;
    rows.toggleReducedMotion = motion.toggle;
    const ValueRow speed = BuildValueRow(node, "BtnPourSpeed", art::kPourSpeed, "Pour speed", firstY + kMotionRowStep);
    rows.btnPourSpeed = speed.valueButton;
    rows.btnPourSpeedIcon = speed.iconButton;
    rows.txtPourSpeed = speed.value;
    // Comes after the pointers are set, because Init skips null widgets and would leave them
    // unwired.
    rows.Init();
    return rows;
}

}  // namespace meta::settings
