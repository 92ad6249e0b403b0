#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/log.h"

namespace fizzwell::testing {

// Collects the puzzle core's log lines for the lifetime of the object.
class CapturingLog : public puzzle::ILogSink {
public:
    CapturingLog() : m_Previous(puzzle::Log::Sink()) { puzzle::Log::SetSink(this); }
    ~CapturingLog() override { puzzle::Log::SetSink(m_Previous); }
    CapturingLog(const CapturingLog&) = delete;
    CapturingLog& operator=(const CapturingLog&) = delete;

    void Write(puzzle::LogLevel, std::string_view message) override {
        std::lock_guard lock(m_Mutex);
        lines.emplace_back(message);
    }

    // Read it once the threads that log have ended.
    std::vector<std::string> lines;

private:
    std::mutex m_Mutex;
    puzzle::ILogSink* m_Previous;
};

}  // namespace fizzwell::testing
