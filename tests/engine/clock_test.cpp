/*
 * Feeds the engine's clock and its frame pacer chosen numbers of seconds, so the sums can be
 * checked exactly without waiting. The clock keeps scaled game time, real time and a wall clock
 * that can be frozen; the pacer turns uneven frame times into whole fixed steps.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(Clock, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    engine::Clock clock;
    clock.Tick(0.5);
    clock.SetTimeScale(2);
    clock.Tick(0.25);
    clock.SetTimeScale(-3);  // clamped to a stop, never backwards
    clock.Tick(1.0);
    EXPECT_DOUBLE_EQ(clock.RealTime(), 1.75);
    // 0.5 * 1 + 0.25 * 2 + 1.0 * 0 = 1.0; the deltas below belong to the last tick alone.
    EXPECT_DOUBLE_EQ(clock.GameTime(), 1.0);
    EXPECT_DOUBLE_EQ(clock.Delta(), 0.0);
    EXPECT_DOUBLE_EQ(clock.UnscaledDelta(), 1.0);
    EXPECT_EQ(clock.FrameCount(), 3);
}

TEST(Clock, FrozenWallClockMovesOnlyWhenAdvanced) {
    engine::Clock clock;
    const auto start = std::chrono::sys_days{std::chrono::year{2026} / 1 / 31} + 23h;
    clock.FreezeWall(start);
    clock.Tick(5);
    EXPECT_EQ(clock.Now(), start);
    clock.AdvanceWall(2000s);
    EXPECT_EQ(clock.Now(), start + 2000s);
    clock.SetWallSource(nullptr);  // back to the system clock
    // Holds only on a machine whose date is later than start.
    EXPECT_GT(clock.Now(), start);
}

}  // namespace

#include "engine/app/frame_pacer.h"

namespace {

TEST(FramePacer, RunsWholeStepsKeepsTheRestAndDropsAStall) {
    engine::FramePacer pacer(0.01, 5);
    EXPECT_EQ(pacer.StepsFor(0.025), 2);
    EXPECT_EQ(pacer.StepsFor(0.006), 1);  // 0.005 left over + 0.006
    EXPECT_EQ(pacer.StepsFor(-1), 0);
    EXPECT_EQ(pacer.StepsFor(3.0), 5);  // a stall: capped, and the backlog is dropped
    // A kept backlog would give 5 steps again here.
    EXPECT_EQ(pacer.StepsFor(0.0101), 1);
}

TEST(Clock, LocalDateTimeReadsTheInjectedWallClock) {
    engine::Clock clock;
    clock.FreezeWall(std::chrono::system_clock::from_time_t(0) + std::chrono::hours(24 * 365));
    const std::tm local = clock.LocalDateTime();
    EXPECT_TRUE(local.tm_year == 70 || local.tm_year == 71);  // 1971-01-01 in UTC, a day either side locally
}

}  // namespace
