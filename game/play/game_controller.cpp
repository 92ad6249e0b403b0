// The controller's own part: registration, the bus's lifecycle and events,
// and the helpers its parts share.
#include "game/play/game_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "services/controller/services_controller.h"
#include "view/layout/tube_layout.h"
#include "view/playfield/game_play_group.h"
#include "view/tube/tube.h"
#include "view/water/generate_wave.h"

namespace game::play {

using core::EventList;
using core::EventParam;

// The parts are not copied: their member initialisers bind them to the new controller, so they
// never refer back to the source. The copy also gets its own alive flag, and its state and
// counters start from their defaults.
GameController::GameController(const GameController& other)
    : engine::ComponentOf<GameController, core::BaseController>(other),
      hooks(other.hooks),
      colorData(other.colorData),
      callBackShuffle(other.callBackShuffle),
      modeGame(other.modeGame) {}

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::LocateController() { core::Controllers::Add<GameController>(this); }

void GameController::OnDestroy() {
    // The scene is coming down and the screens below the shell may be gone
    // already: nothing stopped here may reach them.
    hooks = {};
    m_Hints.Stop(false);
    m_Par.Stop();
    *m_Alive = false;
    // Dropping the old flag expires the tokens handed out so far. A Guard callback running at this
    // moment still holds that flag, which is why it was also set to false. The new flag serves
    // callbacks guarded from here on.
    m_Alive = std::make_shared<bool>(true);
    core::Controllers::Remove<GameController>(this);
}

// --- helpers of the parts ---

const std::vector<view::Tube*>& GameController::FieldTubes() const { return GamePlay().tubes; }

// An index outside the field gives null, which TubeClickAction relies on to ignore it.
view::Tube* GameController::FieldTube(int id) const {
    const auto& tubes = FieldTubes();
    return id >= 0 && id < static_cast<int>(tubes.size()) ? tubes[static_cast<std::size_t>(id)] : nullptr;
}

engine::TweenManager* GameController::Tweens() const {
    engine::Scene* scene = GetScene();
    return scene ? &scene->Tweens() : nullptr;
}

void GameController::SetAnimationTimeScale(double scale) const {
    if (engine::TweenManager* tweens = Tweens()) tweens->SetTimeScale(scale);
}

// The callback remembers the level generation it was made in and holds the alive flag weakly, so
// it does not prolong the flag's life. Made in generation 4, it does nothing once
// StartNewLevelGeneration has moved on to 5.
GameController::Callback GameController::Guard(Callback action) {
    return [this, alive = std::weak_ptr<bool>(m_Alive), generation = m_LevelGeneration, action = std::move(action)] {
        const auto living = alive.lock();
        // The flag is tested first because the generation is read through this, which may already
        // be destroyed.
        if (!living || !*living || generation != m_LevelGeneration) return;
        if (action) action();
    };
}

float GameController::LiquidHeight() const { return view::LiquidHeightForCapacity(m_Session.Capacity()); }

void GameController::TubeClickAction(int id) {
    view::Tube* tube = FieldTube(id);
    // A tube hidden by itself or by a parent takes no tap.
    if (tube && tube->GetNode().ActiveInHierarchy()) m_Taps.Tap(*tube);
}

// The stored level counts from zero while the reported one counts from one: a stored 0 is sent as
// 1.
void GameController::PushLevelEvent(const char* name) {
    if (services::ServicesController* services = Services())
        services->PushEvent(name, 1, {{"level", PlayerData().level + 1}});
}

void GameController::RequestInterstitial() {
    services::ServicesController* services = Services();
    if (!services) return;
    const float delay = Game().DelayInterstitial();
    // Tied to the controller's life and not to the level through Guard, so a report that arrives
    // after the next level has started still counts. The switches and the player record are looked
    // up when the callback runs, since Pool::Set may have replaced them by then.
    services->ShowFullAdsWithTime(delay, {}, [alive = std::weak_ptr<bool>(m_Alive)] {
        if (alive.expired()) return;
        if (core::Pool::Get<core::Tarn::Game>().ishaveDynamicInter)
            core::Pool::Get<core::PlayerSecret>().IncreaseNumberInterShow(1);
    });
}

// --- lifecycle ---

void GameController::BehaviourStart() {
    auto& game = Game();
    auto& player = PlayerData();
    auto& field = GamePlay();
    DefaultLevelParam = {{"level", player.level + 1}};

    // The lives stock's limits come first: the menu the shell shows counts
    // with them.
    game.maxLives = Config().shopData.livesData.maxLives;
    game.secondRestoreLives = Config().shopData.livesData.secondRestoreLives;
    CallHook(hooks.shell.wireButtons);
    CallHook(hooks.shell.initShell);
    CallHook(hooks.endLevel.hideGameOverScreens);
    field.SetTheme(player.currentThemeType);
    field.UpdateTubeSkin();

    m_Taps.SetWaterBallMode(game.isWaterBall);
    m_Taps.ConnectTubes();
    m_NewWaterOutHeightStart = field.newDynamicWaterOut ? field.newDynamicWaterOut->waveHeight : 0;

    // Experienced players get no help with refused pours.
    if (player.level + 1 >= game.levelOffInvalid) game.isHaveInvalidMove = false;
    CallHook(hooks.shell.setClickBlocker, false);

    // If the controller is started again, the earlier splash routine is stopped first, otherwise
    // two would run side by side.
    if (m_IdleSplashRoutine) StopRoutine(m_IdleSplashRoutine);
    m_IdleSplashRoutine = StartRoutine(SplashIdleWater());
    // The player's level, made on the worker unless asked already (the
    // scene asks for it once the run's switches are final, at launch).
    m_Flow.PrefetchLevel(player.level);
}

void GameController::BehaviourUpdate(float deltaTime) {
    // This hook is called directly for its answer, and calling an unset std::function throws,
    // hence the test before it.
    if (hooks.hud.isNewTouch && hooks.hud.isNewTouch()) CallHook(hooks.hud.hideHelpHands);
    // Waiting taps are applied before the other parts update, so hints, par, the stuck check and
    // the level flow run after this frame's input.
    m_Taps.ApplyPendingTaps();
    m_Hints.Update();
    m_Par.Update();
    m_Stuck.Update();
    m_Flow.Update(deltaTime);
}

// At most one branch handles an event, then the event is passed on to the shell, including names
// no branch knows. The controller's own state is therefore already updated when the screens hear
// of it. A refused money check is the exception and returns early.
void GameController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    using GamePlayEvents = EventList::GamePlay;
    if (gameEvent == GamePlayEvents::INIT_LEVEL) {
        m_Flow.StartLevel();
    } else if (gameEvent == GamePlayEvents::GAME_OVER) {
        m_Flow.HandleGameOver();
    } else if (gameEvent == GamePlayEvents::PAUSE_GAME) {
        // Only a level being played can be paused; in another state the clock and the state stay
        // as they are, though the shell still receives the event.
        if (stateGame == core::StateGame::Playing) {
            stateGame = core::StateGame::Pause;
            CallHook(hooks.clock.stopCountdown);
        }
    } else if (gameEvent == GamePlayEvents::RESUME_GAME) {
        stateGame = core::StateGame::Playing;
        CallHook(hooks.clock.resumeCountdown);
    } else if (gameEvent == GamePlayEvents::ADD_MONEY) {
        m_Wallet.HandleAddMoney(param);
    } else if (gameEvent == GamePlayEvents::CHECK_USE_MONEY) {
        // A false answer ends the handling here, so the shell is not told of this event.
        if (!m_Wallet.HandleCheckUseMoney(param)) return;
    } else if (gameEvent == GamePlayEvents::UPDATE_MONEY) {
        m_Wallet.HandleUpdateMoney(param);
    } else if (gameEvent == GamePlayEvents::UPDATE_MONEY_TEXT) {
        m_Wallet.HandleUpdateMoneyText(param);
    } else if (gameEvent == GamePlayEvents::RESET_WATER) {
        // Covers the tubes of the current level, not the spare slots of the play field.
        for (view::Tube* tube : m_TubesInPlay) tube->ResetAllWater();
    } else if (gameEvent == GamePlayEvents::ON_CHANGE_INFINITE_LIVE) {
        CallHook(hooks.lives.refreshLives);
    } else if (gameEvent == GamePlayEvents::ON_SHOW_TOP_BAR) {
        CallHook(hooks.shell.setTopBarOverPopups, true);
    } else if (gameEvent == GamePlayEvents::ON_HIDE_TOP_BAR) {
        CallHook(hooks.shell.setTopBarOverPopups, false);
    } else if (gameEvent == GamePlayEvents::ON_SHOW_PREVIEW_LEVEL) {
        GamePlay().SetCameraGamePlay(true);
    } else if (gameEvent == GamePlayEvents::ON_HIDE_PERVIEW_LEVEL) {
        GamePlay().SetCameraGamePlay(false);
    }
    // Kept last so that the shell reacts to the result of the handling above.
    CallHook(hooks.shell.relayEvent, gameEvent, param);
}

}  // namespace game::play
