// The level's lifecycle: start-up, the bus events, the level set-up, the
// end of a level and the way on to the next one.
#include "game/play/game_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/data_controller.h"
#include "game/core/record/player_secret.h"
#include "game/play/free_lives.h"
#include "game/play/play_analytics.h"
#include "puzzle/level_choice.h"
#include "puzzle/level_design.h"
#include "puzzle/level_generator.h"
#include "puzzle/solver/auto_solve.h"
#include "services/controller/services_controller.h"
#include "view/effects/confetti.h"
#include "view/layout/tube_layout.h"
#include "view/playfield/game_play_group.h"
#include "view/tube/tube.h"
#include "view/water/generate_wave.h"

namespace game::play {

using core::EventList;
using core::EventParam;

namespace {

constexpr engine::Vec2 kTutorialOffset{0, 250};

// Coins travel as 64-bit integers; a plain int is read too.
std::optional<std::int64_t> CoinsAt(const EventParam& param, int index) {
    if (const auto* coins = param.Get<std::int64_t>(index)) return *coins;
    if (const auto* coins = param.Get<int>(index)) return *coins;
    return std::nullopt;
}

puzzle::LevelSwitches SwitchesOf(const core::Tarn::Game& game) {
    return {game.isHaveTutorial,       game.isDifficultyZeph,        game.difficultyVersion,
            game.isNewLevelGenerator, game.isHavePseudoRandomTube, game.isHavePseudoRandomColor};
}

}  // namespace

GameController::GameController(const GameController& other)
    : engine::ComponentOf<GameController, core::_BaseController>(other),
      hooks(other.hooks),
      colorData(other.colorData),
      callBackShuffle(other.callBackShuffle),
      modeGame(other.modeGame) {}

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::LocateController() { core::Controllers::Add<GameController>(this); }

void GameController::OnDestroy() {
    StopHint();
    *m_Alive = false;
    m_Alive = std::make_shared<bool>(true);
    core::Controllers::Remove<GameController>(this);
}

// --- small helpers ---

const std::vector<view::Tube*>& GameController::FieldTubes() const { return GamePlay().tubes; }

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

GameController::Callback GameController::Guard(Callback action) {
    return [this, alive = std::weak_ptr<bool>(m_Alive), generation = m_LevelGeneration, action = std::move(action)] {
        const auto living = alive.lock();
        if (!living || !*living || generation != m_LevelGeneration) return;
        if (action) action();
    };
}

void GameController::UnlockIfNoPour() {
    if (m_ListTubePouring.empty()) m_IsLockClick = false;
}

float GameController::LiquidHeight() const { return view::LiquidHeightForCapacity(m_Session.Capacity()); }

int GameController::GetNumLiquid() const { return puzzle::GetNumLiquid(PlayerData().level); }

engine::Image* GameController::WaterBall() const { return m_WaterBallLife.expired() ? nullptr : m_WaterBall; }

puzzle::Solve::AutoSolve& GameController::Solver() {
    if (puzzle::Solve::AutoSolve* shared = GamePlay().autoSolve) return *shared;
    if (!m_OwnSolver) m_OwnSolver = std::make_unique<puzzle::Solve::AutoSolve>();
    return *m_OwnSolver;
}

void GameController::PushLevelEvent(const char* name) {
    if (services::ServicesController* services = Services())
        services->PushEvent(name, 1, {{"level", PlayerData().level + 1}});
}

void GameController::RequestInterstitial() {
    services::ServicesController* services = Services();
    if (!services) return;
    const float delay = Game().DelayInterstitial();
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

    m_IsWaterBall = game.isWaterBall;
    SetActionTube();
    m_NewWaterOutHeightStart = field.newDynamicWaterOut ? field.newDynamicWaterOut->waveHeight : 0;

    // Experienced players get no help with refused pours.
    if (player.level + 1 >= game.levelOffInvalid) game.isHaveInvalidMove = false;
    CallHook(hooks.shell.setClickBlocker, false);

    if (m_IdleSplashRoutine) StopRoutine(m_IdleSplashRoutine);
    m_IdleSplashRoutine = StartRoutine(IE_SplashIdleWater());
}

void GameController::BehaviourUpdate(float /*deltaTime*/) {
    if (hooks.hud.isNewTouch && hooks.hud.isNewTouch()) CallHook(hooks.hud.hideHelpHands);
    ApplyPendingTaps();
    if (m_IsHintPressPending && !m_IsLockClick && m_ListTubePouring.empty()) {
        m_IsHintPressPending = false;
        OnHintClick();
    }
}

void GameController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    using GamePlayEvents = EventList::GamePlay;
    if (gameEvent == GamePlayEvents::INIT_LEVEL) {
        InitLevel();
    } else if (gameEvent == GamePlayEvents::GAME_OVER) {
        HandleGameOver();
    } else if (gameEvent == GamePlayEvents::PAUSE_GAME) {
        if (stateGame == core::StateGame::Playing) {
            stateGame = core::StateGame::Pause;
            CallHook(hooks.clock.stopCountdown);
        }
    } else if (gameEvent == GamePlayEvents::RESUME_GAME) {
        stateGame = core::StateGame::Playing;
        CallHook(hooks.clock.resumeCountdown);
    } else if (gameEvent == GamePlayEvents::ADD_MONEY) {
        HandleAddMoney(param);
    } else if (gameEvent == GamePlayEvents::CHECK_USE_MONEY) {
        if (!HandleCheckUseMoney(param)) return;
    } else if (gameEvent == GamePlayEvents::UPDATE_MONEY) {
        HandleUpdateMoney(param);
    } else if (gameEvent == GamePlayEvents::UPDATE_MONEY_TEXT) {
        if (const auto amount = CoinsAt(param, 0)) CallHook(hooks.money.showMoneyText, *amount);
    } else if (gameEvent == GamePlayEvents::RESET_WATER) {
        for (view::Tube* tube : m_ListTubeActive) tube->ResetAllWater();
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
    CallHook(hooks.shell.relayEvent, gameEvent, param);
}

// --- money ---

void GameController::HandleAddMoney(const EventParam& param) {
    const auto coins = CoinsAt(param, 0);
    if (!coins) {
        engine::log::Warn("ADD_MONEY without a coin amount");
        return;
    }
    const std::int64_t before = PlayerData().money;
    const std::int64_t total = before + *coins;
    if (Game().isHaveAddMoneyEffect && stateGame != core::StateGame::GameOver && hooks.money.playCoinFlight) {
        hooks.money.playCoinFlight(before, total);
    } else {
        core::EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY_TEXT, EventParam(this, total));
    }
    core::EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY, EventParam(this, total));
}

bool GameController::HandleCheckUseMoney(const EventParam& param) {
    const std::int64_t price = CoinsAt(param, 0).value_or(0);
    const std::int64_t balance = PlayerData().money;
    if (balance < price) {
        param.RunCallback(2);
        return false;
    }
    CallHook(hooks.money.stopCoinFlight);
    param.RunCallback(1);
    const std::int64_t left = balance - price;
    core::EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY, EventParam(this, left));
    core::EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY_TEXT, EventParam(this, left));
    return true;
}

void GameController::HandleUpdateMoney(const EventParam& param) {
    const auto money = CoinsAt(param, 0);
    if (!money) return;
    PlayerData().money = *money;
    if (services::ServicesController* services = Services()) services->SetUserProperty("Gold", std::to_string(*money));
}

// --- level set-up ---

void GameController::InitLevel() {
    // Reports of animations cut short below belong to the old level.
    ++m_LevelGeneration;
    StopHint();
    auto& game = Game();
    auto& player = PlayerData();
    auto& config = Config();
    auto& field = GamePlay();

    m_TubeOut = m_TubePouring = m_TubeIn = m_TubeQueue = nullptr;
    m_PendingTaps.clear();
    m_IsHintPressPending = false;
    m_ListTubePouring.clear();
    m_ListTubeIn.clear();
    m_ShuffleGlow.clear();
    m_NumWrongMove = 0;
    m_IsLockClick = false;
    m_IsWin = false;
    SetAnimationTimeScale(1);
    CallHook(hooks.endLevel.hideGameOverScreens);
    game.countMove = 0;
    m_NumUndo = kFreeUndos;
    CallHook(hooks.hud.showUndoCount, m_NumUndo);
    CallHook(hooks.hud.refreshHintButtons);
    field.UpdateTubeSkin();
    if (field.confetti) field.confetti->StopEffect(true);

    const int levelIndex = player.level;
    const int levelNumber = levelIndex + 1;
    game.levelMove = config.GetLevelMoveByLevel(levelNumber) + stepBoosterMoves;
    game.timeTotal = game.timeBonusTotal + static_cast<float>(config.GetTimeMoveByLevel(levelNumber));

    DestroyWaterBall();

    puzzle::LevelChoiceInput input;
    input.levelIndex = levelIndex;
    input.switches = SwitchesOf(game);
    input.tutorials = &config.listLevelTutorial;
    input.levelDesigns = &config.listLevelDesignConfig;
    input.lastLevelHint = player.lastLevelHint;
    input.lastLevelHintData = player.lastLevelHintData;
    puzzle::LevelChoice choice;
    try {
        choice = puzzle::ChooseLevel(input);
    } catch (const puzzle::LevelChoiceError& error) {
        // A configuration without a table for this level still gets a level.
        engine::log::Error("Level {}: {}; dealing the fixed curve's level instead", levelNumber, error.what());
        choice.level = puzzle::LevelGenerator::SimpleGenerateValidLevel(levelIndex, puzzle::GetNumLiquid(levelIndex),
                                                                        puzzle::kFixedCurveCapacity);
        choice.capacity = puzzle::kFixedCurveCapacity;
    }
    puzzle::LevelData level = std::move(choice.level);
    m_IsTutorial = choice.showTutorial;
    m_TutIndex = levelIndex == 0 ? 1 : 3;
    field.ReplaceGameplayScreen(m_IsTutorial ? kTutorialOffset : engine::Vec2{});

    CallHook(hooks.hud.showLevelText, levelNumber);
    m_ListTubeActive.clear();
    puzzle::PseudoRandomLevel(level, levelIndex, resetLevelTimes, input.switches);
    m_Session.Start(std::move(level), choice.capacity);
    const puzzle::Board& board = m_Session.Board();

    SetActionTube();
    const int numberTube = board.TubeCount();
    const auto& tubes = FieldTubes();
    if (numberTube > static_cast<int>(tubes.size()))
        engine::log::Error("Level {} needs {} tubes; the play field has {}", levelNumber, numberTube, tubes.size());
    const core::AnimationData& timings = config.animData();
    for (int id = 0; id < static_cast<int>(tubes.size()); ++id) {
        view::Tube* tube = tubes[static_cast<std::size_t>(id)];
        if (!tube) continue;
        tube->GetNode().SetAsLastSibling();
        if (id >= numberTube) {
            tube->GetNode().SetActive(false);
            continue;
        }
        tube->GetNode().SetActive(true);
        m_ListTubeActive.push_back(tube);
        tube->Init(board.Capacity(), LiquidHeight(), colorData, board.Tube(id), field.waterOut, field.waterIn(),
                   timings, id);
    }
    PlaceTubes(numberTube);

    if (player.level > player.highestLevel) {
        PushLevelEvent(analytics::kPlayLevelFirstTime);
        player.SetHighestLevel();
    }
    PushLevelEvent(analytics::kPlayLevel);

    // A saved hint position already holds the extra tube.
    if (player.isAddOneTube && choice.source != puzzle::LevelSource::SavedHint) AddOneMoreTube();
    CallHook(hooks.hud.setAddTubeButtonDisabled, player.isAddOneTube || m_IsTutorial);

    HighLighTubeValid(false);
    game.currentLevel = m_Session.Level();
    CallHook(hooks.shell.refreshScreen);
    field.UpdateTubeScale();

    // After the tubes have their place and scale: the hand points at one.
    if (m_IsTutorial && m_TutIndex == 1)
        GuideTutorialTap(0);
    else if (m_IsTutorial)
        field.ShowTut(m_TutIndex);
    else
        field.HideTut();

    stateGame = core::StateGame::Playing;
    if (modeGame == core::ModeGame::Time) {
        engine::log::Info("time: {}", game.timeTotal);
        CallHook(hooks.clock.startCountdown, game.timeTotal);
    }
    InitSkill();
    CallHook(hooks.hud.refreshMoveText);
}

void GameController::PlaceTubes(int count) {
    const auto& game = Game();
    const std::vector<int> lineUp = view::GetLineUpTube(count, game.isCanShow3Row);
    const bool hintLayout = game.IsHaveHintSkill();
    const int shown = static_cast<int>(m_ListTubeActive.size());
    for (int i = 0; i < shown; ++i)
        m_ListTubeActive[static_cast<std::size_t>(i)]->SetAnchorPos(
            view::GamePlayGroup::ToAnchored(view::GetPosByLineCount(lineUp, i, shown, hintLayout)));
}

void GameController::InitSkill() {
    const bool shown = PlayerData().level >= 2;
    CallHook(hooks.boosters.initSkillButtons, shown, core::TypeBooster::Shuffle,
             modeGame == core::ModeGame::Time ? core::TypeBooster::Freeze : core::TypeBooster::Undo);
}

// --- end of a level ---

bool GameController::IsWin() {
    const bool won = m_Session.Board().IsWon();
    if (won) resetLevelTimes = 0;
    return won;
}

bool GameController::IsLose() const {
    const auto& game = Game();
    return modeGame == core::ModeGame::Move && game.countMove >= game.levelMove;
}

bool GameController::CheckEndOfLevel() {
    if (IsWin()) {
        RaiseGameOver(true);
        engine::log::Info("Win");
        return true;
    }
    if (IsLose()) {
        RaiseGameOver(false);
        engine::log::Info("Lose");
        return true;
    }
    return false;
}

void GameController::RaiseGameOver(bool isWin) {
    m_IsWin = isWin;
    core::EventController::RaiseEvent(EventList::GamePlay::GAME_OVER, EventParam(this));
}

void GameController::HandleGameOver() {
    // A win moves the record on to the next level.
    const int levelNumber = PlayerData().LevelName();
    if (stateGame == core::StateGame::Playing) {
        if (m_IsWin) {
            ShowGameOver(true);
            core::EventController::RaiseEvent(EventList::Leaderboard::PUSH_PLAYER_DATA);
        } else {
            stateGame = core::StateGame::Pause;
            CallHook(hooks.endLevel.showFirstEndGame);
        }
    }
    const auto& game = Game();
    if (levelNumber == game.levelFreeLive) AddTimeLivesFree(game.timeFreeLiveAfterLevel);
}

void GameController::ShowEndGame(bool /*isWin*/) {
    // Only used when a level already solved runs out of extra time: it is won.
    RaiseGameOver(true);
}

void GameController::ShowGameOver(bool isWin) {
    auto& game = Game();
    auto& player = PlayerData();
    // Also a loss after an earlier win: the end screen's next must not
    // take a give-up for that win.
    m_IsWin = isWin;
    stateGame = core::StateGame::GameOver;
    if (isWin) player.curentLives += 1;
    CallHook(hooks.clock.stopCountdown);
    if (isWin && GamePlay().confetti) GamePlay().confetti->StartEffect();
    const EndScreen screen = game.isHaveLevelGift     ? EndScreen::LevelGift
                             : game.isHaveProgressAge ? EndScreen::ProgressAge
                                                      : EndScreen::Plain;
    // The screen reads the level just played, and may pay its coins.
    CallHook(hooks.endLevel.showEndScreen, screen, isWin);
    if (isWin) RecordWin();
    player.Haptic();
}

void GameController::RecordWin() {
    auto& player = PlayerData();
    player.isAddOneTube = false;
    player.level += 1;
    stepBoosterMoves = 0;
    // Stored now: a game closed on the end screen keeps the win.
    if (auto* data = core::Controllers::Get<core::DataController>()) data->SaveData();
}

void GameController::PayLevelCoins(std::int64_t coins) {
    if (coins == 0) return;
    m_CoinsToShow += coins;
    core::EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY,
                                      EventParam(this, PlayerData().money + coins));
}

void GameController::ShowPaidCoins() {
    const std::int64_t coins = std::exchange(m_CoinsToShow, 0);
    if (coins == 0) return;
    const std::int64_t total = PlayerData().money;
    if (Game().isHaveAddMoneyEffect && hooks.money.playCoinFlight)
        hooks.money.playCoinFlight(total - coins, total);
    else
        core::EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY_TEXT, EventParam(this, total));
}

void GameController::OnClickNextGameOver() {
    if (Game().isHaveLevelSlide) {
        GamePlay().DoCreateLevelSlide();
        SetActionTube();
    }
    core::EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam(this));
    if (PlayerData().level + 1 >= 3) RequestInterstitial();
}

void GameController::OnClickNextButton() {
    if (m_IsWin)
        OnClickNextGameOver();
    else
        OnRestartClick();
    ShowPaidCoins();
}

void GameController::SetCurrentLevelState() {
    const auto& game = Game();
    puzzle::LevelData position = m_Session.Position();
    if (game.currentLevel) position.numberTube = game.currentLevel->numberTube;
    Game().currentStateLevel = std::move(position);
}

void GameController::AddTimeLivesFree(int timeFreeLives) {
    if (timeFreeLives <= 0) return;
    auto& player = PlayerData();
    player.endTimeFreeLives = ExtendFreeLives(player.endTimeFreeLives, core::DateTime::Now(), timeFreeLives);
    CallHook(hooks.lives.reinitLivesCounter);
}

// --- lives buttons ---

void GameController::OnLiveBarClick() {
    const auto& live = PlayerData().liveData;
    const bool full = live && live->IsFullLive();
    const bool infinite = live && live->isInfinite;
    CallHook(hooks.lives.showLivesPopup, full && !infinite ? LivePopupShowType::FullLive : LivePopupShowType::Buy);
}

void GameController::OnBuyLivesClick() {
    const auto price = static_cast<std::int64_t>(core::LiveData::LiveConfig().goldRefill);
    Callback bought = [this, alive = std::weak_ptr<bool>(m_Alive)] {
        if (alive.expired()) return;
        auto& live = PlayerData().liveData;
        if (live) live->AddMaxLife();
        CallHook(hooks.lives.showLivesPopup, LivePopupShowType::FullLive);
        CallHook(hooks.lives.refreshLiveBar);
    };
    Callback tooPoor = [this, alive = std::weak_ptr<bool>(m_Alive)] {
        if (alive.expired()) return;
        CallHook(hooks.lives.hideLivesPopup);
        CallHook(hooks.money.openShop);
    };
    core::EventController::RaiseEvent(EventList::GamePlay::CHECK_USE_MONEY,
                                      EventParam(this, price, std::move(bought), std::move(tooPoor)));
}

void GameController::OnLevelPreviewStart() {
    CallHook(hooks.lives.hideLevelPreview);
    auto& live = PlayerData().liveData;
    if (live && !live->isInfinite) live->SetIngame(true);
}

}  // namespace game::play
