/*
 * Follows a bus from the moment it is added until after it is destroyed. On becoming active it
 * registers controllers and groups, then gathers its receivers and awakes them; the first frame
 * starts them, and each frame forwards update, fixed and late calls. The set of receivers is fixed
 * at start-up, but whether one is called is decided at each call. A consent gate, if there is one,
 * holds the bus between registering and gathering. The probes write to one journal, and comparing
 * whole stretches of it checks the order as well as the calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "bus_test_support.h"
#include "game/core/events/event_controller.h"
#include "tests/game/support/engine_log_capture.h"

namespace {

using fizzwell::testing::BusFixture;
using fizzwell::testing::FakeConsent;
using fizzwell::testing::GroupProbe;
using fizzwell::testing::Journal;
using fizzwell::testing::Probe;
using game::core::Controllers;
using game::core::EventController;

// Static controllers S1 (with S1a and, one level deeper, S1deep) and S2;
// bus controllers B1 (with B1a and B1deep), an inactive Off, and B2; a group
// deep in the UI and an inactive one.
class EventBusStartupTest : public BusFixture {
protected:
    // Builds everything except the bus, which starts up as soon as it is added. Each test can
    // therefore change the scene or take a mark before it calls AttachBus.
    EventBusStartupTest() {
        engine::Node& statics = AddStaticContainer(Root());
        Probe& s1 = AddProbe(statics, "S1");
        Probe& s1a = AddProbe(s1.GetNode(), "S1a");
        AddProbe(s1a.GetNode(), "S1deep");
        AddProbe(statics, "S2");

        engine::Node& ui = Root().AddChild("UI").AddChild("Panel").AddChild("Deep");
        ui.AddComponent<GroupProbe>(&journal, "G1");
        engine::Node& hidden = Root().AddChild("Hidden");
        hidden.AddComponent<GroupProbe>(&journal, "G2");
        hidden.SetActive(false);

        busNode = &Root().AddChild("Bus");
        b1 = &AddProbe(*busNode, "B1");
        b1a = &AddProbe(b1->GetNode(), "B1a");
        AddProbe(b1a->GetNode(), "B1deep");
        off = &AddProbe(*busNode, "Off");
        off->GetNode().SetActive(false);
        b2 = &AddProbe(*busNode, "B2");
    }

    EventController& AttachBus() { return busNode->AddComponent<EventController>(); }

    engine::Node* busNode = nullptr;
    Probe* b1 = nullptr;
    Probe* b1a = nullptr;
    Probe* off = nullptr;
    Probe* b2 = nullptr;
};

// Depth first, so S1a comes before S2, and static controllers come before those of the bus. Off
// and the two deep probes are absent because they are inactive or one level too low.
const Journal kOrder = {"S1", "S1a", "S2", "B1", "B1a", "B2"};

// One call for every tag in order, so joining two results with Concat says that the first phase
// reached everybody before the second began.
Journal Each(const std::string& call, const Journal& tags = kOrder) {
    Journal out;
    for (const auto& tag : tags) out.push_back(tag + ":" + call);
    return out;
}

Journal Concat(std::initializer_list<Journal> journals) {
    Journal out;
    for (const auto& p : journals) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(EventBusStartupTest, RegistersAndAwakesInHierarchyOrderStaticControllersFirstTwoLevelsDeep) {
    EventController& bus = AttachBus();
    EXPECT_EQ(EventController::Instance(), &bus);
    EXPECT_EQ(Controllers::Get<EventController>(), &bus);
    EXPECT_TRUE(bus.IsInitialised());
    EXPECT_FALSE(bus.IsStarted());
    // G1 sits three levels below the root and is still found, so the limit of two levels holds for
    // controllers and not for groups. G2 is missing because its node is inactive.
    EXPECT_EQ(journal, Concat({Each("locate"), {"G1:group"}, Each("awake")}));
    EXPECT_EQ(bus.Listeners().Size(), kOrder.size());
    EXPECT_EQ(bus.QuitAppEvents().Size(), kOrder.size());
}

TEST_F(EventBusStartupTest, FirstFrameStartsThenForwardsUpdateFixedStepAndLateUpdate) {
    AttachBus();
    const std::size_t mark = journal.size();
    clock.SetTimeScale(0.5);
    Step();
    EXPECT_EQ(Since(mark), Concat({Each("start"), Each("update"), Each("fixed"), Each("late")}));
    // A frame lasts 1/60 s, and at half speed that is 1/60 * 0.5 = 1/120 s.
    EXPECT_FLOAT_EQ(b2->lastUpdate, 1.0f / 120);  // game time: the frame under the time scale
    EXPECT_FLOAT_EQ(b2->lastLateUpdate, 1.0f / 120);
    // The fixed step is handed over as the constant, whatever the time scale.
    EXPECT_FLOAT_EQ(b2->lastFixedUpdate, EventController::kFixedStep);

    const std::size_t second = journal.size();
    Step();
    // The second frame has no start lines: starting happens once per bus.
    EXPECT_EQ(Since(second), Concat({Each("update"), Each("fixed"), Each("late")}));

    const std::size_t app = journal.size();
    scene.BroadcastPause(true);
    scene.BroadcastPause(false);
    scene.BroadcastQuit();
    // Pause and quit reach the receivers inside the broadcast, with no step needed.
    EXPECT_EQ(Since(app), Concat({Each("pause"), Each("resume"), Each("quit")}));
}

TEST_F(EventBusStartupTest, LogsItsStagesAndClearsTheCheckOnTheFirstFrame) {
    // The stage messages are of info level, and only a developer run opens the filter that far; it
    // must be set before the bus starts up.
    EventController::SetDeveloperRun(true);
    fizzwell::testing::EngineLogCapture log;
    AttachBus();
    EXPECT_TRUE(log.Contains("info EventController Awake"));
    EXPECT_FALSE(log.Contains("EventController Start"));
    EXPECT_TRUE(EventController::IsCheckInstance());
    Step();
    EXPECT_TRUE(log.Contains("info EventController Start"));
    EXPECT_FALSE(EventController::IsCheckInstance());
}

// The kind of run opens the filter to ordinary messages or to warnings; a
// filter the app opened wider before (its --verbose) stays open.
TEST_F(EventBusStartupTest, StartUpSetsTheLogFilterForTheKindOfRun) {
    using engine::Severity;
    struct Case {
        bool developerRun;
        Severity before, expected;
    };
    for (const Case c : {Case{true, Severity::Error, Severity::Info}, Case{false, Severity::Error, Severity::Warning},
                         Case{false, Severity::Debug, Severity::Debug}, Case{true, Severity::Debug, Severity::Debug}}) {
        SCOPED_TRACE(std::to_string(c.developerRun) + " from " + std::to_string(static_cast<int>(c.before)));
        // Each round needs a bus that really starts up, so the static state of the previous one is
        // cleared first.
        ResetAll();
        EventController::SetDeveloperRun(c.developerRun);
        engine::log::SetMinSeverity(c.before);
        engine::Node& node = Root().AddChild("Bus" + std::to_string(c.developerRun));
        node.AddComponent<EventController>();
        EXPECT_EQ(engine::log::MinSeverity(), c.expected);
        node.Destroy();
    }
}

TEST_F(EventBusStartupTest, AReceiverAnsweringFalseIsSkippedForThatCallOnly) {
    AttachBus();
    Step();
    b1a->answer = false;
    // B1 switches B2 off while the event is being delivered: the answer is
    // asked just before each call, not once per pass.
    b1->onEvent = [this](const std::string&, const game::core::EventParam&) { b2->answer = false; };
    std::size_t mark = journal.size();
    EventController::RaiseEvent("Test.ONE");
    // B1a is left out by its own answer and B2 by B1's handler. B1 itself is listed because Probe
    // writes its line before running onEvent.
    EXPECT_EQ(Since(mark), (Journal{"S1:Test.ONE", "S1a:Test.ONE", "S2:Test.ONE", "B1:Test.ONE"}));

    b1->onEvent = nullptr;
    b1a->answer = b2->answer = true;
    mark = journal.size();
    EventController::RaiseEvent("Test.TWO");
    Step();
    // Both are back as soon as they answer true, in their old places and without a new start-up.
    EXPECT_EQ(Since(mark), Concat({Each("Test.TWO"), Each("update"), Each("fixed"), Each("late")}));
}

TEST_F(EventBusStartupTest, ObjectsActivatedOrCreatedAfterStartUpNeverJoin) {
    AttachBus();
    Step();
    // Off was there at start-up but inactive, while Late did not exist yet; now both are active
    // and still have to stay out.
    off->GetNode().SetActive(true);
    AddProbe(*busNode, "Late");
    const std::size_t mark = journal.size();
    EventController::RaiseEvent("Test.ANY");
    Step();
    scene.BroadcastQuit();
    for (const auto& line : Since(mark)) {
        // rfind with position 0 can match only at the start of the line, so a result of 0 means
        // that the line begins with the tag.
        EXPECT_NE(line.rfind("Off:", 0), 0u) << line;
        EXPECT_NE(line.rfind("Late:", 0), 0u) << line;
        EXPECT_EQ(line.find("deep"), std::string::npos) << line;
    }
    // Guards against an empty journal passing the loop: the event, update, fixed, late and quit
    // make 5 lines for each of 6 receivers, 30 in all.
    EXPECT_EQ(Since(mark).size(), 5 * kOrder.size());
}

TEST_F(EventBusStartupTest, AnObjectDeactivatedAfterStartUpIsSkippedUntilItIsActiveAgain) {
    AttachBus();
    Step();
    // B1a's own switch stays on, so being skipped depends on its whole chain of parents being
    // active.
    b1->GetNode().SetActive(false);  // takes B1a with it
    std::size_t mark = journal.size();
    EventController::RaiseEvent("Test.A");
    EXPECT_EQ(Since(mark), (Journal{"S1:Test.A", "S1a:Test.A", "S2:Test.A", "B2:Test.A"}));
    b1->GetNode().SetActive(true);
    mark = journal.size();
    EventController::RaiseEvent("Test.B");
    EXPECT_EQ(Since(mark), Each("Test.B"));
}

TEST_F(EventBusStartupTest, ADestroyedReceiverIsLeftOutInsteadOfCalled) {
    AttachBus();
    Step();
    b1->GetNode().Destroy();
    Step();  // frees the nodes
    // B1 went with its node, taking B1a along. B2 loses only the component while its node remains,
    // and the bus has to notice both.
    b2->GetNode().RemoveComponent(*b2);
    Step();
    const std::size_t mark = journal.size();
    EventController::RaiseEvent("Test.AFTER");
    EXPECT_EQ(Since(mark), (Journal{"S1:Test.AFTER", "S1a:Test.AFTER", "S2:Test.AFTER"}));
}

TEST_F(EventBusStartupTest, AnExceptionFromAReceiverPropagatesAndLeavesTheBusWhole) {
    EventController& bus = AttachBus();
    int starts = 0;
    b1->onStart = [&starts] {
        ++starts;
        throw std::runtime_error("start failed");
    };
    EXPECT_THROW(Step(), std::runtime_error);
    // The bus counts as started although B1 threw, so the next frame does not start S1 to B1
    // again. B1a and B2 never get their start.
    EXPECT_TRUE(bus.IsStarted());

    b1->onEvent = [](const std::string& name, const game::core::EventParam&) {
        if (name == "Test.BOOM") throw std::runtime_error("boom");
    };
    std::size_t mark = journal.size();
    EXPECT_THROW(EventController::RaiseEvent("Test.BOOM"), std::runtime_error);
    // The exception ends the pass at B1, so B1a and B2 miss this event; the ones before them have
    // already had it.
    EXPECT_EQ(Since(mark), (Journal{"S1:Test.BOOM", "S1a:Test.BOOM", "S2:Test.BOOM", "B1:Test.BOOM"}));

    // Nothing is started twice and every receiver is still there.
    mark = journal.size();
    EventController::RaiseEvent("Test.NEXT");
    Step();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Since(mark), Concat({Each("Test.NEXT"), Each("update"), Each("fixed"), Each("late")}));
}

TEST_F(EventBusStartupTest, ADestroyedBusLeavesNoInstanceBehind) {
    EventController& bus = AttachBus();
    Step();
    busNode->Destroy();
    // Instance and registry entry go at Destroy itself, before the step below frees the node.
    EXPECT_EQ(EventController::Instance(), nullptr);
    EXPECT_EQ(Controllers::Get<EventController>(), nullptr);
    Step();  // frees it
    const std::size_t mark = journal.size();
    EventController::RaiseEvent("Test.NOBODY");
    EventController::RaiseEventDelay(0, "Test.NOBODY");
    Step(2);
    // S1, S1a and S2 live outside the bus node and are still there, so an event delivered after
    // all would leave lines. The two steps give the zero delay time to run out.
    EXPECT_EQ(Since(mark), Journal{});
    (void)bus;
}

TEST_F(EventBusStartupTest, ABusAddedBeforeTheFirstFrameStaysInert) {
    EventController& first = AttachBus();
    const std::size_t mark = journal.size();
    EventController& second = Root().AddChild("SecondBus").AddComponent<EventController>();
    EXPECT_EQ(EventController::Instance(), &first);
    // Being second before the first frame is not an error: this bus does nothing, and the first
    // one carries on as if alone.
    EXPECT_FALSE(second.IsInitialised());
    Step();
    EXPECT_FALSE(second.IsStarted());
    EXPECT_EQ(Since(mark), Concat({Each("start"), Each("update"), Each("fixed"), Each("late")}));
}

TEST_F(EventBusStartupTest, TwoCandidateBusesInOneSceneFailTheCheck) {
    // Created inactive (as an instantiated template is), both buses start up
    // only when activated, and then each sees the other.
    engine::Node& scene2 = Root().AddChild("Scene");
    scene2.SetActive(false);
    scene2.AddChild("BusA").AddComponent<EventController>();
    scene2.AddChild("BusB").AddComponent<EventController>();
    try {
        // Activation starts both buses within this call, so the exception comes out of SetActive
        // and not out of a later frame.
        scene2.SetActive(true);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "More than 1 EventController on Scene");
    }
    // The failed start-up must not leave either bus behind as the current one.
    EXPECT_EQ(EventController::Instance(), nullptr);
}

TEST_F(EventBusStartupTest, ABusCreatedInactiveStartsUpWhenFirstEnabled) {
    busNode->SetActive(false);
    EventController& bus = AttachBus();
    EXPECT_EQ(EventController::Instance(), nullptr);
    // On an inactive node adding the bus does not even register controllers; all of start-up waits
    // for the activation below.
    EXPECT_TRUE(journal.empty());
    busNode->SetActive(true);
    EXPECT_EQ(EventController::Instance(), &bus);
    EXPECT_EQ(journal, Concat({Each("locate"), {"G1:group"}, Each("awake")}));
}

TEST_F(EventBusStartupTest, TheConsentGateHoldsTheArraysUntilItReports) {
    auto& gate = Root().AddChild("Consent").AddComponent<FakeConsent>();
    EventController& bus = AttachBus();

    // Registered, but waiting: inactive, no arrays, no frames.
    EXPECT_EQ(gate.asked, 1);
    EXPECT_EQ(journal, Concat({Each("locate"), {"G1:group"}}));
    // While it waits the bus switches its own node off, and with it the controllers below.
    EXPECT_FALSE(busNode->ActiveSelf());
    EXPECT_FALSE(bus.IsInitialised());
    std::size_t mark = journal.size();
    EventController::RaiseEvent("Test.EARLY");
    Step(3);
    EXPECT_EQ(Since(mark), Journal{});

    // The arrays are built from what is active when consent arrives.
    off->GetNode().SetActive(true);
    gate.Report();
    // FakeConsent keeps its callback after the first call, so this really runs it a second time.
    gate.Report();  // a second answer changes nothing
    EXPECT_TRUE(busNode->ActiveSelf());
    EXPECT_TRUE(bus.IsInitialised());
    const Journal withOff = {"S1", "S1a", "S2", "B1", "B1a", "Off", "B2"};
    // Only awake lines follow consent: registration is not repeated, so Off is awakened without
    // ever having been located.
    EXPECT_EQ(Since(mark), Each("awake", withOff));
    mark = journal.size();
    Step();
    EXPECT_EQ(Since(mark),
              Concat({Each("start", withOff), Each("update", withOff), Each("fixed", withOff), Each("late", withOff)}));
}

TEST_F(EventBusStartupTest, AConsentGateAnsweringAtOnceLetsTheBusRunAtOnce) {
    Root().AddChild("Consent").AddComponent<FakeConsent>(true);
    EventController& bus = AttachBus();
    // The answer arrives while the bus is still inside ObtainConsent, so the bus must not go on to
    // switch itself off afterwards.
    EXPECT_TRUE(busNode->ActiveSelf());
    EXPECT_TRUE(bus.IsInitialised());
    EXPECT_EQ(journal, Concat({Each("locate"), {"G1:group"}, Each("awake")}));
}

TEST_F(EventBusStartupTest, AConsentAnswerAfterTheBusIsGoneIsIgnored) {
    auto& gate = Root().AddChild("Consent").AddComponent<FakeConsent>();
    AttachBus();
    busNode->Destroy();
    Step();  // frees the bus
    const std::size_t mark = journal.size();
    // The gate sits on its own node and outlives the bus, so it still holds a callback meant for a
    // bus that has been freed. Calling it must neither touch that bus nor awake S1 and the others.
    gate.Report();
    EXPECT_EQ(Since(mark), Journal{});
    EXPECT_EQ(EventController::Instance(), nullptr);
}

}  // namespace
