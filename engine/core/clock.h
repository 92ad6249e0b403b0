#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>

namespace engine {

// The one source of time for everything above the frame loop. The frame loop
// calls Tick once per logic step; tests call it directly, so a level, a
// one-second countdown or a long absence can be run without waiting.
class Clock {
public:
    using WallTime = std::chrono::system_clock::time_point;
    using WallSource = std::function<WallTime()>;

    // Reads the system clock for the local date-time.
    Clock();

    // Advances by one step of real (unscaled) seconds. Game time advances by
    // the same step multiplied by the time scale.
    void Tick(double realSeconds);

    double Delta() const { return m_Delta; }
    double UnscaledDelta() const { return m_UnscaledDelta; }
    double GameTime() const { return m_GameTime; }
    double RealTime() const { return m_RealTime; }
    std::int64_t FrameCount() const { return m_FrameCount; }

    double TimeScale() const { return m_TimeScale; }
    // Negative scales are clamped to zero: time never runs backwards.
    void SetTimeScale(double scale);

    // The device's wall-clock date-time; tests replace the source.
    WallTime Now() const { return m_Wall(); }
    // Now() as the device's local calendar date and time of day.
    std::tm LocalDateTime() const;
    void SetWallSource(WallSource source);
    // Pins the wall clock to a fixed instant (tests), moved with AdvanceWall.
    void FreezeWall(WallTime at);
    void AdvanceWall(std::chrono::seconds by);

private:
    double m_Delta = 0;
    double m_UnscaledDelta = 0;
    double m_GameTime = 0;
    double m_RealTime = 0;
    double m_TimeScale = 1;
    std::int64_t m_FrameCount = 0;
    WallSource m_Wall;
    WallTime m_Frozen{};
};

}  // namespace engine
