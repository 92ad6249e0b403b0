#pragma once

#include <string>

namespace engine {
class Button;
class Node;
class Text;
class Toggle;
}  // namespace engine

// The rows the settings popups list their options in, all on one grid: the
// option's round icon button on the left, its caption beside it, and its
// control on the right (a switch, or a button showing the value).
namespace meta::settings {

// The centre x of the control column, and the control's size.
inline constexpr float kOptionControlX = 250;
inline constexpr float kOptionControlWidth = 192;
inline constexpr float kOptionControlHeight = 108;

struct SwitchRow {
    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;
};
// A row with a switch; the caption's node is `buttonName` + "Label".
SwitchRow BuildSwitchRow(engine::Node& parent, const std::string& buttonName, const std::string& toggleName,
                         const char* icon, const std::string& caption, float y);

// Sets a row's caption on two lines, as large as the other captions allow,
// for a name of two words.
void TwoLineCaption(engine::Node& parent, const std::string& labelName);

struct ValueRow {
    engine::Button* iconButton = nullptr;
    engine::Button* valueButton = nullptr;
    engine::Text* value = nullptr;  // the value button's "Value" text
};
// A row whose control is a button showing the option's value, named
// `valueName`; the icon button is `valueName` + "Icon".
ValueRow BuildValueRow(engine::Node& parent, const std::string& valueName, const char* icon, const std::string& caption,
                       float y);

}  // namespace meta::settings
