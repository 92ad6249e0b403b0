/*
 * Puts one spdlog logger, built on first use, behind the engine's own severity scale. ToSpd
 * translates the severity on each call, and g_Min remembers the last one set so that it can be
 * read back and used when the logger is built.
 */
#include "engine/core/log.h"

#include <algorithm>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {
namespace {

spdlog::level::level_enum ToSpd(Severity s) {
    switch (s) {
        case Severity::Debug: return spdlog::level::debug;
        case Severity::Info: return spdlog::level::info;
        case Severity::Warning: return spdlog::level::warn;
        case Severity::Error: return spdlog::level::err;
        case Severity::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

Severity g_Min = Severity::Info;

spdlog::logger& Get() {
    // Logs go to stderr so that tools printing JSON on stdout stay parseable.
    static const std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("fizzwell", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // SetMinSeverity stores g_Min before it calls Get(), so a logger first built by that call
        // already starts at the requested level.
        l->set_level(ToSpd(g_Min));
        return l;
    }();
    return *logger;
}

}  // namespace

void SetMinSeverity(Severity severity) {
    g_Min = severity;
    Get().set_level(ToSpd(severity));
}

Severity MinSeverity() { return g_Min; }

bool Passes(Severity severity) { return Get().should_log(ToSpd(severity)); }

void Write(Severity severity, std::string_view message) { Get().log(ToSpd(severity), message); }

void AddSink(std::shared_ptr<spdlog::sinks::sink> sink) { Get().sinks().push_back(std::move(sink)); }

void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    auto& sinks = Get().sinks();
    // Drops every entry equal to this pointer; a sink that was not added changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

}  // namespace engine::log
