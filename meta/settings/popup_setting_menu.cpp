/*
 * Drives the main menu's settings popup, where switches set sound and haptics in the player
 * record. A switch's handler redraws its row, stores the choice, plays a click and sends an
 * analytics event. Init and Show go the other way, drawing the record into the widgets without
 * running those handlers.
 */
#include "meta/settings/popup_setting_menu.h"

#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/settings/setting_switches.h"

namespace meta::menu {

namespace {

game::core::PlayerSecret& Player() { return game::core::Pool::Get<game::core::PlayerSecret>(); }

}  // namespace

void PopupSetting::Init() {
    if (toggleSound) toggleSound->onValueChanged = [this](bool on) { SoundClick(on); };
    if (toggleVibrate) toggleVibrate->onValueChanged = [this](bool on) { VibrateClick(on); };
    // Needs colorSymbols already filled, as its handlers keep copies of the pointers from this
    // moment.
    colorSymbols.Bind();
    ShowRecord();
}

void PopupSetting::Show() {
    view::BasePopup::Show();
    ShowRecord();
}

// The toggle already holds the new state here, so only its track is redrawn; calling SetOn again
// isn't needed.
void PopupSetting::SoundClick(bool on) {
    settings::RefreshSwitchLook(toggleSound);
    settings::ShowOptionButton(btnSound, on, settings::art::kSoundOn, settings::art::kSoundOff);
    Player().isSoundOn = on;
    end_screen::PlayClick();
    end_screen::PushAnalytics(on ? "SettingSoundOn" : "SettingSoundOff");
}

void PopupSetting::VibrateClick(bool on) {
    settings::RefreshSwitchLook(toggleVibrate);
    settings::ShowOptionButton(btnVibrate, on, settings::art::kVibrateOn, settings::art::kVibrateOff);
    Player().isHapticFeedback = on;
    end_screen::PlayClick();
    end_screen::PushAnalytics(on ? "SettingHapticFeedbackOn" : "SettingHapticFeedbackOff");
}

// Run on each Show as well as at Init, so changes made to the record elsewhere appear when the
// popup opens.
void PopupSetting::ShowRecord() {
    const auto& player = Player();
    settings::ShowSwitch(toggleSound, player.isSoundOn);
    settings::ShowSwitch(toggleVibrate, player.isHapticFeedback);
    settings::ShowOptionButton(btnSound, player.isSoundOn, settings::art::kSoundOn, settings::art::kSoundOff);
    settings::ShowOptionButton(btnVibrate, player.isHapticFeedback, settings::art::kVibrateOn,
                               settings::art::kVibrateOff);
    colorSymbols.Show();
}

}  // namespace meta::menu
