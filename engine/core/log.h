#pragma once

#include <memory>
#include <string_view>

#include <spdlog/spdlog.h>

namespace engine {

enum class Severity { Debug, Info, Warning, Error, Off };

// The engine's logger. Everything in the game logs through it; the severity
// filter decides what reaches the sinks (ordinary messages during
// development, only warnings and errors in a release run).
namespace log {

spdlog::logger& Get();
void SetMinSeverity(Severity severity);
Severity MinSeverity();
// Adds a sink next to the console one (tests capture lines with it).
void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

template <typename... Args>
void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().debug(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().info(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().warn(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().error(fmt, std::forward<Args>(args)...);
}

}  // namespace log
}  // namespace engine
