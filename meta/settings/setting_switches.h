#pragma once

#include "view/shell/ui_sprites.h"

#include <string>

namespace engine {
class Button;
class Toggle;
}  // namespace engine

// The look and the side effects the three settings popups share.
namespace meta::settings {

namespace art = view::ui_sprites;

// Sets the switch without running its change handler (so opening a popup
// never plays a click or rewrites the record) and redraws it.
void ShowSwitch(engine::Toggle* toggle, bool on);
// Redraws the switch's track for its current state.
void RefreshSwitchLook(engine::Toggle* toggle);
// The option's icon button: tappable and bright while the option is on,
// greyed with the crossed-out icon while it is off.
void ShowOptionButton(engine::Button* button, bool on, const char* iconOn, const char* iconOff);

// Analytics by name, value 1, with the level parameters of the game
// controller when there is one. Safe without the services controller.
void PushWithLevel(const std::string& name);

}  // namespace meta::settings
