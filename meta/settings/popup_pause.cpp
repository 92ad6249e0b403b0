/*
 * Runs the pause popup, which swaps between a pause form and a confirming form on one panel. Quit
 * only opens the second form; Confirm there ends the level, while closing it leads back to the
 * first. The switches write the player record directly, and each Show redraws them from it.
 */
#include "meta/settings/popup_pause.h"

#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/settings/setting_switches.h"

namespace meta {

namespace {

game::core::PlayerSecret& Player() { return game::core::Pool::Get<game::core::PlayerSecret>(); }

}  // namespace

void PopupPause::Init() {
    if (btnResume) btnResume->AddListener([this] { Resume(true); });
    if (btnQuit) btnQuit->AddListener([this] { QuitToMenu(); });
    if (btnConfirm) btnConfirm->AddListener([this] { Confirm(); });
    if (btnCloseConfirm) btnCloseConfirm->AddListener([this] { CloseConfirm(); });
    if (toggleSound) toggleSound->onValueChanged = [this](bool on) { SoundClick(on); };
    if (toggleVibrate) toggleVibrate->onValueChanged = [this](bool on) { VibrateClick(on); };
    ShowRecord();
}

// Returns to the pause form first, since Confirm hides the popup with the confirming form still
// active.
void PopupPause::Show() {
    view::BasePopup::Show();
    ShowForm(false);
    ShowRecord();
}

// Raises the resume event and then hides. The close button comes here with withClick false, so no
// click is played from here.
void PopupPause::Resume(bool withClick) {
    if (withClick) end_screen::PlayClick();
    game::core::EventController::RaiseEvent(game::core::EventList::GamePlay::RESUME_GAME);
    Hide();
}

void PopupPause::QuitToMenu() {
    end_screen::PlayClick();
    ShowForm(true);
}

void PopupPause::CloseConfirm() {
    end_screen::PlayClick();
    ShowForm(false);
}

void PopupPause::Confirm() {
    end_screen::PlayClick();
    // Without a game controller there is no level to end, and the popup just hides.
    if (game::play::GameController* controller = end_screen::Controller()) controller->ShowGameOver(false);
    Hide();
}

// Runs after the switch has changed, so RefreshSwitchLook can read the new state from the toggle
// itself. The icon button and the record take it from `on`.
void PopupPause::SoundClick(bool on) {
    settings::RefreshSwitchLook(toggleSound);
    settings::ShowOptionButton(btnSound, on, settings::art::kSoundOn, settings::art::kSoundOff);
    Player().isSoundOn = on;
    end_screen::PlayClick();
}

void PopupPause::VibrateClick(bool on) {
    settings::RefreshSwitchLook(toggleVibrate);
    settings::ShowOptionButton(btnVibrate, on, settings::art::kVibrateOn, settings::art::kVibrateOff);
    Player().isHapticFeedback = on;
    end_screen::PlayClick();
}

void PopupPause::ShowForm(bool isConfirm) {
    if (formConfirm) formConfirm->SetActive(isConfirm);
    if (formPause) formPause->SetActive(!isConfirm);
}

// ShowSwitch doesn't fire the change handlers, so redrawing here can't play a click or write the
// record back.
void PopupPause::ShowRecord() {
    const auto& player = Player();
    settings::ShowSwitch(toggleSound, player.isSoundOn);
    settings::ShowSwitch(toggleVibrate, player.isHapticFeedback);
    settings::ShowOptionButton(btnSound, player.isSoundOn, settings::art::kSoundOn, settings::art::kSoundOff);
    settings::ShowOptionButton(btnVibrate, player.isHapticFeedback, settings::art::kVibrateOn,
                               settings::art::kVibrateOff);
}

}  // namespace meta
