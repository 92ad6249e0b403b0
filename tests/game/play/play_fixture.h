/*
 * Builds a small play scene for tests: a field of tubes, an event bus with a GameController and a
 * journal below it, and hooks that write the controller's requests into a ScreenLog. A test sets
 * its switches, may add the services, calls Start, then Play or PlayDealt, and from there
 * alternates Tap with Seconds or Frames and reads the outcome from the tubes, the controller, the
 * journal or the log. Resources, configuration and player record live in the process-wide Pool,
 * which is emptied before and after a test so that nothing carries over.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/base_behaviour.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/events/event_listener.h"
#include "game/core/record/date_time.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "puzzle/solver/auto_solve.h"
#include "services/controller/services_controller.h"
#include "tests/game/data/store_test_support.h"
#include "tests/game/support/engine_log_capture.h"
#include "tests/engine/scene_fixture.h"
#include "view/playfield/game_play_group.h"
#include "view/skins/game_resources.h"
#include "view/skins/tube_image.h"
#include "view/tube/tube.h"
#include "view/tube/tube_builder.h"

namespace game::play::testing {

using core::EventList;
using puzzle::LevelData;

// Every event on the bus, in order, as its listener after the controller sees it.
class EventJournal : public engine::ComponentOf<EventJournal>, public core::IEventListener {
public:
    // Passes on the component's own state, so the journal counts as active exactly when its
    // component does.
    bool IsActive() const override { return engine::Component::IsActive(); }
    void OnEventRaise(const std::string& gameEvent, core::EventParam param) override {
        names.push_back(gameEvent);
        params.push_back(std::move(param));
    }
    // Matches the whole name. Nothing here empties the list, so the count runs from the journal's
    // first event through every level the test starts, and is 0 for a name not seen.
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& seen : names) n += seen == name ? 1 : 0;
        return n;
    }
    // Filled together, so names[i] and params[i] belong to the same event.
    std::vector<std::string> names;
    std::vector<core::EventParam> params;
};

// What the controller asked of the screens.
struct ScreenLog {
    std::vector<std::string> invalidMoves;
    // The flag beside the screen is the controller's isWin argument.
    std::vector<std::pair<EndScreen, bool>> endScreens;
    int firstEndGame = 0;
    std::vector<bool> blocker;
    std::vector<std::string> relayed;
    std::vector<std::tuple<core::HintSkillType, HintBtnType, std::string>> hintPopups;
    std::vector<std::pair<std::int64_t, std::int64_t>> coinFlights;
    std::vector<std::int64_t> moneyTexts;
    int shopOpened = 0;
    // Stays -1 until the hook is first called, which tells "not shown yet" from a shown count of
    // 0; later calls overwrite it.
    int undoCount = -1;
    // Only the latest call matters here, and before any call the blocker counts as down.
    bool BlockerUp() const { return !blocker.empty() && blocker.back(); }
};

// SetMode turns this into two switches: WaterBall and Multi set one each, Single leaves both off.
enum class TapMode { Single, Multi, WaterBall };

inline const char* Name(TapMode mode) {
    switch (mode) {
        case TapMode::Single: return "Single";
        case TapMode::Multi: return "Multi";
        case TapMode::WaterBall: return "WaterBall";
    }
    // Reached only by a value outside the enum; the results above serve as test name suffixes.
    return "?";
}

// A play field of real tubes under a real event bus, stepped by the scene
// clock. The tubes share one skin whose inside is a plain box; the timings
// are short: lift 0.2 s, flight 0.5 s, 1 s per layer, back in 0.5 s.
class PlayFixture : public ::testing::Test {
protected:
    // The field has this many tubes whatever the level, so indices for Tap and TubeAt run from 0
    // to 7.
    static constexpr int kSlots = 8;
    static constexpr double kLift = 0.2;
    static constexpr double kFlight = 0.5;
    // A pour lasts kFlight + layers * kPerLayer + kBack once the target is tapped: 0.5 + 1 + 0.5 =
    // 2 s for one layer, 3 s for two. Tests add a little more before they look at the result.
    static constexpr double kPerLayer = 1;
    static constexpr double kBack = 0.5;

    PlayFixture() {
        // Has to come before the Pool::Set calls below, since it empties the pool they fill.
        ResetStatics();
        auto resources = std::make_shared<view::GameResources>();
        view::TubeSkin skin;
        skin.name = "box";
        skin.tube = "glass.svg";
        skin.tubeMask = "mask.svg";
        skin.tubeGlow = "glow.svg";
        // A box 92 wide and 439.5 tall. The liquid's bottom at 212.5 lies 9.5 above the lower edge
        // at 222, and the lip at x 60 is 14 outside the right wall at 46.
        skin.innerShape = {{-46, -217.5f}, {46, -217.5f}, {46, 222}, {-46, 222}};
        skin.liquidBottomY = 212.5f;
        skin.lipPoint = {60, -231.5f};
        resources->listTube = {skin};
        resources->listTubeShop = {skin};
        resources->listTubeComplete = {"seal.svg"};
        core::Pool::Set(resources);

        auto config = std::make_shared<core::GameConfig>();
        config->animDataV1.timeTubeMoveUp = static_cast<float>(kLift);
        config->animDataV1.timeTubeMoveToDesPos = static_cast<float>(kFlight);
        config->animDataV1.timeLiquidOut = static_cast<float>(kPerLayer);
        config->animDataV1.timeTubeReturn = static_cast<float>(kBack);
        config->animDataV1.timeSplashIdleWater = 0.6f;
        config->hintSkillConfig.listSkill = {{core::HintSkillType::Undo, "", "", 3, 20},
                                             {core::HintSkillType::Hint, "", "", 3, 50},
                                             {core::HintSkillType::AddTube, "", "", 3, 80}};
        config->hintSkillConfig.offerAddTubeDescription = "offer tube";
        config->hintSkillConfig.offerRestartDescription = "offer restart";
        core::Pool::Set(config);
        Player().AfterInit();

        engine::Node& root = f.scene.Root();
        engine::Node& fieldNode = root.AddChild("PlayField");
        fieldNode.transform.sizeDelta = {1080, 1920};
        field = &fieldNode.AddComponent<view::GamePlayGroup>();
        engine::Node& tubeParent = fieldNode.AddChild("Tubes");
        tubeParent.transform.sizeDelta = {1080, 1920};
        // Created in slot order, so tubes[i] is the tube named "Tube" + i. The vector only points
        // at them; the scene owns them.
        for (int i = 0; i < kSlots; ++i) {
            view::Tube& tube = view::CreateTube(tubeParent, "Tube" + std::to_string(i));
            tube.SetTubeSkin(0);
            tubes.push_back(&tube);
        }
        field->tubes = tubes;
        engine::Node& balls = fieldNode.AddChild("Balls");
        engine::Node& ball = balls.AddChild("WaterBall");
        ball.AddComponent<engine::Image>();
        ball.SetActive(false);
        field->waterBall = &ball;
        field->waterBallParent = &balls;

        // The bus node gets its EventController in Start, which leaves a test free to change
        // switches, hooks and configuration first.
        bus = &root.AddChild("Bus");
        controller = &bus->AddChild("GameController").AddComponent<GameController>();
        // Entry i has red 0.1 * i, from 0 to 0.5, so the six colours differ. The night list is a
        // copy of them.
        for (int i = 0; i < 6; ++i) controller->colorData.colors.push_back({0.1f * static_cast<float>(i), 0.5f, 1, 1});
        controller->colorData.colorsNightV1 = controller->colorData.colors;
        events = &bus->AddChild("Events").AddComponent<EventJournal>();
        WireHooks();
    }

    ~PlayFixture() override {
        // The solver works on another thread, so it is stopped while the field is still there. The
        // lines after it undo what a test may have set for the whole process: its own clock and
        // the developer run of AddServices.
        Solver().StopSolveLevel();
        core::DateTime::UseClock(nullptr);
        core::EventController::SetDeveloperRun(false);
        ResetStatics();
    }

    // Clears the process-wide state of events, behaviours, controllers and pool. References from
    // Switches, Player or Config taken before this call must not be used after it.
    static void ResetStatics() {
        core::EventController::ResetStaticState();
        core::BaseBehaviour::ClearSharedCaches();
        core::Controllers::Clear();
        core::Pool::Clear();
    }

    // The hooks capture this and only record, so a test can check what was asked for and in what
    // order. A test may add or replace hooks afterwards, as long as it does so before the action
    // it watches.
    void WireHooks() {
        PlayScreenHooks& h = controller->hooks;
        h.hud.showInvalidMove = [this](const std::string& text, float, float) { screen.invalidMoves.push_back(text); };
        h.endLevel.showEndScreen = [this](EndScreen s, bool isWin) { screen.endScreens.emplace_back(s, isWin); };
        h.endLevel.showFirstEndGame = [this] { ++screen.firstEndGame; };
        h.shell.setClickBlocker = [this](bool up) { screen.blocker.push_back(up); };
        h.shell.relayEvent = [this](const std::string& name, const core::EventParam&) {
            screen.relayed.push_back(name);
        };
        h.hints.showHintSkillPopup = [this](core::HintSkillType type, HintBtnType button,
                                            const std::function<void()>& onUse, const std::function<void()>&,
                                            const std::string& description) {
            screen.hintPopups.emplace_back(type, button, description);
            // The popup is answered inside the call that shows it: onUse runs before the
            // controller gets control back. With pressPopupUse false the popup is recorded and
            // left unanswered.
            if (pressPopupUse && onUse) onUse();
        };
        h.money.playCoinFlight = [this](std::int64_t from, std::int64_t to) {
            screen.coinFlights.emplace_back(from, to);
        };
        h.money.showMoneyText = [this](std::int64_t amount) { screen.moneyTexts.push_back(amount); };
        h.money.openShop = [this] { ++screen.shopOpened; };
        h.hud.showUndoCount = [this](int count) { screen.undoCount = count; };
    }

    core::Tarn::Game& Switches() { return core::Pool::Get<core::Tarn::Game>(); }
    core::PlayerSecret& Player() { return core::Pool::Get<core::PlayerSecret>(); }
    core::GameConfig& Config() { return core::Pool::Get<core::GameConfig>(); }

    // Writes both switches, so a second call fully replaces the first mode.
    void SetMode(TapMode mode) {
        Switches().isWaterBall = mode == TapMode::WaterBall;
        Switches().isMultiTube = mode == TapMode::Multi;
    }

    // The services controller in its placeholder run (rewards are paid at
    // once, analytics go to the log), under the bus before the game
    // controller. Call before Start.
    services::ServicesController& AddServices() {
        core::EventController::SetDeveloperRun(true);
        // The capture starts before the services exist, so lines they log while being set up are
        // kept for Logged.
        log = std::make_unique<fizzwell::testing::EngineLogCapture>();
        store = std::make_unique<fizzwell::testing::StoreFile>();
        services::ServicesSetup setup{store->Store(), fizzwell::testing::TestSecuritySettings()};
        setup.config.IsTestNoAnalytic = true;
        setup.isEditor = true;
        engine::Node& node = bus->AddChild("Services");
        // The node was added after the GameController, so it is moved to the front to come before
        // it on the bus.
        node.SetSiblingIndex(0);
        return node.AddComponent<services::ServicesController>(std::move(setup));
    }
    // False without AddServices, because there is no capture to search.
    bool Logged(const std::string& piece) { return log && log->Contains(piece); }

    // The bus starts up; its first frame starts the controller.
    void Start() {
        // Added last, when the controller, the journal and any services are already below the bus.
        bus->AddComponent<core::EventController>();
        Frames(1);
    }

    // Plays `level` as level index `levelIndex`, through the level choice
    // (as the position saved for that level).
    void Play(const LevelData& level, int levelIndex = 5) {
        Player().level = levelIndex;
        // One more than the index: for the default index 5 the record holds level 5 and
        // lastLevelHint 6. This pairing marks the data below as the saved position of that level.
        Player().lastLevelHint = levelIndex + 1;
        Player().lastLevelHintData = level;
        Raise(EventList::GamePlay::INIT_LEVEL);
        // Read before a tap can lift anything, because IsLifted measures against these values.
        NoteRestPositions();
    }
    // Plays the level the game deals for `levelIndex`.
    void PlayDealt(int levelIndex) {
        Player().level = levelIndex;
        // Drops the position a former Play may have left, which could otherwise be taken in place
        // of the dealt level.
        Player().lastLevelHintData.reset();
        Raise(EventList::GamePlay::INIT_LEVEL);
        NoteRestPositions();
    }

    static void Raise(const std::string& name, const core::EventParam& param = {}) {
        core::EventController::RaiseEvent(name, param);
    }

    // The play field's own solver, as the hint asks it.
    puzzle::Solve::AutoSolve& Solver() { return *field->autoSolve; }

    void Frames(int n) { f.Step(n); }
    // Sixty frames make a second, so 0.25 s is 15 frames. Rounding keeps a product that lands just
    // below a whole number from losing a frame.
    void Seconds(double seconds) { f.Step(static_cast<int>(std::lround(seconds * 60))); }
    // Lets the solver's worker come to its end, then steps one frame: the
    // hint waits in game time, which the test steps faster than real time.
    void FrameAfterSolver() {
        while (Solver().IsRunning() && !Solver().IsHaveResult()) std::this_thread::yield();
        Frames(1);
    }

    // Clicks the button directly and steps no frame, so a check right after it sees only what the
    // click itself did.
    void Tap(int i) { tubes[static_cast<std::size_t>(i)]->tubeBtn->Click(); }
    view::Tube& TubeAt(int i) { return *tubes[static_cast<std::size_t>(i)]; }
    // Top layer first, the same order in which Level takes its tubes.
    std::vector<int> Colors(int i) { return TubeAt(i).GetTubeData().colors; }
    // Covers the controller's active tubes only, so a level of four tubes gives four entries and
    // not eight.
    std::vector<std::vector<int>> Position() {
        std::vector<std::vector<int>> position;
        for (view::Tube* tube : controller->ListTubeActive()) position.push_back(tube->GetTubeData().colors);
        return position;
    }
    // Lifted tubes sit 100 units above their place (anchored y runs down).
    bool IsLifted(int i) {
        view::Tube& tube = TubeAt(i);
        // Half the lift is the limit: with a rest y of 300, a lifted tube at 200 is above the
        // limit of 250, while one that is almost back at 300 is not.
        return tube.GetNode().transform.anchoredPosition.y < RestY(i) - 50;
    }
    // Throws if no level has been played yet, since the list is filled by Play and PlayDealt.
    float RestY(int i) { return restY.at(static_cast<std::size_t>(i)); }
    void NoteRestPositions() {
        restY.clear();
        for (view::Tube* tube : tubes) restY.push_back(tube->GetNode().transform.anchoredPosition.y);
    }
    bool IsDimmed(int i) { return TubeAt(i).tubeImage->tube->color.a < 1; }

    // Members are destroyed in reverse order, so the scene, with any services in it, goes before
    // the log and the store they use.
    std::unique_ptr<fizzwell::testing::StoreFile> store;
    std::unique_ptr<fizzwell::testing::EngineLogCapture> log;
    engine::testing::SceneFixture f;
    view::GamePlayGroup* field = nullptr;
    std::vector<view::Tube*> tubes;
    engine::Node* bus = nullptr;
    GameController* controller = nullptr;
    EventJournal* events = nullptr;
    ScreenLog screen;
    bool pressPopupUse = true;
    std::vector<float> restY;
};

// A numberTube of 0 or less means "as many as listed": Level({{1, 2}, {2, 1}, {}}) gives 3, the
// empty tube included. A positive value is taken as it is, even if it differs from the list.
inline LevelData Level(std::vector<std::vector<int>> tubesTopFirst, int numberTube = 0) {
    LevelData level;
    level.numberTube = numberTube > 0 ? numberTube : static_cast<int>(tubesTopFirst.size());
    for (auto& liquids : tubesTopFirst) level.tubes.push_back({std::move(liquids)});
    return level;
}

}  // namespace game::play::testing
