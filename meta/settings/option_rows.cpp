/*
 * Lays out the option rows shared by the settings popups and hands back pointers to their
 * controls. Both row kinds start with the same icon and caption, then add a switch or a value
 * button in the control column. Nothing is wired here: the caller attaches the handlers and draws
 * the first state.
 */
#include "meta/settings/option_rows.h"

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/node.h"
#include "meta/end_level/end_screen_layout.h"
#include "meta/settings/setting_switches.h"

namespace meta::settings {

namespace {

using namespace end_screen_layout;

const engine::Color kInk = engine::Color::Rgb(0x3B4670);

// The icon button and the caption every row starts with.
engine::Button& IconAndCaption(engine::Node& parent, const std::string& buttonName, const std::string& labelName,
                               const char* icon, const std::string& caption, float y) {
    // The columns clear each other: the icon covers x -305 to -175, the caption -160 to 140 and
    // the control 154 to 346. A wider caption box would run under the control.
    engine::Button& button = RoundButton(parent, buttonName, art::kRoundBlue, icon, {-240, y}, 130);
    engine::Text& label = Label(parent, labelName, caption, 60, {-10, y - 6}, {300, 110}, kInk);
    label.align = engine::HAlign::Left;
    label.shrinkToFit = true;
    return button;
}

}  // namespace

SwitchRow BuildSwitchRow(engine::Node& parent, const std::string& buttonName, const std::string& toggleName,
                         const char* icon, const std::string& caption, float y) {
    SwitchRow row;
    row.button = &IconAndCaption(parent, buttonName, buttonName + "Label", icon, caption, y);
    engine::Node& track = Place(parent, toggleName, {kOptionControlX, y}, {kOptionControlWidth, kOptionControlHeight});
    // The image shares the toggle's node because RefreshSwitchLook looks for it there. As a
    // raycast target it also receives the taps.
    track.AddComponent<engine::Image>(kWhite, art::kToggleOff).raycastTarget = true;
    row.toggle = &track.AddComponent<engine::Toggle>();
    return row;
}

// Does nothing if no node has that name. The box height of 140 stays within the 150 step between
// the motion rows.
void TwoLineCaption(engine::Node& parent, const std::string& labelName) {
    engine::Node* caption = parent.Find(labelName);
    if (!caption) return;
    caption->transform.sizeDelta = {300, 140};
    if (auto* text = caption->GetComponent<engine::Text>()) {
        text->fontSize = 50;
        text->wrap = true;
        text->lineSpacing = 1.0f;
    }
}

ValueRow BuildValueRow(engine::Node& parent, const std::string& valueName, const char* icon, const std::string& caption,
                       float y) {
    ValueRow row;
    row.iconButton = &IconAndCaption(parent, valueName + "Icon", valueName + "Label", icon, caption, y);
    row.valueButton = &SpriteButton(parent, valueName, art::kButtonBlue, {kOptionControlX, y},
                                    {kOptionControlWidth, kOptionControlHeight});
    // Starts empty; the caller writes the value.
    row.value = &Label(row.valueButton->GetNode(), "Value", "", 52, {0, -6}, {170, 96});
    return row;
}

}  // namespace meta::settings
