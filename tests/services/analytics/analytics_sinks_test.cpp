/*
 * Checks how analytics events are built and how two sinks pass them on to their SDKs. Recording
 * SDKs turn each call into a line of text, and the tests switch the readiness flags by hand to see
 * what is held back, what is sent later and in which order. The event classes are tested
 * separately: they read the level and move count from records in the shared Pool, which the
 * fixture fills before and empties after each test. Getting ready sends nothing by itself here;
 * the tests call PushCachedEvents for that.
 */
#include "services/analytics/analytics_sinks.h"

#include <gtest/gtest.h>

#include "game/core/config/game.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "services/analytics/tracking_events.h"

namespace {

using services::AnalyticParams;
namespace TrackingEvent = services::TrackingEvent;

// The app-analytics SDK as the sink sees it: what it was given, as text.
class RecordingAppSdk final : public services::IAppAnalyticsSdk {
public:
    // Answers within the call, so no test has to wait for the dependency check.
    void CheckAndFixDependencies(std::function<void(const std::string&)> answer) override { answer(kAvailable); }
    void LogEvent(const std::string& name, const std::vector<services::AnalyticsParameter>& parameters) override {
        std::string text = name + ":";
        for (const auto& p : parameters) {
            text += " " + p.name + "=";
            // The text shows which type the sink chose: an integer prints as "3", a floating value
            // as "1.000000" and a string in quotes.
            std::visit(
                [&text](const auto& v) {
                    // Must be if constexpr: std::to_string has no overload for std::string, so an
                    // ordinary if would not compile for that alternative.
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                        text += "'" + v + "'";
                    else
                        text += std::to_string(v);
                },
                p.value);
        }
        events.push_back(text);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties.push_back(name + "=" + value);
    }
    std::vector<std::string> events, properties;
};

// Init drops its callback, so a sink can learn of readiness only through GetState, which returns
// whatever the test last put in state.
class ScriptedSetUp final : public services::ISetUpSdkService {
public:
    void Init(std::function<void(bool)>) override {}
    services::SdkState GetState() const override { return state; }
    services::SdkState state = services::SdkState::Initializing;
};

class RecordingSocialSdk final : public services::ISocialSdk {
public:
    bool IsInitialized() const override { return initialized; }
    // Reports completion at once but leaves initialized as it was; the test alone decides when the
    // SDK counts as up.
    void Init(std::function<void()> onDone) override { onDone(); }
    void ActivateApp() override {}
    // Keeps the value cut to a whole number and only the number of parameters, so "first one-x 1
    // 1" means value 1 with one parameter.
    void LogAppEvent(const std::string& name, float value, const AnalyticParams& params) override {
        events.push_back(name + " " + std::to_string(static_cast<int>(value)) + " " + std::to_string(params.size()));
    }
    std::string SdkVersion() const override { return "test"; }
    bool initialized = false;
    std::vector<std::string> events;
};

// Also pins the cleaning of names for this SDK: the space in "first one" and the hyphen in
// "second-one" both become underscores. The event's value goes first, as a parameter called
// "value".
TEST(AppAnalyticModule, KeepsEventsAndPropertiesUntilReadyThenSendsThemInOrder) {
    RecordingAppSdk sdk;
    ScriptedSetUp setUp;
    services::AppAnalyticModule sink(setUp, sdk);
    sink.PushEvent("first one", 1, {{"level", 3}});
    sink.SetUserProperty("Gold", "10");
    // Overwrites the waiting "10": properties are kept by name, while events are kept one by one.
    sink.SetUserProperty("Gold", "25");
    sink.PushEvent("second-one", 2, {});
    EXPECT_TRUE(sdk.events.empty());
    // Changing the state does not flush anything; the call below does.
    setUp.state = services::SdkState::Initialized;
    sink.PushCachedEvents();
    EXPECT_EQ(sdk.events,
              (std::vector<std::string>{"first_one: value=1.000000 level=3", "second_one: value=2.000000"}));
    EXPECT_EQ(sdk.properties, std::vector<std::string>{"Gold=25"}) << "only the later value of a property";
    EXPECT_EQ(sink.Cached(), 0u);
}

TEST(AppAnalyticModule, TakesNumbersAndTextAndLeavesOutOtherParameters) {
    RecordingAppSdk sdk;
    ScriptedSetUp setUp;
    setUp.state = services::SdkState::Initialized;
    services::AppAnalyticModule sink(setUp, sdk);
    // Covers one value of each kind. 5000000000 does not fit in 32 bits, so it shows that a 64-bit
    // integer is not cut short, and the enum parameter idTheme is the one missing from the
    // expected text.
    const AnalyticParams params{
        {"a", 1},    {"b", std::int64_t{5000000000}}, {"c", 0.5f},
        {"d", 2.25}, {"e", std::string("x")},         {"idTheme", services::EnumParam(game::core::ThemeType::None)}};
    sink.PushEvent("use_tube_shop", 1, params);
    EXPECT_EQ(sdk.events, std::vector<std::string>{"use_tube_shop: value=1.000000 a=1 b=5000000000 c=0.500000 "
                                                   "d=2.250000 e='x'"});
}

TEST(AnalyticsSinks, ADisabledSinkDropsEverythingWithoutKeepingIt) {
    RecordingAppSdk sdk;
    ScriptedSetUp setUp;
    services::AppAnalyticModule app(setUp, sdk);
    RecordingSocialSdk social;
    services::SocialAnalyticEvent socialSink(social);
    // Both sinks go through the common interface, so the same three calls test each of them.
    for (services::IAnalyticEvent* sink : std::initializer_list<services::IAnalyticEvent*>{&app, &socialSink}) {
        sink->SetIsDisable(true);
        sink->PushEvent("win", 1, {});
        sink->SetUserProperty("Gold", "1");
    }
    // The SDKs come up and the caches are flushed only after the pushes; an event that had been
    // kept despite the switch would show up now.
    setUp.state = services::SdkState::Initialized;
    social.initialized = true;
    app.PushCachedEvents();
    socialSink.PushCachedEvents();
    EXPECT_TRUE(sdk.events.empty());
    EXPECT_TRUE(social.events.empty());
}

// Unlike the app sink, this one leaves spaces and hyphens in event names alone.
TEST(SocialAnalyticEvent, KeepsEventsUntilTheSdkIsUpAndSendsNamesAsTheyAre) {
    RecordingSocialSdk social;
    services::SocialAnalyticEvent sink(social);
    sink.PushEvent("first one-x", 1, {{"level", 1}});
    EXPECT_EQ(sink.Cached(), 1u);
    // Flushing too early must be harmless: the event stays in the cache and is sent by the later
    // flush.
    sink.PushCachedEvents();
    EXPECT_TRUE(social.events.empty()) << "still not up";
    social.initialized = true;
    sink.PushEvent("second", 3, {});
    sink.PushCachedEvents();
    // "second" was pushed while the SDK was up and went out directly, so it comes before the older
    // event that waited for the flush.
    EXPECT_EQ(social.events, (std::vector<std::string>{"second 3 0", "first one-x 1 1"}));
}

class TrackingEvents : public ::testing::Test {
protected:
    // Pool is shared by the whole process, so it is cleared first to drop anything another test
    // left. The stored level counts from 0: 6 is reported as level 7 in the expected parameters.
    void SetUp() override {
        game::core::Pool::Clear();
        game::core::Pool::Get<game::core::PlayerSecret>().level = 6;
        game::core::Pool::Get<game::core::Tarn::Game>().countMove = 17;
    }
    void TearDown() override { game::core::Pool::Clear(); }
};

TEST_F(TrackingEvents, NameThemselvesAndCarryTheirParameters) {
    struct Case {
        // Held through the base class, so Name, Value and Params are reached the way a sink's
        // caller would reach them.
        std::shared_ptr<services::AnalyticEvent> event;
        std::string name;
        AnalyticParams params;
    };
    // The names are compared letter for letter because reports depend on them. UseTube and
    // UseTheme share "use_tube_shop" and differ only in their parameter, idTube or idTheme.
    const std::vector<Case> cases = {
        {std::make_shared<TrackingEvent::PlayLevel>(), "play_level", {{"level", 7}}},
        {std::make_shared<TrackingEvent::GameOver>(), "lose", {{"level", 7}, {"move", 17}}},
        {std::make_shared<TrackingEvent::GameOverWin>(), "win", {{"level", 7}, {"move", 17}}},
        {std::make_shared<TrackingEvent::UseTube>(3), "use_tube_shop", {{"level", 7}, {"idTube", 3}}},
        {std::make_shared<TrackingEvent::UseTheme>(game::core::ThemeType::None),
         "use_tube_shop",
         {{"level", 7}, {"idTheme", services::EnumParam(game::core::ThemeType::None)}}},
        {std::make_shared<TrackingEvent::ATTFakeDenied>(2, 5),
         "att_denied_fake",
         {{"level", 7}, {"times", 2}, {"textId", 5}}},
        {std::make_shared<TrackingEvent::BuyFreeze>(), "buy_skill_freezee", {{"level", 7}}},
        {std::make_shared<TrackingEvent::OpenCheat>(), "open_cheat", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.event->Name(), c.name);
        EXPECT_EQ(c.event->Value(), 1);
        EXPECT_EQ(c.event->Params(), c.params) << c.name;
    }
    // A record handed to the event is read instead of the shared one.
    game::core::PlayerSecret other;
    other.level = 40;
    // Level 40 in the given record is reported as 41, although the record in Pool would give 7.
    EXPECT_EQ(TrackingEvent::ReplayLevel(nullptr, &other).Params(), (AnalyticParams{{"level", 41}}));
}

TEST_F(TrackingEvents, EveryClassThatScreensNameHasItsOwnEventName) {
    for (const std::string& className : TrackingEvent::ClassNames()) {
        const auto event = TrackingEvent::Create(className);
        // Stops the test here, as the next line would dereference a null event.
        ASSERT_TRUE(event) << className;
        const std::string name = event->Name();
        // A capital or a space would suggest that the class name had been passed on in place of an
        // event name.
        EXPECT_EQ(name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ "), std::string::npos) << className << ": " << name;
    }
    // This is an event name, not a class name, and Create knows only the latter; it returns null
    // and does not make something up.
    EXPECT_FALSE(TrackingEvent::Create("show_full_ad"));
    EXPECT_FALSE(TrackingEvent::Create("UseTube")) << "needs its tube";
}

}  // namespace
