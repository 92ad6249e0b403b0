/*
 * Lets a test assert on what the engine logged, by attaching a sink that writes into a string and
 * searching that string. The capture has to be created before the call under test.
 */
#pragma once

#include <spdlog/sinks/ostream_sink.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/core/log.h"

namespace fizzwell::testing {

// Collects the engine log's lines ("<level> <message>") while it lives, with
// the filter opened to every severity.
class EngineLogCapture {
public:
    EngineLogCapture()
        : m_Sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(m_Out)), m_Before(engine::log::MinSeverity()) {
        // Level name, then message: tests search for texts such as "error add null controller".
        m_Sink->set_pattern("%l %v");
        engine::log::AddSink(m_Sink);
        engine::log::SetMinSeverity(engine::Severity::Debug);
    }
    ~EngineLogCapture() {
        engine::log::SetMinSeverity(m_Before);
        engine::log::RemoveSink(m_Sink);
    }
    // A copy would detach the sink and reset the filter a second time.
    EngineLogCapture(const EngineLogCapture&) = delete;
    EngineLogCapture& operator=(const EngineLogCapture&) = delete;

    std::string Text() {
        m_Sink->flush();
        return m_Out.str();
    }
    bool Contains(const std::string& piece) { return Text().find(piece) != std::string::npos; }

private:
    // Declared before the sink, which writes into it, so it is built first and destroyed last.
    std::ostringstream m_Out;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> m_Sink;
    engine::Severity m_Before;
};

}  // namespace fizzwell::testing
