/*
 * Captures log lines in a string through an extra sink and checks that the severity filter drops
 * lower ones and that a change applies to the next line.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

#include <gtest/gtest.h>

namespace {

TEST(Log, TheSeverityFilterDropsLinesBelowIt) {
    std::ostringstream out;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
    // Level and message only: a timestamp would make the exact comparison below impossible.
    sink->set_pattern("%l %v");
    engine::log::AddSink(sink);
    const auto before = engine::log::MinSeverity();

    engine::log::SetMinSeverity(engine::Severity::Warning);
    engine::log::Info("ordinary {}", 1);
    engine::log::Warn("careful {}", 2);
    engine::log::Error("broken {}", 3);
    engine::log::SetMinSeverity(engine::Severity::Debug);
    engine::log::Debug("detail {}", 4);

    // The threshold and the sinks are shared by the whole process, so both are put back; the sink
    // also writes to a local stream.
    engine::log::SetMinSeverity(before);
    engine::log::RemoveSink(sink);
    EXPECT_EQ(out.str(), "warning careful 2\nerror broken 3\ndebug detail 4\n");
}

}  // namespace
