#include "app/game/game_wiring.h"

#include <array>

#include "engine/input/input_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "meta/end_level/effect_coin_claim.h"
#include "meta/end_level/game_over_group.h"
#include "meta/end_level/group_game_over.h"
#include "meta/end_level/group_invalid_move.h"
#include "meta/end_level/popup_first_end_game.h"
#include "meta/end_level/popup_progress_age.h"
#include "view/playfield/game_play_group.h"
#include "view/shell/base_popup.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/group_popup.h"
#include "view/shell/ui_group.h"
#include "view/sound/sound_controller.h"
#include "view/tube/tube.h"

namespace fizzwell {

namespace {

using game::core::EventController;
using game::core::EventList;
using game::core::Pool;

const char* TapMode(const game::core::Tarn::Game& game) {
    if (game.isWaterBall) return "waterBall";
    return game.isMultiTube ? "multi" : "single";
}

}  // namespace

void WireGameController(game::play::GameController& gc, const PlayScreens& s) {
    auto& hooks = gc.hooks;
    view::UIGroup* shell = s.shell;
    view::GamePlayUIGroup* screen = shell ? shell->gamePlayUIGroup() : nullptr;
    view::SoundController* sound = s.sound;

    if (screen) {
        screen->hooks.mode = [&gc] { return gc.modeGame; };
        screen->hooks.enterMenuState = [&gc] { gc.stateGame = game::core::StateGame::Start; };
        screen->hooks.playClick = [sound] {
            if (sound) sound->PlayClick();
        };
        screen->hooks.refreshHintButtons = [screen] { screen->SetActiveHintButtons(); };
    }
    hooks.wireButtons = [&gc, screen] {
        if (!screen) return;
        if (screen->replayBtn) screen->replayBtn->AddListener([&gc] { gc.OnRestartClick(); });
        if (screen->adsOneTubeBtn) screen->adsOneTubeBtn->AddListener([&gc] { gc.OnAddTubeClick(); });
        if (screen->undoBtn) screen->undoBtn->AddListener([&gc] { gc.OnUndoClick(); });
        if (screen->hintBtn) screen->hintBtn->AddListener([&gc] { gc.OnHintClick(); });
    };
    hooks.initShell = [shell] {
        // The settings popup applies the build's sound and vibration
        // defaults when it sets up; until it exists the shell does.
        Pool::Get<game::core::PlayerSecret>().SetDefaultSoundAndVibrate();
        if (shell) shell->Init();
    };
    hooks.relayEvent = [shell](const std::string& name, const game::core::EventParam& param) {
        if (shell) shell->OnEventRaise(name, param);
    };
    hooks.showLevelText = [screen](int level) {
        if (screen && screen->levelTxt) screen->levelTxt->text = "LEVEL " + std::to_string(level);
    };
    hooks.showUndoCount = [screen](int count) {
        if (screen) screen->SetNumberUndo(count);
    };
    hooks.refreshMoveText = [screen] {
        if (screen) screen->UpdateTextMove();
    };
    hooks.refreshHintButtons = [screen] {
        if (screen) screen->SetActiveHintButtons();
    };
    hooks.refreshScreen = [shell] {
        if (shell) shell->UpdateUI(Pool::Get<game::core::Tarn::Game>(), Pool::Get<game::core::PlayerSecret>());
    };
    hooks.setAddTubeButtonDisabled = [screen](bool disabled) {
        if (screen) screen->DisableAdTubeBtn(disabled);
    };
    hooks.showInvalidMove = [banner = s.invalidMove](const std::string& text, float moveTime, float stayTime) {
        if (banner) banner->Show(moveTime, stayTime, text);
    };
    hooks.setClickBlocker = [shell](bool shown) {
        if (shell && shell->lockAllClick) shell->lockAllClick->SetActive(shown);
    };
    hooks.showMoneyText = [shell, screen](std::int64_t amount) {
        if (shell && shell->coinBarUI) shell->coinBarUI->SetTextCoin(amount);
        if (screen && screen->txtCoin) screen->txtCoin->text = std::to_string(amount);
    };
    // Without the effect the controller shows the new balance at once.
    if (meta::EffectCoinClaim* coins = s.coinClaim) {
        hooks.playCoinFlight = [coins](std::int64_t from, std::int64_t to) { coins->SpawnEffect(to - from, to); };
        hooks.stopCoinFlight = [coins] { coins->StopEffect(); };
    }
    hooks.showEndScreen = [s](game::play::EndScreen which, bool isWin) {
        if (s.sound) isWin ? s.sound->PlayWin() : s.sound->PlayLose();
        switch (which) {
            case game::play::EndScreen::LevelGift:
                if (s.levelGift) s.levelGift->StartEffect(isWin);
                break;
            case game::play::EndScreen::ProgressAge:
                if (s.progressAge) s.progressAge->Show();
                break;
            case game::play::EndScreen::Plain:
                if (s.plainEnd) s.plainEnd->Show(isWin);
                break;
        }
    };
    hooks.hideGameOverScreens = [s] {
        if (s.levelGift && s.levelGift->IsShown()) s.levelGift->Hide();
        if (s.progressAge && s.progressAge->IsShown()) s.progressAge->Hide();
        if (s.plainEnd && s.plainEnd->IsShown()) s.plainEnd->Hide();
    };
    hooks.showFirstEndGame = [offer = s.continueOffer] {
        if (offer) offer->Show();
    };
}

void AddShortcuts(engine::InputSystem& input, game::play::GameController& gc, std::function<void()> onEscape) {
    input.AddKeyListener([&gc, onEscape = std::move(onEscape)](const std::string& key) {
        static constexpr std::array<const char*, 15> kTubeKeys{"1", "2", "3", "4", "5", "6", "7", "8",
                                                               "9", "0", "q", "w", "e", "r", "t"};
        for (std::size_t i = 0; i < kTubeKeys.size(); ++i)
            if (key == kTubeKeys[i]) {
                if (gc.stateGame == game::core::StateGame::Playing) gc.TubeClickAction(static_cast<int>(i));
                return;
            }
        if (key == "ctrl+z") gc.OnUndoClick();
        else if (key == "ctrl+r") gc.OnRestartClick();
        else if (key == "h") gc.OnHintClick();
        else if (key == "escape" && onEscape) onEscape();
    });
}

nlohmann::json GameState(const game::play::GameController& gc, const PlayScreens& s) {
    const auto& record = Pool::Get<game::core::PlayerSecret>();
    const auto& game = Pool::Get<game::core::Tarn::Game>();
    nlohmann::json tubes = nlohmann::json::array();
    for (const view::Tube* tube : gc.ListTubeActive()) tubes.push_back(tube->GetTubeData().colors);
    nlohmann::json popups = nlohmann::json::array();
    if (s.shell)
        if (view::GroupPopup* layer = s.shell->groupPopup())
            for (view::BasePopup* popup : layer->ListPopup())
                if (popup->IsShown()) popups.push_back(popup->GetNode().Name());
    return {{"level", record.level},
            {"money", record.money},
            {"stateGame", static_cast<int>(gc.stateGame)},
            {"modeGame", static_cast<int>(gc.modeGame)},
            {"countMove", game.countMove},
            {"numUndo", gc.NumUndo()},
            {"isLockClick", gc.IsLockClick()},
            {"tapMode", TapMode(game)},
            {"tubes", tubes},
            {"activePopups", popups},
            {"invalidMove", s.invalidMove && s.invalidMove->IsShowing()}};
}

}  // namespace fizzwell
