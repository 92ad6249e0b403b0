// A level's set-up, its end, the stored win and the way on; the lives
// buttons around a level.
#include "game/play/level_flow.h"

#include <chrono>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/data_controller.h"
#include "game/core/record/player_secret.h"
#include "game/play/free_lives.h"
#include "game/play/game_controller.h"
#include "game/play/play_analytics.h"
#include "puzzle/level_choice.h"
#include "puzzle/level_design.h"
#include "puzzle/level_generator.h"
#include "view/effects/confetti.h"
#include "view/layout/tube_layout.h"
#include "view/playfield/game_play_group.h"
#include "view/tube/tube.h"

namespace game::play {

using core::EventController;
using core::EventList;
using core::EventParam;

namespace {

constexpr engine::Vec2 kTutorialOffset{0, 250};
// A level made within this long starts without the making popup flashing up.
constexpr float kMakingLevelShownAfterSeconds = 0.25f;

puzzle::LevelSwitches SwitchesOf(const core::Tarn::Game& game) {
    return {game.isHaveTutorial,      game.isDifficultyZeph,       game.difficultyVersion,
            game.isNewLevelGenerator, game.isHavePseudoRandomTube, game.isHavePseudoRandomColor};
}

puzzle::LevelChoice ChooseLevelOrFallback(const puzzle::LevelChoiceInput& input) {
    try {
        return puzzle::ChooseLevel(input);
    } catch (const puzzle::LevelChoiceError& error) {
        // A configuration without a table for this level still gets a level.
        engine::log::Error("Level {}: {}; dealing the fixed curve's level instead", input.levelIndex + 1, error.what());
        puzzle::LevelChoice choice;
        choice.level = puzzle::FixedCurveLevel(input.levelIndex);
        choice.capacity = puzzle::kFixedCurveCapacity;
        return choice;
    }
}

}  // namespace

// --- a level's set-up ---

puzzle::LevelChoiceInput LevelFlow::ChoiceInput(int levelIndex) {
    auto& player = m_Controller.PlayerData();
    auto& config = m_Controller.Config();
    puzzle::LevelChoiceInput input;
    input.levelIndex = levelIndex;
    input.switches = SwitchesOf(m_Controller.Game());
    input.tutorials = &config.listLevelTutorial;
    input.levelDesigns = &config.listLevelDesignConfig;
    input.lastLevelHint = player.lastLevelHint;
    input.lastLevelHintData = player.lastLevelHintData;
    // A solver-made level is taken from those made ahead on the worker.
    input.makeSolverLevel = [this](int levelSeed, int colors, int capacity) {
        return m_Prefetch.Take({levelSeed, colors, capacity});
    };
    return input;
}

void LevelFlow::PrefetchLevel(int levelIndex) {
    if (const auto request = puzzle::SolverLevelRequestFor(ChoiceInput(levelIndex))) m_Prefetch.Prefetch(*request);
}

std::optional<puzzle::LevelChoice> LevelFlow::DealtLevel(int levelIndex) {
    puzzle::LevelChoiceInput input = ChoiceInput(levelIndex);
    input.lastLevelHintData.reset();
    if (puzzle::SolverLevelRequestFor(input)) return std::nullopt;
    return ChooseLevelOrFallback(input);
}

void LevelFlow::StartLevel() {
    const int levelIndex = m_Controller.PlayerData().level;
    const auto request = puzzle::SolverLevelRequestFor(ChoiceInput(levelIndex));
    // An earlier choice still queued is not wanted any more.
    if (m_Waiting && m_Waiting != request) m_Prefetch.Drop(*m_Waiting);
    if (request && !m_Prefetch.IsMade(*request)) {
        m_Prefetch.Prefetch(*request);
        // Without a worker to make it, the level is made here after all.
        if (m_Prefetch.IsComing(*request)) {
            WaitForLevel(*request, levelIndex);
            return;
        }
    }
    EndWait();
    InitLevel();
}

void LevelFlow::Update(float deltaTime) {
    if (!m_Waiting) return;
    // Made (or, kept no longer, to be asked for again): start it.
    if (!m_Prefetch.IsComing(*m_Waiting)) {
        StartLevel();
        return;
    }
    m_WaitedSeconds += deltaTime;
    if (!m_MakingShown && m_WaitedSeconds >= kMakingLevelShownAfterSeconds) {
        m_MakingShown = true;
        CallHook(m_Controller.hooks.hud.showMakingLevel, true);
    }
}

std::optional<int> LevelFlow::MakingLevelNumber() const {
    if (!m_Waiting) return std::nullopt;
    return m_WaitingIndex + 1;
}

bool LevelFlow::IsWorkerMakingLevel() const { return m_Waiting && m_Prefetch.IsComing(*m_Waiting); }

void LevelFlow::WaitForLevel(const puzzle::SolverLevelRequest& request, int levelIndex) {
    GameController& gc = m_Controller;
    if (!m_Waiting) {
        // The level before stays on screen, but nothing in it moves on.
        gc.Hints().Stop();
        CallHook(gc.hooks.shell.setClickBlocker, true);
        CallHook(gc.hooks.clock.stopCountdown);
        // A pour still landing neither wins nor loses the level left.
        if (gc.stateGame == core::StateGame::Playing) gc.stateGame = core::StateGame::Pause;
        m_WaitedSeconds = 0;
    }
    m_Waiting = request;
    m_WaitingIndex = levelIndex;
    engine::log::Info("Level {} is made on the worker before it starts", levelIndex + 1);
}

void LevelFlow::EndWait() {
    if (!m_Waiting) return;
    m_Waiting.reset();
    CallHook(m_Controller.hooks.shell.setClickBlocker, false);
    if (std::exchange(m_MakingShown, false)) CallHook(m_Controller.hooks.hud.showMakingLevel, false);
}

void LevelFlow::InitLevel() {
    const auto started = std::chrono::steady_clock::now();
    GameController& gc = m_Controller;
    const PlayScreenHooks& hooks = gc.hooks;
    gc.StartNewLevelGeneration();
    gc.Hints().Stop();
    auto& game = gc.Game();
    auto& player = gc.PlayerData();
    auto& config = gc.Config();
    auto& field = gc.GamePlay();

    gc.Taps().Reset();
    gc.Actions().Reset();
    gc.SetAnimationTimeScale(1);
    CallHook(hooks.endLevel.hideGameOverScreens);
    game.countMove = 0;
    CallHook(hooks.hud.showUndoCount, LevelSession::kFreeUndos);
    CallHook(hooks.hud.refreshHintButtons);
    field.UpdateTubeSkin();
    if (field.confetti) field.confetti->StopEffect(true);

    const int levelIndex = player.level;
    const int levelNumber = levelIndex + 1;
    game.levelMove = config.GetLevelMoveByLevel(levelNumber) + gc.stepBoosterMoves;
    game.timeTotal = game.timeBonusTotal + static_cast<float>(config.GetTimeMoveByLevel(levelNumber));

    const puzzle::LevelChoiceInput input = ChoiceInput(levelIndex);
    puzzle::LevelChoice choice = ChooseLevelOrFallback(input);
    // Made on the worker while the last level was played: the next level
    // after a win, or this one again.
    PrefetchLevel(levelIndex + 1);
    puzzle::PseudoRandomLevel(choice.level, levelIndex, gc.resetLevelTimes, input.switches);
    LevelSession& session = gc.Session();
    session.Start(std::move(choice.level), choice.capacity, choice.showTutorial, levelIndex == 0 ? 1 : 3);
    // Par belongs to the level as dealt, before any extra tube. A saved
    // hint position is a level part played, its earlier moves gone.
    if (choice.source == puzzle::LevelSource::SavedHint)
        gc.Par().Clear();
    else
        gc.Par().Start(session.Board());
    gc.Stuck().Reset();
    field.ReplaceGameplayScreen(session.isTutorial ? kTutorialOffset : engine::Vec2{});
    CallHook(hooks.hud.showLevelText, levelNumber);

    // The play field draws the board: one tube per board tube, the rest hidden.
    const puzzle::Board& board = session.Board();
    gc.Taps().ConnectTubes();
    auto& inPlay = gc.TubesInPlay();
    inPlay.clear();
    const int numberTube = board.TubeCount();
    const auto& tubes = gc.FieldTubes();
    if (numberTube > static_cast<int>(tubes.size()))
        engine::log::Error("Level {} needs {} tubes; the play field has {}", levelNumber, numberTube, tubes.size());
    const core::AnimationData& timings = config.animData();
    for (int id = 0; id < static_cast<int>(tubes.size()); ++id) {
        view::Tube* tube = tubes[static_cast<std::size_t>(id)];
        if (!tube) continue;
        tube->GetNode().SetAsLastSibling();
        tube->GetNode().SetActive(id < numberTube);
        if (id >= numberTube) continue;
        inPlay.push_back(tube);
        tube->Init(board.Capacity(), gc.LiquidHeight(), gc.colorData, board.Tube(id), field.waterOut, field.waterIn(),
                   timings, id);
    }
    PlaceTubes(numberTube);

    if (player.level > player.highestLevel) {
        gc.PushLevelEvent(analytics::kPlayLevelFirstTime);
        player.SetHighestLevel();
    }
    gc.PushLevelEvent(analytics::kPlayLevel);

    // A saved hint position already holds the extra tube.
    if (player.isAddOneTube && choice.source != puzzle::LevelSource::SavedHint) gc.Actions().AddOneMoreTube();
    CallHook(hooks.hud.setAddTubeButtonDisabled, player.isAddOneTube || session.isTutorial);

    gc.Taps().HighlightValidTubes(false);
    CallHook(hooks.shell.refreshScreen);
    field.UpdateTubeScale();

    // After the tubes have their place and scale: the hand points at one.
    if (session.isTutorial && session.tutorialStep == 1)
        gc.Taps().GuideTutorialTap(0);
    else if (session.isTutorial)
        field.ShowTut(session.tutorialStep);
    else
        field.HideTut();

    gc.stateGame = core::StateGame::Playing;
    if (gc.modeGame == core::ModeGame::Time) {
        engine::log::Info("time: {}", game.timeTotal);
        CallHook(hooks.clock.startCountdown, game.timeTotal);
    }
    InitSkill();
    CallHook(hooks.hud.refreshMoveText);
    // The level start's share of its frame, for measuring it (--verbose).
    engine::log::Info("Level {} set up in {:.3f} ms", levelNumber,
                      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
}

void LevelFlow::PlaceTubes(int count) {
    const auto& game = m_Controller.Game();
    const std::vector<int> lineUp = view::GetLineUpTube(count, game.isCanShow3Row);
    const bool hintLayout = game.IsHaveHintSkill();
    const auto& inPlay = m_Controller.ListTubeActive();
    const int shown = static_cast<int>(inPlay.size());
    for (int i = 0; i < shown; ++i)
        inPlay[static_cast<std::size_t>(i)]->SetAnchorPos(
            view::GamePlayGroup::ToAnchored(view::GetPosByLineCount(lineUp, i, shown, hintLayout)));
}

void LevelFlow::InitSkill() {
    const bool shown = m_Controller.PlayerData().level >= 2;
    CallHook(m_Controller.hooks.boosters.initSkillButtons, shown, core::TypeBooster::Shuffle,
             m_Controller.modeGame == core::ModeGame::Time ? core::TypeBooster::Freeze : core::TypeBooster::Undo);
}

// --- the end of a level ---

bool LevelFlow::IsWin() {
    const bool won = m_Controller.Session().Board().IsWon();
    if (won) m_Controller.resetLevelTimes = 0;
    return won;
}

bool LevelFlow::IsLose() const {
    const auto& game = m_Controller.Game();
    return m_Controller.modeGame == core::ModeGame::Move && game.countMove >= game.levelMove;
}

bool LevelFlow::CheckEndOfLevel() {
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

void LevelFlow::RaiseGameOver(bool isWin) {
    m_Controller.Session().isWon = isWin;
    EventController::RaiseEvent(EventList::GamePlay::GAME_OVER, EventParam(&m_Controller));
}

void LevelFlow::HandleGameOver() {
    GameController& gc = m_Controller;
    // Read before a win moves the record on to the next level.
    const int levelNumber = gc.PlayerData().LevelName();
    if (gc.stateGame == core::StateGame::Playing) {
        if (gc.Session().isWon) {
            ShowGameOver(true);
            EventController::RaiseEvent(EventList::Leaderboard::PUSH_PLAYER_DATA);
        } else {
            gc.stateGame = core::StateGame::Pause;
            CallHook(gc.hooks.endLevel.showFirstEndGame);
        }
    }
    const auto& game = gc.Game();
    if (levelNumber == game.levelFreeLive) AddTimeLivesFree(game.timeFreeLiveAfterLevel);
}

void LevelFlow::ShowGameOver(bool isWin) {
    GameController& gc = m_Controller;
    auto& game = gc.Game();
    auto& player = gc.PlayerData();
    // Also a loss after an earlier win: the end screen's next must not
    // take a give-up for that win.
    gc.Session().isWon = isWin;
    gc.stateGame = core::StateGame::GameOver;
    if (isWin) player.curentLives += 1;
    CallHook(gc.hooks.clock.stopCountdown);
    if (isWin && gc.GamePlay().confetti) gc.GamePlay().confetti->StartEffect();
    const EndScreen screen = game.isHaveLevelGift     ? EndScreen::LevelGift
                             : game.isHaveProgressAge ? EndScreen::ProgressAge
                                                      : EndScreen::Plain;
    // The screen reads the level just played, and may pay its coins.
    CallHook(gc.hooks.endLevel.showEndScreen, screen, isWin);
    if (isWin) gc.Par().OnWin();
    if (isWin) RecordWin();
    player.Haptic();
}

void LevelFlow::RecordWin() {
    auto& player = m_Controller.PlayerData();
    player.isAddOneTube = false;
    player.level += 1;
    m_Controller.stepBoosterMoves = 0;
    // Stored now: a game closed on the end screen keeps the win.
    if (auto* data = core::Controllers::Get<core::DataController>()) data->SaveData();
}

void LevelFlow::OnClickNextGameOver() {
    GameController& gc = m_Controller;
    if (gc.Game().isHaveLevelSlide) {
        gc.GamePlay().DoCreateLevelSlide();
        gc.Taps().ConnectTubes();
    }
    EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam(&gc));
    if (gc.PlayerData().level + 1 >= 3) gc.RequestInterstitial();
}

void LevelFlow::OnClickNextButton() {
    if (m_Controller.Session().isWon)
        OnClickNextGameOver();
    else
        m_Controller.Actions().OnRestartClick();
    m_Controller.Purse().ShowPaidCoins();
}

void LevelFlow::AddTimeLivesFree(int timeFreeLives) {
    if (timeFreeLives <= 0) return;
    auto& player = m_Controller.PlayerData();
    player.endTimeFreeLives = ExtendFreeLives(player.endTimeFreeLives, core::DateTime::Now(), timeFreeLives);
    CallHook(m_Controller.hooks.lives.reinitLivesCounter);
}

}  // namespace game::play
