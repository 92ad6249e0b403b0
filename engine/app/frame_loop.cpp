/*
 * Turns a pass's elapsed time into logic steps through the pacer, once the input hook has taken
 * the events.
 */
#include "engine/app/frame_loop.h"

namespace engine {

int FrameLoop::Pass(std::span<const InputEvent> events, double elapsed) {
    for (const InputEvent& e : events)
        if (m_Hooks.input) m_Hooks.input(e);
    const int steps = m_Pacer.StepsFor(elapsed);
    // The step that returns false is counted too: stopping at the second gives 2.
    for (int i = 0; i < steps; ++i)
        if (m_Hooks.step && !m_Hooks.step()) return i + 1;
    return steps;
}

double FrameLoop::SleepAfter(double spent, bool presentWaited) const {
    const double step = m_Pacer.Step();
    // With 1/60 s steps, a waited present after 10 ms gives 0; one back after 2 ms still sleeps
    // about 14.7 ms.
    if (presentWaited && spent >= step * 0.5) return 0;
    return spent < step ? step - spent : 0;
}

}  // namespace engine
