#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Asking the desktop how the player set it up (contrast, animations):
// small programs run without a shell, with fixed arguments, and stopped when
// they do not answer in time.
namespace engine {

// The program's standard output, or nothing when it could not be started,
// failed, or did not finish in `timeout` (it is killed then). argv ends with
// a null; argv[0] is looked up on PATH.
std::optional<std::string> RunForOutput(const char* const* argv, std::chrono::milliseconds timeout);

// "1", "true", "on", "yes" and their opposites, any case, blanks around;
// nothing for anything else.
std::optional<bool> ParseOnOff(std::string_view value);

// The text without blanks and line ends around it.
std::string_view TrimmedText(std::string_view text);

}  // namespace engine
