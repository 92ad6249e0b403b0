#include "meta/settings/color_symbols_option.h"

#include "engine/input/widgets.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/settings/setting_switches.h"

namespace meta::settings {

namespace {

game::core::PlayerSecret& Player() { return game::core::Pool::Get<game::core::PlayerSecret>(); }

}  // namespace

void ColorSymbolsOption::Bind() {
    // Copies of the pointers: the option is copied into its popup after
    // it is built.
    if (button)
        button->AddListener([toggle = toggle, button = button] {
            ColorSymbolsOption{button, toggle}.Set(!Player().IsColorSymbols());
        });
    if (toggle)
        toggle->onValueChanged = [toggle = toggle, button = button](bool on) {
            ColorSymbolsOption{button, toggle}.Set(on);
        };
    Show();
}

void ColorSymbolsOption::Show() const {
    const bool on = Player().IsColorSymbols();
    ShowSwitch(toggle, on);
    ShowOptionButton(button, on, art::kSymbolsOn, art::kSymbolsOff);
    // Unlike the sound's button this one stays tappable while off: it is
    // how the option is turned back on where there is no switch.
    if (button) button->interactable = true;
}

void ColorSymbolsOption::Set(bool on) const {
    Player().SetColorSymbols(on);
    Show();
    end_screen::PlayClick();
    PushWithLevel(on ? "setting_color_symbols_on" : "setting_color_symbols_off");
}

}  // namespace meta::settings
