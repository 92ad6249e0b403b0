#include "meta/end_level/game_over_group.h"

#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/end_level/par_line.h"
#include "meta/lives/lives_settings.h"
#include "services/controller/services_controller.h"
#include "view/playfield/game_play_group.h"
#include "view/shell/count_texts.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/ui_group.h"
#include "view/sound/sound_controller.h"

namespace meta {

using game::core::EventController;
using game::core::EventList;
using game::core::EventParam;
using game::core::Pool;

namespace {

game::core::PlayerSecret& Player() { return Pool::Get<game::core::PlayerSecret>(); }

}  // namespace

int GameOverGroup::DrawWinCoins(int shownLevel) {
    if (shownLevel <= 30) return end_screen::DrawInt(5, 10);
    if (shownLevel <= 99) return end_screen::DrawInt(10, 20);
    return end_screen::DrawInt(20, 30);
}

void GameOverGroup::Init() {
    if (nextBtn) nextBtn->AddListener([this] { NextLevel(); });
    if (replayBtn) replayBtn->AddListener([this] { Retry(); });
    if (homeWinBtn) homeWinBtn->AddListener([this] { Home(); });
    if (homeLoseBtn) homeLoseBtn->AddListener([this] { Home(); });
}

void GameOverGroup::Show(bool win) {
    isWin = win;
    m_IsLeaving = false;
    view::BasePopup::Show();
    if (titleTxt) titleTxt->text = win ? "AWESOME" : "GAME OVER";
    SetCoinText(Player().money);
    if (formWin) formWin->SetActive(win);
    if (formLose) formLose->SetActive(!win);
    // The game controller fills it in for a won level with a proven par.
    if (parLine) parLine->Hide();
    if (!win) {
        end_screen::PushAnalytics("GameOver");
        if (view::SoundController* sound = end_screen::Sound()) sound->PlayLose();
        return;
    }
    // Shown before the game controller counts the level as won.
    coinFinish = DrawWinCoins(Player().LevelName());
    if (txtCoinReward) txtCoinReward->text = view::GainText(coinFinish);
    end_screen::AddMoney(coinFinish);
    end_screen::PushAnalytics("GameOverWin");
}

bool GameOverGroup::Claim() {
    if (m_IsLeaving) return false;
    m_IsLeaving = true;
    end_screen::PlayClick();
    return true;
}

void GameOverGroup::NextLevel() {
    if (!Claim()) return;
    auto& player = Player();
    auto& game = Pool::Get<game::core::Tarn::Game>();
    end_screen::StopConfetti();
    player.isAddOneTube = false;
    game::play::GameController* controller = end_screen::Controller();
    if (controller) controller->stepBoosterMoves = 0;
    // Coins the controller paid for the win (the par reward) fly in now.
    if (controller) controller->Purse().ShowPaidCoins();
    if (game.isHaveLevelSlide && Pool::Has<view::GamePlayGroup>()) {
        Pool::Get<view::GamePlayGroup>().DoCreateLevelSlide();
        if (controller) controller->SetActionTube();
    }
    if (hooks.showBoosterPopup) {
        hooks.showBoosterPopup(false);
    } else {
        // The level was counted as passed when the screen opened: only the
        // set-up of the new one is left.
        Hide();
        EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam(this));
    }
    if (player.level + 1 >= 3) end_screen::RequestInterstitial();
}

void GameOverGroup::Retry() {
    if (!Claim()) return;
    // The lives rule: a free-lives window lets a player with none retry.
    if (!lives::CurrentStock().CanStartLevel(lives::Now()) && hooks.showMoreLivesPopup) {
        // The player may buy lives or come back to this screen.
        m_IsLeaving = false;
        hooks.showMoreLivesPopup();
        return;
    }
    if (hooks.showBoosterPopup) {
        // The screen stays under the booster popup, whose close comes back
        // here: the buttons must work again then.
        m_IsLeaving = false;
        hooks.showBoosterPopup(true);
        return;
    }
    Hide();
    if (game::play::GameController* controller = end_screen::Controller()) controller->OnRestartClick();
}

void GameOverGroup::Home() {
    if (!Claim()) return;
    end_screen::StopConfetti();
    if (services::ServicesController* services = end_screen::Services())
        services->SetActiveBanner(game::core::AdsEnum::BANNER_BOTTOM, false);
    if (Pool::Has<view::UIGroup>()) {
        if (view::GamePlayUIGroup* screen = Pool::Get<view::UIGroup>().gamePlayUIGroup()) screen->ActiveUiMenu(true);
    }
    EventController::RaiseEvent(EventList::Leaderboard::LOAD_DATA_FROM_SERVER, EventParam(this));
    Hide();
}

void GameOverGroup::Hide() { view::BasePopup::Hide(); }

void GameOverGroup::OnEventRaise(const std::string& gameEvent, const EventParam& param) {
    if (gameEvent != EventList::GamePlay::UPDATE_MONEY || !IsShown()) return;
    if (const auto* coins = param.Get<std::int64_t>(0)) SetCoinText(*coins);
}

void GameOverGroup::SetCoinText(std::int64_t coins) {
    if (txtCoin) txtCoin->text = std::to_string(coins);
}

}  // namespace meta
