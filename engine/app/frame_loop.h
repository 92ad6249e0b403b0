#pragma once

#include <functional>
#include <span>

#include "engine/app/frame_pacer.h"
#include "engine/input/input_system.h"

namespace engine {

// One pass of the windowed loop at a time. Every event polled since the
// last pass goes to the input system before this pass's logic steps,
// however many steps the pass runs, none included: at high frame rates
// most passes are shorter than a step and must not lose what was pressed.
class FrameLoop {
public:
    struct Hooks {
        std::function<void(const InputEvent&)> input;
        // One fixed logic step; false ends the pass (quit, a script error).
        std::function<bool()> step;
    };
    explicit FrameLoop(Hooks hooks, FramePacer pacer = FramePacer{}) : m_Hooks(std::move(hooks)), m_Pacer(pacer) {}

    // Hands over the events, then runs the steps the real time since the
    // last pass calls for. Returns how many ran.
    int Pass(std::span<const InputEvent> events, double elapsed);
    // After a pause, time away is not caught up.
    void Reset() { m_Pacer.Reset(); }
    double Step() const { return m_Pacer.Step(); }

    // How long to sleep after a pass that took `spent` seconds, so that the
    // loop draws no faster than the logic runs. A present that waited for
    // the display has paced the pass already, unless it came back too soon
    // to have waited at all.
    double SleepAfter(double spent, bool presentWaited) const;

private:
    Hooks m_Hooks;
    FramePacer m_Pacer;
};

}  // namespace engine
