#pragma once

#include <string>
#include <string_view>

namespace puzzle {

enum class LogLevel { Info, Warning, Error };

// Where the puzzle core's log lines go. The game routes them to the engine's
// logger; tools and tests install their own sink. Write is called from any
// thread (solver workers log), so a sink must be thread-safe.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// The one logging entry point of the puzzle core. Without an installed sink
// warnings and errors go to stderr and ordinary messages are dropped.
class Log {
public:
    static void SetSink(ILogSink* sink);
    static ILogSink* Sink();

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
};

// Replaces the placeholders {0}, {1}, ... of a message template.
std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string> args);

}  // namespace puzzle
