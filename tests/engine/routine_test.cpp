/*
 * Checks when coroutine routines owned by a component resume and what ends them. The scene is
 * stepped by hand at 60 frames per second, and each routine writes notes that carry the frame
 * number, so a test compares the whole log with frames worked out in advance. A routine runs up to
 * its first wait inside StartRoutine() and goes on from there during later steps. The remaining
 * tests end routines by handle, through the owner, through the node or by an exception, and check
 * that they do not run again.
 */
#include "engine/scene/routine.h"

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace {

using engine::NextFrame;
using engine::Node;
using engine::RealSeconds;
using engine::Routine;
using engine::Seconds;
using engine::Until;
using engine::testing::SceneFixture;

// A component whose routines note the frame of each step.
class Owner : public engine::ComponentOf<Owner> {
public:
    std::vector<std::string> log;
    std::function<void(Owner&)> onUpdate;

    void Note(const std::string& what) {
        const Node& n = GetNode();
        log.push_back(what + "@" + std::to_string(const_cast<Node&>(n).GetScene()->GetClock().FrameCount()));
    }
    void Update(double) override {
        // The callback is emptied before it is called, so it runs once and not on every update.
        if (onUpdate) std::exchange(onUpdate, nullptr)(*this);
    }
};

Routine Waits(Owner& o) {
    o.Note("begin");
    co_await NextFrame{};
    o.Note("frame");
    co_await Seconds{1.0};
    o.Note("game second");
    co_await RealSeconds{1.0};
    o.Note("real second");
}

struct RoutineFixture : ::testing::Test, SceneFixture {
    Node& node = scene.Root().AddChild("owner");
    Owner& owner = node.AddComponent<Owner>();
};

TEST_F(RoutineFixture, WaitsCountFramesGameTimeAndRealTime) {
    owner.StartRoutine(Waits(owner));
    // One frame for NextFrame and 60 for the game second bring the routine to frame 61.
    Step(61);
    clock.SetTimeScale(0.5);  // game time now runs at half speed; real time does not
    // The real second still takes 60 frames and ends at 121. Measured in game time at half speed
    // it would take 120 and end at 181.
    Step(70);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin@0", "frame@1", "game second@61", "real second@121"}));
}

TEST_F(RoutineFixture, GameSecondsStretchWithTheTimeScale) {
    clock.SetTimeScale(0.5);
    // The owner is passed as a parameter because the coroutine keeps its parameters, while
    // captures would die with the temporary lambda at the end of this statement.
    owner.StartRoutine([](Owner& o) -> Routine {
        co_await Seconds{1.0};
        o.Note("done");
    }(owner));
    // One game second at half speed takes two real seconds, so 120 frames.
    Step(130);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"done@120"}));
}

TEST_F(RoutineFixture, ARoutineStartedMidFrameStillWaitsWholeFrames) {
    // Started from Update (before this frame's routines advance) and from a
    // tween callback (after): both resume one second later.
    owner.onUpdate = [](Owner& o) {
        o.StartRoutine([](Owner& self) -> Routine {
            co_await Seconds{1.0};
            self.Note("from update");
        }(o));
    };
    // A tween of zero length completes during the first step, so this routine also starts in frame
    // 1 and resumes 60 frames later.
    scene.Tweens().Float(0, 1, 0, [](float) {})->OnComplete([this] {
        owner.StartRoutine([](Owner& self) -> Routine {
            co_await Seconds{1.0};
            self.Note("from tween");
        }(owner));
    });
    Step(70);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"from update@61", "from tween@61"}));
}

TEST_F(RoutineFixture, UntilAndNestedRoutinesResumeWhenDone) {
    bool open = false;
    auto child = [](Owner& o) -> Routine {
        co_await Seconds{0.5};
        o.Note("child");
    };
    owner.StartRoutine([](Owner& o, bool& flag, auto makeChild) -> Routine {
        co_await Until{[&flag] { return flag; }};
        o.Note("condition");
        co_await makeChild(o);
        o.Note("after child");
    }(owner, open, child));
    Step(10);
    // Set between frames 10 and 11, so the condition is first seen true in frame 11. The child
    // then waits 30 frames, and the parent goes on in the same frame in which the child ends.
    open = true;
    Step(40);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"condition@11", "child@41", "after child@41"}));
}

// Counts before it waits, so starting it adds one by itself and five steps later the count is 6.
Routine Forever(Owner& o, int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
    o.Note("unreachable");
}

TEST_F(RoutineFixture, StopsByHandleByOwnerOnDeactivationAndOnDestruction) {
    int a = 0, b = 0;
    auto ha = owner.StartRoutine(Forever(owner, a));
    auto hb = owner.StartRoutine(Forever(owner, b));
    Step(5);
    owner.StopRoutine(ha);
    EXPECT_FALSE(owner.IsRoutineRunning(ha));
    EXPECT_TRUE(owner.IsRoutineRunning(hb));
    Step(5);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 11);

    node.SetActive(false);
    Step(5);
    node.SetActive(true);  // routines do not come back with the node
    Step(5);
    EXPECT_EQ(b, 11);
    EXPECT_EQ(owner.RunningRoutines(), 0u);

    // Stopped right away, yet a has already gone from 6 to 7, because the start ran the body to
    // its first wait.
    owner.StartRoutine(Forever(owner, a));
    owner.StopAllRoutines();
    EXPECT_EQ(owner.RunningRoutines(), 0u);

    owner.StartRoutine(Forever(owner, a));  // runs to its first wait: a = 8
    node.Destroy();
    Step(3);  // the node is freed; the routine must not run again or leak
    EXPECT_EQ(a, 8);
}

// Deactivating does not cut off the running body: it goes on to its next wait and is not resumed
// after that.
TEST_F(RoutineFixture, ARoutineMayDeactivateItsOwnNode) {
    owner.StartRoutine([](Owner& o) -> Routine {
        co_await NextFrame{};
        o.Note("hiding");
        o.GetNode().SetActive(false);
        o.Note("still here until the next wait");
        co_await NextFrame{};
        o.Note("never");
    }(owner));
    Step(5);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"hiding@1", "still here until the next wait@1"}));
}

TEST_F(RoutineFixture, AnInactiveOwnerCannotStartAndAFailingRoutineIsStopped) {
    int ticks = 0;
    node.SetActive(false);
    EXPECT_FALSE(owner.StartRoutine(Forever(owner, ticks)));
    // Making the Routine object must not run its body, and a refused start must not either, so the
    // count stays 0.
    EXPECT_EQ(ticks, 0);
    node.SetActive(true);
    auto h = owner.StartRoutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("broken");
    }());
    // The exception is thrown in the first of these steps and must not escape from Step().
    Step(2);
    EXPECT_FALSE(owner.IsRoutineRunning(h));
}

}  // namespace
