/*
 * Adds up real and scaled time step by step, and reads the date from a replaceable source. With a
 * scale of 2, Tick(0.1) adds 0.1 to real time and 0.2 to game time.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace engine {

Clock::Clock() : m_Wall([] { return std::chrono::system_clock::now(); }) {}

void Clock::Tick(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    m_UnscaledDelta = realSeconds;
    m_Delta = realSeconds * m_TimeScale;
    m_RealTime += realSeconds;
    m_GameTime += m_Delta;
    ++m_FrameCount;
}

std::tm Clock::LocalDateTime() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

void Clock::SetTimeScale(double scale) { m_TimeScale = std::max(0.0, scale); }

void Clock::SetWallSource(WallSource source) {
    m_Wall = source ? std::move(source) : [] { return std::chrono::system_clock::now(); };
}

void Clock::FreezeWall(WallTime at) {
    m_Frozen = at;
    m_Wall = [this] { return m_Frozen; };
}

// Only the source set by FreezeWall reads m_Frozen, so under another source this does not change
// Now().
void Clock::AdvanceWall(std::chrono::seconds by) { m_Frozen += by; }

}  // namespace engine
