// The stored groups turned into switches, and the assignment as the
// services controller reports it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/config/game_switches.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "services/abtest/ab_test_controller.h"
#include "services/abtest/analytic_ab_test_module.h"
#include "tests/game/support/engine_log_capture.h"
#include "tests/services/abtest/ab_test_support.h"
#include "tests/services/support/services_run.h"

namespace {

using fizzwell::testing::EngineLogCapture;
using fizzwell::testing::MakeTest;
using fizzwell::testing::PlainStore;
using game::core::Tarn::Game;
using services::ABTestConfig;

// Has to equal the number of group handlers: a list of any other length is refused as a whole, as
// the test with 23 entries shows.
constexpr int kTests = 24;

// The 24 tests, registered without assignment; `stored` gives test number
// to group.
class ApplyGroups : public ::testing::Test {
protected:
    // Every test is set up inactive, so no group is drawn and a player is in a test only after
    // Store() puts him there. Nine groups leave room for the group numbers used below without
    // folding them.
    void SetUp() override {
        for (int n = 1; n <= kTests; ++n) {
            ABTestConfig config = MakeTest("ab_" + std::to_string(n), 9, false);
            // The newest test's groups are numbered from 1.
            if (n == kTests) {
                // The version number is thus the group plus one: group 0 is ab_24_v1 and gives
                // abVersion 1, group 2 gives 3. The weights are replaced as well, since their
                // count must match that of the names.
                config.ListEventsAB = {"ab_24_v1", "ab_24_v2", "ab_24_v3"};
                config.ListRandomRatio = {1, 1, 1};
            }
            configs.push_back(config);
            module.SetUpTest(config, 1, false, {});
        }
        // Two entries of different types let a test tell from the type which one ended up in
        // game.attConfig.
        attSet.configs.resize(2);
        attSet.configs[0].type = game::core::TypeATT::Level;
        attSet.configs[1].type = game::core::TypeATT::Launch;
    }
    // Writes the group straight into the saved data under the test's key, bypassing the weighted
    // draw.
    void Store(int test, int group) { store.data.SetInt("ab_" + std::to_string(test), group); }
    // Runs the handlers on the fixture's own game and player, so changes add up over repeated
    // calls. Hooks have to be set before the call. The result is empty unless the player is in the
    // newest test.
    std::optional<services::ABTestMenuEntry> Apply() {
        services::ABTestTargets targets{game, &attSet, &player, hooks};
        return services::ApplyABGroups(module, configs, targets);
    }

    // The module is built from the store and the random source, and members are initialised in the
    // order of declaration, so both must stay above it.
    PlainStore store;
    engine::Random random{1};
    services::AnalyticABTestModule module{store.data, random};
    std::vector<ABTestConfig> configs;
    game::core::ATTSetConfig attSet;
    game::core::PlayerSecret player;
    Game game;
    services::ABTestHooks hooks;
};

TEST_F(ApplyGroups, APlayerInNoTestKeepsTheConfiguredSwitchesApartFromTheTrackingConfiguration) {
    EXPECT_EQ(Apply(), std::nullopt);
    engine::Json switches = game::core::Tarn::GameSwitchesJson(game);
    engine::Json defaults = game::core::Tarn::GameSwitchesJson(Game{});
    ASSERT_TRUE(game.attConfig.has_value());
    EXPECT_EQ(game.attConfig->type, game::core::TypeATT::Level);
    // Applying fills attConfig even for a player in no test, so it is checked on its own and
    // removed from both sides before the rest is compared.
    switches.erase("attConfig");
    defaults.erase("attConfig");
    EXPECT_EQ(switches, defaults);
}

TEST_F(ApplyGroups, APlayerInTest9GetsTheResultsOfTheOlderTestsAndTheGroupOfTest9) {
    // The player has groups in two tests, and the higher-numbered one decides: tests 1 to 8 apply
    // their final results, so the stored group of test 3 has no effect.
    Store(3, 1);
    Store(9, 2);
    EXPECT_EQ(Apply(), std::nullopt);
    // Results of 1 to 8.
    EXPECT_TRUE(game.isDifficultyZeph);
    EXPECT_TRUE(game.isHaveSound);
    EXPECT_TRUE(game.isHaveTutorial) << "test 3's result, not its group";
    EXPECT_FALSE(game.isSoundDefaultOn);
    EXPECT_TRUE(game.isHaveUndo);
    EXPECT_TRUE(game.isDynamicPouringEnhanced);
    EXPECT_EQ(game.tweenScaleDynamicPouring, 6);
    EXPECT_FALSE(game.isWaterBall);
    EXPECT_TRUE(game.isColorNightV1);
    // Group 2 of test 9.
    EXPECT_TRUE(game.isMultiTube);
    EXPECT_TRUE(game.isHaveLevelGift);
    EXPECT_FALSE(game.isHaveBubbleTube);
    EXPECT_FALSE(game.isHaveInvalidMove);
    // Tests 10 to 24 leave their switches alone.
    const Game defaults;
    EXPECT_EQ(game.isSplitItRight, defaults.isSplitItRight);
    EXPECT_EQ(game.isNewDefaultTube, defaults.isNewDefaultTube);
    EXPECT_EQ(game.tubeSkinVer, defaults.tubeSkinVer);
    EXPECT_EQ(game.levelFreeLive, defaults.levelFreeLive);
    EXPECT_EQ(game.timerVersion, defaults.timerVersion);
    EXPECT_EQ(player.currentThemeType, game::core::ThemeType::None) << "no theme rule ran";
    EXPECT_EQ(game.abVersion, 0);
}

TEST_F(ApplyGroups, APlayerInTheNewestTestGetsEveryOlderResultThenItsGroup) {
    std::vector<game::core::ThemeType> themes;
    hooks.applyTheme = [&themes](game::core::ThemeType theme) { themes.push_back(theme); };
    // The group in test 1 is there to be overridden by that test's result; only the group of test
    // 24 counts.
    Store(1, 3);
    Store(kTests, 2);
    const auto entry = Apply();
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->key, "ab_24");
    EXPECT_EQ(entry->selected, 2);
    EXPECT_EQ(entry->groups.size(), 3u);
    EXPECT_EQ(game.abVersion, 3);
    EXPECT_EQ(game.levelFreeLive, 3);
    EXPECT_EQ(game.timeFreeLiveAfterLevel, 1200);
    EXPECT_EQ(game.timerVersion, 3);
    // The results of 1 to 23, among them:
    EXPECT_FALSE(game.isHaveLevelGift) << "tests 10 to 13 end with the gift off";
    EXPECT_TRUE(game.isHaveSealCompletedTube) << "test 19 ends as its group 4";
    EXPECT_TRUE(game.isNewDefaultTube);
    EXPECT_EQ(game.newTubeIndex, 0);
    EXPECT_EQ(game.tubeSkinVer, 3);
    EXPECT_FALSE(game.isVornMainUI);
    EXPECT_EQ(player.currentThemeType, game::core::ThemeType::NightV1);
    EXPECT_FALSE(themes.empty());
    ASSERT_TRUE(game.attConfig.has_value());
    EXPECT_EQ(game.attConfig->type, game::core::TypeATT::Level) << "entry 0 whatever test 20 says";
}

TEST_F(ApplyGroups, TheNewestTestsFirstGroupTakesTheFreeLivesAway) {
    // Group 0 is the lowest valid number, so it must count as taking part and not as having no
    // group.
    Store(kTests, 0);
    Apply();
    EXPECT_EQ(game.levelFreeLive, -1);
    EXPECT_EQ(game.timeFreeLiveAfterLevel, 1200);
    EXPECT_EQ(game.timerVersion, 2);
    EXPECT_EQ(game.abVersion, 1);
}

TEST_F(ApplyGroups, TheFirstTestsGroupLaysTheExtraTubeButtonOut) {
    std::vector<bool> layouts;
    hooks.layoutAdsOneTube = [&layouts](bool shown) { layouts.push_back(shown); };
    // Both groups are applied in turn to the same game, so the second pass also has to undo the
    // first. The exact list checks that the layout hook runs once for each pass.
    for (const int group : {0, 1}) {
        Store(1, group);
        Apply();
        EXPECT_EQ(game.isHaveAdsOneTube, group == 1);
    }
    EXPECT_EQ(layouts, (std::vector<bool>{false, true}));
}

TEST_F(ApplyGroups, AListThatDoesNotMatchTheHandlersChangesNothing) {
    // Leaves 23 configs for 24 handlers. The mismatch must be noticed before anything is written,
    // so here the comparison includes attConfig, which a normal run fills.
    configs.pop_back();
    Store(9, 2);
    EngineLogCapture log;
    EXPECT_EQ(Apply(), std::nullopt);
    EXPECT_TRUE(log.Contains("error List Result AB Not Equal List AB Test - 1"));
    EXPECT_EQ(game::core::Tarn::GameSwitchesJson(game), game::core::Tarn::GameSwitchesJson(Game{}));
}

// Through the services controller: the assignment event and user property.
TEST(ABTestStartUp, TheAssignmentIsReportedOnceThroughTheAnalyticsFacade) {
    fizzwell::testing::StoreFile file;
    fizzwell::testing::RunOptions options;
    options.isEditor = true;
    ABTestConfig config = MakeTest("ab_try", 3);
    // Only group 1 has a weight, so the draw is certain and the event text can be compared in
    // full.
    config.ListRandomRatio = {0, 1, 0};
    options.config.abTestConfigs = {config};
    options.config.bundleVersion = 9;
    {
        // The inner scope ends the first run before the file is reopened; the second run then
        // finds the group only because SaveData() was called.
        fizzwell::testing::ServicesRun run(file, options);
        run.Start();
        const std::vector<std::string> events = fizzwell::testing::MockEvents(run.log.Text());
        EXPECT_NE(std::find(events.begin(), events.end(), R"(ab_try: {"Dx":1,"Dy":1,"count":1,"version":"ab_try_v1"})"),
                  events.end())
            << run.log.Text();
        EXPECT_TRUE(run.log.Contains("AnalyticMock SetUserProperty: AB_Version; ab_try_v1"));
        EXPECT_EQ(run.controller->ABTest().GetValue("ab_try", -1), 1);
        // The bundle version at assignment is kept under the test's key with Ver in front.
        EXPECT_EQ(run.controller->DataNormal().GetInt("Verab_try", 0), 9);
        run.controller->SaveData();
    }
    file.Reopen();
    fizzwell::testing::ServicesRun again(file, options);
    again.Start();
    EXPECT_FALSE(again.log.Contains("version\":\"ab_try")) << "a second start reports nothing";
    EXPECT_EQ(again.controller->ABTest().GetValue("ab_try", -1), 1);
}

}  // namespace

namespace {

// The controller at the start step, and the developer menu's choice of the
// newest test's group.
TEST(ABTestControllerStart, AppliesTheGroupsAndTheMenuChoiceRunsTheNewestHandler) {
    fizzwell::testing::StoreFile file;
    fizzwell::testing::RunOptions options;
    options.isEditor = true;
    // Only the last test is active, so a new player is drawn into that one alone.
    for (int n = 1; n <= kTests; ++n)
        options.config.abTestConfigs.push_back(MakeTest("ab_" + std::to_string(n), 3, n == kTests));
    // Makes group 2 certain. Its name comes from MakeTest, which numbers from 0, so abVersion is 2
    // here and not 3 as in the fixture above.
    options.config.abTestConfigs.back().ListRandomRatio = {0, 0, 1};
    fizzwell::testing::ServicesRun run(file, options);
    auto& controller = run.bus->AddChild("ABTest").AddComponent<services::ABTestController>();
    int applied = 0;
    // Set before Start(), because the groups are applied during the start and the call would
    // otherwise be missed.
    controller.hooks.onApplied = [&applied] { ++applied; };
    run.Start();
    // A reference to the pooled object, so the checks after the menu choice see the new values
    // without fetching it again.
    const auto& game = game::core::Pool::Get<Game>();
    EXPECT_EQ(applied, 1);
    ASSERT_TRUE(controller.MenuEntry().has_value());
    EXPECT_EQ(controller.MenuEntry()->selected, 2);
    EXPECT_EQ(game.timerVersion, 3);
    EXPECT_EQ(game.abVersion, 2);

    // Groups run from 0 to 2, which makes 3 the first number out of range.
    EXPECT_FALSE(controller.ChooseNewestGroup(3)) << "no such group";
    ASSERT_TRUE(controller.ChooseNewestGroup(0));
    EXPECT_EQ(game.levelFreeLive, -1);
    EXPECT_EQ(game.timerVersion, 2);
    EXPECT_EQ(run.controller->ABTest().GetValue("ab_24", -1), 0);
    // The choice raises the event once; a count of 1 also shows that the refused choice raised
    // none.
    EXPECT_EQ(run.events->Count(game::core::EventList::GamePlay::RESET_CONFIG), 1);
}

}  // namespace
