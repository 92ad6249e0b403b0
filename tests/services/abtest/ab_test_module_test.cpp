// The A/B test service: validation, the weighted draw, assignment and reading.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/abtest/analytic_ab_test_module.h"
#include "tests/game/support/engine_log_capture.h"
#include "tests/services/abtest/ab_test_support.h"

namespace {

using fizzwell::testing::EngineLogCapture;
using fizzwell::testing::MakeTest;
using fizzwell::testing::PlainStore;
using services::ABTestConfig;
using services::AnalyticABTestModule;

// How often each group comes out of `draws` draws.
std::vector<int> Histogram(const std::vector<int>& weights, int draws) {
    // The fixed seed repeats the same draws on every run, so the tolerances of the callers cannot
    // fail now and then by chance.
    engine::Random random(11);
    std::vector<int> counts(weights.size(), 0);
    for (int i = 0; i < draws; ++i) {
        const int index = services::GetRandomIndexByRatioList(weights, static_cast<int>(weights.size()), random);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, static_cast<int>(weights.size()));
        // A failed EXPECT does not end the function, so the range is tested again before the index
        // is used.
        if (index >= 0 && index < static_cast<int>(weights.size())) ++counts[static_cast<std::size_t>(index)];
    }
    return counts;
}

TEST(WeightedDraw, GroupsComeOutInProportionToTheirWeights) {
    // The weights add up to 4, so group 2 should get 2/4 of the draws and the others 1/4 each.
    // With 20000 draws the standard deviation is below 0.004, which leaves the tolerance of 0.02
    // more than five times as wide.
    const std::vector<int> counts = Histogram({1, 1, 2}, 20000);
    EXPECT_NEAR(counts[2] / 20000.0, 0.5, 0.02);
    EXPECT_NEAR(counts[0] / 20000.0, 0.25, 0.02);
    EXPECT_NEAR(counts[1] / 20000.0, 0.25, 0.02);
}

// The counts are exact, with no tolerance: a single draw of group 0 in 5000 fails the test, which
// guards the lower edge of the range.
TEST(WeightedDraw, AGroupOfWeightZeroIsNeverDrawn) { EXPECT_EQ(Histogram({0, 1}, 5000), (std::vector<int>{0, 5000})); }

TEST(WeightedDraw, WithoutWeightsEveryIndexIsEquallyLikely) {
    engine::Random random(3);
    // An empty weight list falls back to an even draw over the given count of 4, so about 2000 of
    // the 8000 draws go to each index.
    std::array<int, 4> counts{};
    for (int i = 0; i < 8000; ++i)
        ++counts[static_cast<std::size_t>(services::GetRandomIndexByRatioList({}, 4, random))];
    for (const int count : counts) EXPECT_NEAR(count / 8000.0, 0.25, 0.03);
}

// One fault for the parameterised test: spoil turns a valid three-group config into a bad one, and
// message is the log text expected after "error ". The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct BadTest {
    const char* name;
    void (*spoil)(ABTestConfig&);
    const char* message;
};

// Carries no state of its own; the test body below runs once for each BadTest of the Faults list.
class ABTestValidation : public ::testing::TestWithParam<BadTest> {};

TEST_P(ABTestValidation, RefusesTheTestWithItsMessage) {
    PlainStore store;
    engine::Random random(1);
    AnalyticABTestModule module(store.data, random);
    // Registers a good test first, so that the DuplicateKey case has a key to collide with. It is
    // set up before the log capture and with an empty callback, which keeps it out of both checks.
    ASSERT_TRUE(module.SetUpTest(MakeTest("ab_taken", 2), 1, true, {}));
    ABTestConfig config = MakeTest("ab_x", 3);
    GetParam().spoil(config);
    EngineLogCapture log;
    int reported = 0;
    EXPECT_FALSE(module.SetUpTest(config, 1, true, [&reported](const std::string&) { ++reported; }));
    EXPECT_TRUE(log.Contains(std::string("error ") + GetParam().message)) << log.Text();
    EXPECT_EQ(reported, 0);
    // The duplicate case is left out because its key rightly belongs to the test registered above,
    // with a config and a stored group.
    if (config.KeyName != "ab_taken") {
        EXPECT_EQ(module.GetConfig(config.KeyName), nullptr);
        EXPECT_FALSE(store.data.HasKey(config.KeyName)) << "a refused test assigns nothing";
    }
}

// Each spoil function is a lambda without captures, since it has to convert to a plain function
// pointer. The last argument names each case after its BadTest instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Faults, ABTestValidation,
    ::testing::Values(BadTest{"BlankKey", [](ABTestConfig& c) { c.KeyName = " "; }, "AB Key name is empty"},
                      BadTest{"DuplicateKey", [](ABTestConfig& c) { c.KeyName = "ab_taken"; }, "AB Duplicate key name"},
                      BadTest{"BlankGroup", [](ABTestConfig& c) { c.ListEventsAB[1] = ""; },
                              "AB event name is empty:ab_x"},
                      BadTest{"DuplicateGroup", [](ABTestConfig& c) { c.ListEventsAB[2] = c.ListEventsAB[0]; },
                              "AB Duplicate event name:ab_x"},
                      BadTest{"SizesDiffer", [](ABTestConfig& c) { c.ListRandomRatio.pop_back(); },
                              "AB Event array and ratio array are not same size:ab_x"},
                      BadTest{"AllWeightsZero",
                              [](ABTestConfig& c) {
                                  // One weight of zero only brings a warning; it is the sum of 0
                                  // that refuses the test, as there is nothing to draw.
                                  c.ListRandomRatio = {0, 0, 0};
                              },
                              "AB Sum ratio = 0:ab_x"},
                      BadTest{"NoWeights", [](ABTestConfig& c) { c.ListRandomRatio.clear(); }, "AB Sum ratio = 0:ab_x"},
                      BadTest{"NegativeWeight",
                              [](ABTestConfig& c) {
                                  // The sum is 2 - 1 + 1 = 2, so the check of the sum passes and
                                  // only the check for negative weights can refuse it.
                                  c.ListRandomRatio = {2, -1, 1};
                              },
                              "AB Negative ratio:ab_x"},
                      BadTest{"ForceValueTooHigh",
                              [](ABTestConfig& c) {
                                  c.IsForceValue = true;
                                  // The groups are numbered 0 to 2, so 3 is the first value past
                                  // the end.
                                  c.ForceValue = 3;
                              },
                              "AB Force value out of range:ab_x"},
                      BadTest{"ForceValueNegative",
                              [](ABTestConfig& c) {
                                  c.IsForceValue = true;
                                  c.ForceValue = -1;
                              },
                              "AB Force value out of range:ab_x"},
                      BadTest{"DefaultValueNegative", [](ABTestConfig& c) { c.DefaultValue = -2; },
                              "AB Default value out of range:ab_x"}),
    [](const ::testing::TestParamInfo<BadTest>& param) { return std::string(param.param.name); });

TEST(ABTestValidation, EveryFaultIsLoggedBeforeTheVerdict) {
    PlainStore store;
    engine::Random random(1);
    AnalyticABTestModule module(store.data, random);
    ABTestConfig config = MakeTest("ab_x", 2);
    // Together with the next line this puts three faults into one config: two equal group names,
    // three weights for two groups, and a negative weight. Validation must go through them all and
    // not stop at the first.
    config.ListEventsAB[1] = config.ListEventsAB[0];
    config.ListRandomRatio = {0, -3, 1};
    EngineLogCapture log;
    EXPECT_FALSE(module.SetUpTest(config, 1, true, {}));
    EXPECT_TRUE(log.Contains("AB Duplicate event name:ab_x"));
    EXPECT_TRUE(log.Contains("AB Event array and ratio array are not same size:ab_x"));
    EXPECT_TRUE(log.Contains("AB Negative ratio:ab_x"));
}

TEST(ABTestValidation, AWeightOfZeroOnlyWarns) {
    PlainStore store;
    engine::Random random(1);
    AnalyticABTestModule module(store.data, random);
    ABTestConfig config = MakeTest("ab_x", 2);
    // Group 0 can never be drawn, so the warning names ab_x_v0 while the player is certain to land
    // in group 1.
    config.ListRandomRatio = {0, 1};
    EngineLogCapture log;
    EXPECT_TRUE(module.SetUpTest(config, 1, true, {}));
    EXPECT_TRUE(log.Contains("warning AB ratio = 0: ab_x,ab_x_v0 (warning)")) << log.Text();
    EXPECT_EQ(module.GetValue("ab_x", -1), 1);
}

// The store and the random source outlive the modules built in a test, so a second module on the
// same store plays the next start of the game.
class ABTestAssignment : public ::testing::Test {
protected:
    PlainStore store;
    engine::Random random{5};
    std::vector<std::string> reported;
    // Makes the callback that SetUpTest calls with the name of the drawn group; the names pile up
    // in reported, which shows both what was reported and how often.
    services::IAnalyticABTestService::ActionLog Report() {
        return [this](const std::string& group) { reported.push_back(group); };
    }
};

TEST_F(ABTestAssignment, ANewPlayerIsPutIntoAGroupOnceWithTheVersionStamped) {
    ABTestConfig config = MakeTest("ab_x", 3);
    // Gives group 2 the whole weight, so the draw is certain. The later {1, 0, 0} would give group
    // 0, so a value that is still 2 proves that nothing was drawn again.
    config.ListRandomRatio = {0, 0, 1};
    {
        AnalyticABTestModule module(store.data, random);
        ASSERT_TRUE(module.SetUpTest(config, 42, true, Report()));
        EXPECT_EQ(reported, (std::vector<std::string>{"ab_x_v2"}));
        EXPECT_EQ(module.GetValue("ab_x", -1), 2);
        EXPECT_EQ(store.data.GetInt("Verab_x", 0), 42);
        EXPECT_TRUE(module.HasValue("ab_x"));
        EXPECT_TRUE(module.IsActive("ab_x"));
    }
    // The next start, with other weights: the group is kept and not reported again.
    config.ListRandomRatio = {1, 0, 0};
    // Starts with version 43, but the stamp stays 42: it records the version in which the player
    // was assigned, not the last one started.
    AnalyticABTestModule next(store.data, random);
    ASSERT_TRUE(next.SetUpTest(config, 43, false, Report()));
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(next.GetValue("ab_x", -1), 2);
    EXPECT_EQ(store.data.GetInt("Verab_x", 0), 42);
}

TEST_F(ABTestAssignment, ATestForNewInstallsLeavesAnExistingPlayerOut) {
    ABTestConfig config = MakeTest("ab_new", 2);
    config.IsOnlyNewInstall = true;
    AnalyticABTestModule module(store.data, random);
    // The false marks an existing player. The setup still succeeds, because leaving a player out
    // is not a fault of the test.
    ASSERT_TRUE(module.SetUpTest(config, 1, false, Report()));
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(module.HasValue("ab_new"));
    // The caller's fallback of 7 is used only for a key that was never registered; a registered
    // test without a stored group gives its own DefaultValue.
    EXPECT_EQ(module.GetValue("ab_new", 7), 0) << "a registered test reads its default";
    EXPECT_EQ(module.GetValue("ab_unknown", 7), 7);
}

TEST_F(ABTestAssignment, AnInactiveTestRegistersButAssignsNothing) {
    AnalyticABTestModule module(store.data, random);
    // The player is new, so it is the inactive flag alone that prevents the assignment. The config
    // is still kept and can be looked up.
    ASSERT_TRUE(module.SetUpTest(MakeTest("ab_off", 2, false), 1, true, Report()));
    EXPECT_NE(module.GetConfig("ab_off"), nullptr);
    EXPECT_FALSE(module.IsActive("ab_off"));
    EXPECT_FALSE(module.HasValue("ab_off"));
    EXPECT_TRUE(reported.empty());
}

TEST_F(ABTestAssignment, AForcedTestPutsAndReadsEveryPlayerInItsGroup) {
    ABTestConfig config = MakeTest("ab_force", 5);
    config.IsForceValue = true;
    config.ForceValue = 4;
    store.data.SetInt("ab_old", 1);
    AnalyticABTestModule module(store.data, random);
    // A single draw could hit group 4 by chance; twenty tests in a row make that implausible.
    for (int i = 0; i < 20; ++i) {
        // Only the key changes from round to round. The group names keep the ab_force prefix,
        // which is why the reported name below carries no number of the round.
        config.KeyName = "ab_force" + std::to_string(i);
        ASSERT_TRUE(module.SetUpTest(config, 1, true, Report()));
        EXPECT_EQ(store.data.GetInt(config.KeyName, -1), 4);
    }
    // Read as forced whatever the store holds.
    store.data.SetInt("ab_force0", 1);
    EXPECT_EQ(module.GetValue("ab_force0", 0), 4);
    EXPECT_EQ(reported.front(), "ab_force_v4");
}

TEST_F(ABTestAssignment, AStoredGroupIsFoldedIntoTheTestAndANegativeOneReadsAsTheDefault) {
    ABTestConfig config = MakeTest("ab_x", 3);
    config.DefaultValue = 1;
    AnalyticABTestModule module(store.data, random);
    ASSERT_TRUE(module.SetUpTest(config, 1, false, Report()));
    // Written after the setup, so it replaces whatever group the setup stored. The groups are 0 to
    // 2, and 7 folds to 7 % 3 = 1.
    store.data.SetInt("ab_x", 7);
    EXPECT_EQ(module.GetValue("ab_x", 0), 1);
    // In C++ -4 % 3 is -1, which is no group, so a negative value is not folded but logged and
    // replaced by the default of 1.
    store.data.SetInt("ab_x", -4);
    EngineLogCapture log;
    EXPECT_EQ(module.GetValue("ab_x", 0), 1);
    EXPECT_TRUE(log.Contains("error AB Stored group is negative:ab_x"));
}

TEST(ABTestConfig, SetDefaultRatioAndABNumbersTheGroupsFromTheFirst) {
    ABTestConfig config;
    config.KeyName = "ab_k";
    // Only the first name counts: its prefix and its number 3 give v4, v5 and v6 for the rest,
    // whatever stood there, even a well-formed ab_k_v9. The weights become one 1 for each group,
    // however many there were.
    config.ListEventsAB = {"ab_k_v3", "x", "", "ab_k_v9"};
    config.ListRandomRatio = {5, 0};
    config.SetDefaultRatioAndAB();
    EXPECT_EQ(config.ListEventsAB, (std::vector<std::string>{"ab_k_v3", "ab_k_v4", "ab_k_v5", "ab_k_v6"}));
    EXPECT_EQ(config.ListRandomRatio, (std::vector<int>{1, 1, 1, 1}));
}

TEST(ABTestConfig, TheVersionOfAGroupIsTheNumberAfterItsLastV) {
    // The number is read after the last v and not from the first digits, so the date in the key is
    // passed over. A name without a v gives 0.
    EXPECT_EQ(services::GroupVersion("ab_20210423_v3"), 3);
    EXPECT_EQ(services::GroupVersion("vv_v12"), 12);
    EXPECT_EQ(services::GroupVersion("no_number"), 0);
}

TEST(ABTestConfig, TheShippedListHasOneTestPerHandlerAndEveryTestIsValid) {
    const std::vector<ABTestConfig> configs = services::LoadABTestConfigs(FIZZWELL_ASSETS_DIR);
    ASSERT_EQ(configs.size(), 24u);
    std::vector<std::string> keys;
    for (const ABTestConfig& config : configs) {
        // The callback tells the validator whether a key is already taken. It knows the earlier
        // tests only, because a key is added after its own check; added before, each test would
        // count as its own duplicate. The comparison with an empty list prints the faults found
        // when it fails.
        EXPECT_EQ(services::ValidateABTest(config,
                                           [&keys](const std::string& key) {
                                               return std::find(keys.begin(), keys.end(), key) != keys.end();
                                           }),
                  std::vector<std::string>{})
            << config.KeyName;
        keys.push_back(config.KeyName);
    }
}

TEST(ABTestConfig, ABrokenListNamesTheTestAndTheFault) {
    // Each case pairs a JSON text with the part of the message that points at the entry at fault.
    // In the duplicate case both tests are valid alone, so the blame must fall on the later one,
    // index 1.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"abTestConfigs":[{"KeyName":"a","IsActive":"yes"}]})", "abTestConfigs[0].IsActive"},
        {R"({"abTestConfigs":[{"KeyName":"a","IsActive":true,"IsOnlyNewInstall":false,"ListEventsAB":["a_v0"],
             "ListRandomRatio":[1]},{"KeyName":"a","IsActive":true,"IsOnlyNewInstall":false,"ListEventsAB":["a_v0"],
             "ListRandomRatio":[1]}]})",
         "abTestConfigs[1]: AB Duplicate key name"},
        {R"({"abTestConfigs":[{"KeyName":"b","IsActive":true,"IsOnlyNewInstall":false,"ListEventsAB":["b_v0","b_v1"],
             "ListRandomRatio":[1,-1]}]})",
         "abTestConfigs[0]: AB Negative ratio:b"},
    };
    for (const auto& c : cases) {
        try {
            services::ABTestConfigsFromJson(engine::Json::parse(c.text), "ab.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::exception& e) {
            // Looks for the expected part anywhere in the message. A slip in the JSON text itself
            // would also end up here, but fail this check.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
