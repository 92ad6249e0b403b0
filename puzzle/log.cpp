/*
 * Sends log lines to one process-wide sink and fills numbered placeholders in message templates.
 * The log calls load the sink pointer afresh for each line, so a swap takes effect from the next
 * line on. The pointer is not owned here: an installed sink must stay alive as long as a thread
 * may still write to it.
 */
#include "puzzle/log.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace puzzle {
namespace {

class StderrSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view message) override {
        if (level == LogLevel::Info) {
            return;
        }
        // A string_view need not end in a zero byte, so its length is passed along with the text.
        std::fprintf(stderr, "%s: %.*s\n", level == LogLevel::Error ? "error" : "warning",
                     static_cast<int>(message.size()), message.data());
    }
};

StderrSink g_defaultSink;
// Solver workers log too, so the sink is swapped and read atomically.
std::atomic<ILogSink*> g_sink{&g_defaultSink};

}  // namespace

// Null brings back the default sink, so Sink never returns null and the log calls need no check.
// The release store pairs with the acquire load, so a thread that sees the new pointer also sees
// the sink fully built.
void Log::SetSink(ILogSink* sink) { g_sink.store(sink != nullptr ? sink : &g_defaultSink, std::memory_order_release); }
ILogSink* Log::Sink() { return g_sink.load(std::memory_order_acquire); }

void Log::Info(std::string_view message) { Sink()->Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Sink()->Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Sink()->Write(LogLevel::Error, message); }

std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i);
            // An empty pair {} is turned down here; with no digits the index would stay 0 and pick
            // the first argument.
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t j = i + 1; j < close; ++j) {
                    if (pattern[j] < '0' || pattern[j] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                }
                // Anything else is copied as it stands: with one argument, {0} is filled while {1}
                // and {x} stay in the text. Inserted values are not scanned for placeholders.
                if (digits && index < values.size()) {
                    out += values[index];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace puzzle
