/*
 * Turns live input into script lines that ParseScript reads and ScriptRunner plays back. Record
 * and Finish first go through CatchUp, which writes the frames passed since the last event, so
 * timing is kept as differences. Flushing along the way means that a run which dies still leaves
 * its input up to then on disk.
 */
#include "engine/app/input_recorder.h"

#include <fmt/format.h>

#include "engine/app/script.h"
#include "engine/core/log.h"

namespace engine {

InputRecorder::InputRecorder(const std::string& path, std::uint64_t seed) : m_Out(path, std::ios::trunc) {
    if (!IsOpen()) {
        log::Error("cannot record input to {}", path);
        return;
    }
    m_Out << "# input recorded by fizzwell; replay with --script\n";
    m_Out << "seed " << seed << '\n';
}

void InputRecorder::Note(const std::string& text) {
    if (!IsOpen()) return;
    std::string line = text;
    // A line break would end the comment, and the rest of the text would be read as a command.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    m_Out << "# " << line << '\n';
    m_Out.flush();
}

void InputRecorder::CatchUp(std::int64_t frame) {
    // With the last event in frame 4 and this one in frame 10, this writes "frames 6". A second
    // event in frame 10 writes no line, so both replay in the same frame.
    if (frame > m_LastFrame) m_Out << "frames " << (frame - m_LastFrame) << '\n';
    m_LastFrame = std::max(m_LastFrame, frame);
}

void InputRecorder::Record(const InputEvent& event, std::int64_t frame) {
    if (!IsOpen()) return;
    // Moves matter only while a pointer is down.
    if (event.type == InputEvent::Type::Move && !m_Pressed) return;
    CatchUp(frame);
    switch (event.type) {
        case InputEvent::Type::Down:
            m_Pressed = true;
            m_Out << fmt::format("down {:.1f} {:.1f}\n", event.canvas.x, event.canvas.y);
            break;
        case InputEvent::Type::Move:
            m_Out << fmt::format("move {:.1f} {:.1f}\n", event.canvas.x, event.canvas.y);
            break;
        case InputEvent::Type::Up:
            m_Pressed = false;
            m_Out << fmt::format("up {:.1f} {:.1f}\n", event.canvas.x, event.canvas.y);
            break;
        case InputEvent::Type::Key:
            // The parser splits at blanks and cuts at '#', so such a name could not be read back.
            // The frames line is already out by now, which keeps later events on time.
            if (event.key.empty() || event.key.find_first_of(" \t#") != std::string::npos) return;
            m_Out << "key " << event.key << '\n';
            break;
        case InputEvent::Type::Text:
            // Encoding makes a single word of the text. Empty text is skipped because a `text`
            // line without a word is refused on replay.
            if (!event.key.empty()) m_Out << "text " << EncodeScriptText(event.key) << '\n';
            break;
    }
    m_Out.flush();
}

void InputRecorder::Finish(std::int64_t frame) {
    if (!IsOpen()) return;
    CatchUp(frame);
    m_Out << "quit\n";
    m_Out.flush();
}

}  // namespace engine
