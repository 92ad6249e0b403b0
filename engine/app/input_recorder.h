#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/input/input_system.h"

namespace engine {

// Writes the session's input as a script that replays it: the frames between
// events, then down/move/up and key lines in reference canvas units.
class InputRecorder {
public:
    // Check IsOpen(); a file that cannot be written is logged. The script
    // starts with the run's random seed, so that its replay draws the same.
    InputRecorder(const std::string& path, std::uint64_t seed);
    bool IsOpen() const { return m_Out.is_open() && m_Out.good(); }

    // Call with the frame the event is handled in (the frame about to step).
    void Record(const InputEvent& event, std::int64_t frame);
    // A comment line for the reader of the report (one line of text).
    void Note(const std::string& text);
    // Writes the frames since the last event and a closing quit.
    void Finish(std::int64_t frame);

private:
    void CatchUp(std::int64_t frame);

    std::ofstream m_Out;
    std::int64_t m_LastFrame = 0;
    bool m_Pressed = false;
};

}  // namespace engine
