/*
 * Steps the confetti and spinner effects frame by frame and checks the state they leave in the
 * scene. Confetti keeps its particle systems in a free list and a running list: a spawn takes a
 * free one, and a finished or stopped one goes back. Each test builds its own scene, so frame
 * counts start from zero.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "tests/engine/scene_fixture.h"
#include "view/effects/auto_rotate.h"
#include "view/effects/confetti.h"

namespace {

// Call it before adding the effect component, which has its systems listed as soon as AddComponent
// returns. The emitters are made idle, so one that plays later was started by the effect.
engine::Node& WithSystems(engine::Node& parent, int count) {
    engine::Node& holder = parent.AddChild("Confetti");
    for (int i = 0; i < count; ++i)
        holder.AddChild("System" + std::to_string(i)).AddComponent<engine::ParticleEmitter>().emitting = false;
    return holder;
}

TEST(Confetti, SpawnsEveryDelayAndSkipsWhenEverySystemStillPlays) {
    engine::testing::SceneFixture f;
    engine::Node& holder = WithSystems(f.scene.Root(), 3);
    auto& rain = holder.AddComponent<view::Confetti>();
    ASSERT_EQ(rain.confettiList.size(), 3u);
    rain.StartEffect();
    EXPECT_EQ(rain.confettiListRunning.size(), 1u) << "the first spawn has no delay";
    f.Step(13);  // just past 0.2 s
    EXPECT_EQ(rain.confettiListRunning.size(), 2u);
    f.Step(60);  // every system taken; later spawns are skipped
    EXPECT_EQ(rain.confettiListRunning.size(), 3u);
    EXPECT_TRUE(rain.confettiList.empty());
    f.Step(150);  // past the first one's three seconds: it is back and taken again
    // Whether the returned system has been taken again depends on the exact frame, so the check is
    // on the sum: three systems, each in one list or the other.
    EXPECT_EQ(rain.confettiListRunning.size() + rain.confettiList.size(), 3u);
    EXPECT_TRUE(rain.isShowingConfetti);

    rain.StopEffect(true);
    EXPECT_FALSE(rain.isShowingConfetti);
    EXPECT_TRUE(rain.confettiListRunning.empty());
    for (auto* system : rain.confettiList) EXPECT_FALSE(system->GetNode().ActiveSelf());
    f.Step(60);
    EXPECT_TRUE(rain.confettiListRunning.empty()) << "no spawn after a stop";
}

TEST(Confetti, ADirectedBurstPlaysOneSystemAtThePlace) {
    engine::testing::SceneFixture f;
    engine::Node& holder = WithSystems(f.scene.Root(), 4);
    auto& burst = holder.AddComponent<view::ConfettiDirection>();
    burst.StartEffect({120, -300});
    int shown = 0;
    for (auto* system : burst.confettiList) {
        if (!system->GetNode().ActiveSelf()) continue;
        ++shown;
        EXPECT_FLOAT_EQ(system->GetNode().transform.anchoredPosition.x, 120);
        EXPECT_FALSE(system->Particles().empty());
    }
    EXPECT_EQ(shown, 1);
}

TEST(AutoRotate, TurnsClockwiseByItsSpeedInRealTime) {
    engine::testing::SceneFixture f;
    engine::Node& spinner = f.scene.Root().AddChild("Spinner");
    spinner.AddComponent<view::AutoRotate>();
    f.clock.SetTimeScale(0);  // game time stopped: the turn follows real time
    f.Step(60);
    // A turn of 100 degrees over 60 frames is about 1.67 a frame, so the tolerance of 4 leaves
    // some two frames of slack.
    EXPECT_NEAR(spinner.transform.rotation, 100, 4);
    spinner.SetActive(false);
    f.Step(60);
    spinner.SetActive(true);
    EXPECT_NEAR(spinner.transform.rotation, 100, 4) << "no turning while disabled";
}

}  // namespace
