/*
 * Drives the settings popup whose sound and haptics are plain buttons with a cross over them while
 * off. A tap changes the player record, updates the matching cross and reports the new state with
 * the level's parameters. Shop and feedback go out through callbacks, which may be left empty.
 */
#include "meta/settings/popup_setting.h"

#include "game/core/config/game.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/settings/setting_switches.h"

namespace meta {

namespace {

game::core::PlayerSecret& Player() { return game::core::Pool::Get<game::core::PlayerSecret>(); }

}  // namespace

void PopupSetting::InitPopupSetting() {
    if (buttonVibrate) buttonVibrate->AddListener([this] { OnVibrateClick(); });
    if (ButtonSound) ButtonSound->AddListener([this] { OnSoundClick(); });
    if (buttonFeedback) buttonFeedback->AddListener([this] { OnClickFeedback(); });
    if (buttonShop) buttonShop->AddListener([this] { OnClickShop(); });
    // Bind copies the button and switch pointers into its handlers, so colorSymbols must be filled
    // before this runs.
    colorSymbols.Bind();
    InitSettingButton();
}

void PopupSetting::InitSettingButton() {
    // Comes before the redraws, so the crosses show the defaults once they are applied.
    Player().SetDefaultSoundAndVibrate();
    ActiveVibrate();
    ActiveSound();
    ActiveButtonLevel();
    colorSymbols.Show();
}

void PopupSetting::Show() {
    view::BasePopup::Show();
    InitSettingButton();
    settings::PushWithLevel("setting_popup_show");
}

void PopupSetting::ActiveVibrate() {
    // The cross means "off", hence the negation.
    if (m_CancelVibrate) m_CancelVibrate->SetActive(!Player().isHapticFeedback);
}

void PopupSetting::ActiveSound() {
    if (m_CancelSound) m_CancelSound->SetActive(!Player().isSoundOn);
}

void PopupSetting::ActiveButtonLevel() {
    if (buttonLvl) buttonLvl->GetNode().SetActive(game::core::Pool::Get<game::core::Tarn::Game>().isHaveLevelList);
}

void PopupSetting::OnVibrateClick() {
    auto& player = Player();
    // The setter takes no value, so the cross and the event name both read the resulting state
    // back from the record.
    player.SetHapticFeedback();
    ActiveVibrate();
    settings::PushWithLevel(player.isHapticFeedback ? "setting_haptic_feedback_on" : "setting_haptic_feedback_off");
}

void PopupSetting::OnSoundClick() {
    auto& player = Player();
    player.SetSound();
    ActiveSound();
    settings::PushWithLevel(player.isSoundOn ? "setting_sound_on" : "setting_sound_off");
}

void PopupSetting::OnClickShop() {
    // Hides this popup before the shop opens; feedback, in contrast, leaves it open.
    Hide();
    if (openShop) openShop();
}

void PopupSetting::OnClickFeedback() {
    if (sendFeedback) sendFeedback();
}

}  // namespace meta
