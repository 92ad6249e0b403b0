/*
 * Follows an event from the static RaiseEvent through the bus to its listeners. Delivery happens
 * inside the call and in hierarchy order, so an event raised by a listener runs to its end before
 * the outer one continues. Delayed events wait in scaled game time and are not delivered once
 * their bus is destroyed. Without a bus, or before its arrays are built, an event is dropped and
 * not kept for later.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bus_test_support.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"

namespace {

using fizzwell::testing::BusFixture;
using fizzwell::testing::Journal;
using fizzwell::testing::Probe;
using game::core::EventController;
using game::core::EventList;
using game::core::EventParam;

class EventBusRaiseTest : public BusFixture {
protected:
    // Listeners L1, L2, L3 below a bus.
    EventController& BuildBus() {
        engine::Node& node = Root().AddChild("Bus");
        l1 = &AddProbe(node, "L1");
        l2 = &AddProbe(node, "L2");
        l3 = &AddProbe(node, "L3");
        // Added after the listeners, because the bus gathers its receivers once, when it starts
        // up.
        EventController& bus = node.AddComponent<EventController>();
        // Runs the first frame, so that clearing the journal removes the start-up and first update
        // lines and leaves only what a test causes.
        Step();
        journal.clear();
        return bus;
    }

    Probe* l1 = nullptr;
    Probe* l2 = nullptr;
    Probe* l3 = nullptr;
};

TEST_F(EventBusRaiseTest, RaisingWithoutABusDoesNothing) {
    AddProbe(Root(), "Lonely");
    EventController::RaiseEvent(EventList::NONE);
    EventController::RaiseEventDelay(0.1f, EventList::NONE);
    // Thirty steps are half a second, well past the 0.1 s delay. The journal stays empty even of
    // updates, since those come through a bus too.
    Step(30);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventBusRaiseTest, EventsRaisedBeforeTheArraysAreBuiltReachNobody) {
    // A controller raising while it registers: the bus exists, its arrays not yet.
    class Eager : public engine::ComponentOf<Eager>, public game::core::IController {
    public:
        void LocateController() override { EventController::RaiseEvent("Test.EARLY"); }
    };
    engine::Node& node = Root().AddChild("Bus");
    AddProbe(node, "L1");
    node.AddChild("Eager").AddComponent<Eager>();
    node.AddComponent<EventController>();
    // L1 was registered before Eager raised its event, yet there is no Test.EARLY line: being
    // registered is not enough to receive.
    EXPECT_EQ(journal, (Journal{"L1:locate", "L1:awake"}));
}

TEST_F(EventBusRaiseTest, AnInnerEventReachesEveryListenerBeforeTheOuterMovesOn) {
    BuildBus();
    // Reacts to ADD_MONEY alone, so the UPDATE_MONEY it raises, carrying 5 + 100 = 105, does not
    // set off another round when it comes back to L1.
    l1->onEvent = [](const std::string& name, const EventParam& param) {
        if (name == EventList::GamePlay::ADD_MONEY)
            EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY,
                                        EventParam(nullptr, *param.Get<std::int64_t>(0) + 100));
    };
    EventController::RaiseEvent(EventList::GamePlay::ADD_MONEY, EventParam(nullptr, std::int64_t{5}));
    EXPECT_EQ(journal, (Journal{"L1:GamePlay.ADD_MONEY", "L1:GamePlay.UPDATE_MONEY", "L2:GamePlay.UPDATE_MONEY",
                                "L3:GamePlay.UPDATE_MONEY", "L2:GamePlay.ADD_MONEY", "L3:GamePlay.ADD_MONEY"}));
    // L3 saw the inner event first but keeps its own copy of the outer one.
    EXPECT_EQ(*l3->lastParam.Get<std::int64_t>(0), 5);
}

TEST_F(EventBusRaiseTest, EachListenerGetsItsOwnCopyOfTheParameter) {
    BuildBus();
    // Probe stores the parameter before it calls onEvent, so this overwrites what L1 has stored.
    // L2 is called afterwards and would see -1 if the two shared it.
    l1->onEvent = [this](const std::string&, const EventParam&) { l1->lastParam.p0 = std::int64_t{-1}; };
    EventController::RaiseEvent("Test.COPY", EventParam(nullptr, std::int64_t{7}));
    EXPECT_EQ(*l2->lastParam.Get<std::int64_t>(0), 7);
}

TEST_F(EventBusRaiseTest, ADelayedEventArrivesAfterItsDelayInGameTime) {
    struct Case {
        float delay;
        double timeScale;
        int framesBefore;  // frames that pass without the event
    };
    // Routines started in a frame first advance in the next one, so one
    // second at 60 steps a second arrives on the 60th step.
    for (const Case c : {Case{1.0f, 1.0, 59}, Case{1.0f, 0.5, 119}, Case{0.5f, 2.0, 14}, Case{0.0f, 1.0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.delay << " s at scale " << c.timeScale);
        // A fresh bus for each case.
        ResetAll();
        for (std::size_t i = 0; i < Root().ChildCount(); ++i) Root().Child(i).Destroy();
        // Frees the nodes of the previous case; l1 to l3 point at them until BuildBus sets them
        // again.
        Step();
        BuildBus();
        clock.SetTimeScale(c.timeScale);
        Probe* sender = l3;
        EventController::RaiseEventDelay(c.delay, EventList::Sound::POUR_WATER, EventParam(sender, 0.75f));
        Step(c.framesBefore);
        // The probes are new in each case, so a parameter without a sender means that the event
        // has not arrived.
        EXPECT_EQ(l1->lastParam.HasSender(), false);
        Step();
        EXPECT_EQ(l1->lastParam.GetSender<Probe>(), sender);
        EXPECT_FLOAT_EQ(*l2->lastParam.Get<float>(0), 0.75f);
        clock.SetTimeScale(1.0);
    }
}

TEST_F(EventBusRaiseTest, ADelayedEventDiesWithItsBus) {
    EventController& bus = BuildBus();
    EventController::RaiseEventDelay(0.5f, "Test.LATER");
    bus.GetNode().Destroy();
    Step(60);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
