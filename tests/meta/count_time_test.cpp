// The time-mode clock on its own node: the freeze's hold and its ice.
#include "meta/boosters/count_time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/node.h"
#include "tests/engine/scene_fixture.h"

namespace {

struct Clock : engine::testing::SceneFixture {
    meta::CountTime* clock = nullptr;
    engine::Image* ice = nullptr;
    engine::Text* text = nullptr;
    int lost = 0;
    Clock() {
        engine::Node& node = scene.Root().AddChild("CountModeTime");
        text = &node.AddChild("TxtTime").AddComponent<engine::Text>("", 40, engine::Color{1, 1, 1, 1});
        ice = &node.AddChild("ImgIceBox").AddComponent<engine::Image>(engine::Color{1, 1, 1, 0});
        clock = &node.AddComponent<meta::CountTime>();
        clock->txtTime = text;
        clock->imgIceBox = ice;
        clock->hooks.isPlaying = [] { return true; };
        clock->hooks.timeUp = [this] { ++lost; };
    }
    void Seconds(double s) { Step(static_cast<int>(std::lround(s * 60))); }
};

// Every freeze fades its ice out again, the shortest included (a freeze of
// a second or less used to leave the clock iced for the rest of the level).
TEST(LevelClockFreeze, TheIceFadesOutAfterEveryFreezeTheShortestIncluded) {
    for (const float seconds : {0.5f, 1.0f, 2.0f, 10.0f}) {
        Clock c;
        c.clock->InitTime(60).StartDownTime();
        c.Seconds(1.05);
        c.clock->FreezeTime(seconds);
        c.Seconds(0.6);
        EXPECT_GT(c.ice->color.a, 0.9f) << seconds << " s: iced";
        c.Seconds(seconds + 2);
        EXPECT_LT(c.ice->color.a, 0.05f) << seconds << " s: thawed";
    }
}

TEST(LevelClockFreeze, ATenSecondFreezeHoldsTheShownTimeForTenSteps) {
    Clock c;
    c.clock->InitTime(60).StartDownTime();
    c.Seconds(2.05);
    const std::string held = c.text->text;
    c.clock->FreezeTime(10);
    for (int step = 1; step <= 10; ++step) {
        c.Seconds(1);
        EXPECT_EQ(c.text->text, held) << "step " << step;
    }
    c.Seconds(1);
    EXPECT_EQ(c.text->text, meta::CountTime::Format(59 - 2 + 1));
}

TEST(LevelClock, UnderTenSecondsPulsesAndAtZeroTheLevelIsLost) {
    Clock c;
    c.clock->InitTime(12).StartDownTime();
    c.Seconds(3.05);
    EXPECT_EQ(c.lost, 0);
    c.Seconds(2.1);  // inside the last ten seconds
    EXPECT_FALSE(c.text->color == (engine::Color{1, 1, 1, 1})) << "the warning tween runs";
    c.Seconds(10);
    EXPECT_EQ(c.lost, 1);
    EXPECT_FALSE(c.clock->IsRunning());
}

}  // namespace
