#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include <fmt/format.h>

// The logger behind this header is header-only spdlog (no shared library to
// bind at start-up); its heavy headers stay in log.cpp and in the few files
// that make sinks, so every other file only pays for fmt's formatting.
namespace spdlog::sinks {
class sink;
}  // namespace spdlog::sinks

namespace engine {

enum class Severity { Debug, Info, Warning, Error, Off };

// The engine's logger. Everything in the game logs through it; the severity
// filter decides what reaches the sinks (ordinary messages during
// development, only warnings and errors in a release run).
namespace log {

void SetMinSeverity(Severity severity);
Severity MinSeverity();
// Whether a line of this severity passes the filter (checked before formatting).
bool Passes(Severity severity);
void Write(Severity severity, std::string_view message);
// Adds a sink next to the console one (tests capture lines with it).
void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

template <typename... Args>
void Log(Severity severity, fmt::format_string<Args...> format, Args&&... args) {
    if (Passes(severity)) Write(severity, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <typename... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Log(Severity::Debug, format, std::forward<Args>(args)...);
}
template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Log(Severity::Info, format, std::forward<Args>(args)...);
}
template <typename... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
    Log(Severity::Warning, format, std::forward<Args>(args)...);
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Log(Severity::Error, format, std::forward<Args>(args)...);
}

}  // namespace log
}  // namespace engine
