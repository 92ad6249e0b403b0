/*
 * Follows the bus through scene changes, in which one scene's content is unloaded and the next is
 * built below the same root. The first static container survives and a later one gives way to it,
 * while a kept bus lasts only until the next scene brings its own. Each new bus registers and
 * awakes the surviving static controllers again, ahead of its own. Between two scenes there may be
 * no bus, and events raised then are lost.
 */
#include <gtest/gtest.h>

#include "bus_test_support.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/scene_loads.h"

namespace {

using fizzwell::testing::BusFixture;
using fizzwell::testing::Journal;
using fizzwell::testing::Probe;
using game::core::Controllers;
using game::core::EventController;
using game::core::IsKeptAcrossSceneLoads;
using game::core::UnloadSceneContent;

// The game's scenes as the assembly builds them: each scene's content is a
// node below the root holding a static container and a bus.
class EventBusSceneLoadTest : public BusFixture {
protected:
    struct SceneContent {
        engine::Node* content;
        // The "Controllers" node that AddStaticContainer returns, not the node that holds the
        // container.
        engine::Node* statics;
        engine::Node* busNode;
        EventController* bus;
    };

    SceneContent LoadScene(const std::string& name, bool keepBus) {
        UnloadSceneContent(Root());
        engine::Node& content = Root().AddChild(name);
        engine::Node& statics = AddStaticContainer(content, name + "Static");
        AddProbe(statics, name + "S");
        engine::Node& busNode = content.AddChild(name + "Bus");
        AddProbe(busNode, name + "B");
        // Comes last because the bus registers and awakes its controllers inside AddComponent and
        // finds only what is already there.
        EventController& bus = busNode.AddComponent<EventController>(keepBus);
        return {&content, &statics, &busNode, &bus};
    }
};

TEST_F(EventBusSceneLoadTest, ANewScenesBusReplacesTheKeptOneAndTheFirstStaticContainerSurvives) {
    const SceneContent first = LoadScene("One", true);
    Step();
    EXPECT_TRUE(IsKeptAcrossSceneLoads(*first.busNode));
    // Life tokens expire when a node is freed, so they can still be asked after the raw pointers
    // in first have become unusable.
    const std::weak_ptr<void> firstBus = first.busNode->LifeToken();
    const std::weak_ptr<void> firstStatics = first.statics->LifeToken();
    auto* firstContainer = EventController::StaticObjects();

    journal.clear();
    const SceneContent second = LoadScene("Two", false);
    // No step has run since the load, so the kept bus was freed during the load itself and not at
    // the end of a frame.
    EXPECT_TRUE(firstBus.expired());
    EXPECT_FALSE(firstStatics.expired());
    // Destroyed but not yet freed, which is why the pointer can still be read here.
    EXPECT_TRUE(second.statics->IsDestroyed());
    EXPECT_EQ(EventController::Instance(), second.bus);
    EXPECT_EQ(EventController::StaticObjects(), firstContainer);
    EXPECT_EQ(Controllers::Get<EventController>(), second.bus);
    // The kept static controllers come first; the second scene's own static
    // ones are gone with their container.
    EXPECT_EQ(journal, (Journal{"OneS:locate", "TwoB:locate", "OneS:awake", "TwoB:awake"}));

    journal.clear();
    Step();
    EventController::RaiseEvent("Test.AFTER_LOAD");
    // OneS had its start from the first bus and gets another from this one. Each phase runs
    // through both controllers before the next begins.
    EXPECT_EQ(journal, (Journal{"OneS:start", "TwoB:start", "OneS:update", "TwoB:update", "OneS:fixed", "TwoB:fixed",
                                "OneS:late", "TwoB:late", "OneS:Test.AFTER_LOAD", "TwoB:Test.AFTER_LOAD"}));
}

TEST_F(EventBusSceneLoadTest, ABusNotKeptGoesWithItsSceneAndLeavesNoInstance) {
    LoadScene("One", false);
    Step();
    UnloadSceneContent(Root());
    EXPECT_EQ(EventController::Instance(), nullptr);
    // The container outlives its scene even when the bus was not kept; the two are decided
    // separately.
    EXPECT_NE(EventController::StaticObjects(), nullptr);
    Step();
    journal.clear();
    EventController::RaiseEvent("Test.BETWEEN");
    // OneS is still alive, but without a bus nothing passes the event on to it.
    EXPECT_TRUE(journal.empty());

    const SceneContent second = LoadScene("Two", false);
    EXPECT_EQ(EventController::Instance(), second.bus);
    EXPECT_EQ(journal, (Journal{"OneS:locate", "TwoB:locate", "OneS:awake", "TwoB:awake"}));
}

TEST_F(EventBusSceneLoadTest, ASceneUnloadedBeforeItsFirstFrameLetsTheNextBusRunTheCheck) {
    LoadScene("One", false);
    // The check is pending from start-up to the first frame. This scene goes before that frame,
    // and the pending check must not leave the next bus inert.
    EXPECT_TRUE(EventController::IsCheckInstance());
    const SceneContent second = LoadScene("Two", false);
    EXPECT_EQ(EventController::Instance(), second.bus);
    EXPECT_TRUE(second.bus->IsInitialised());
}

}  // namespace
