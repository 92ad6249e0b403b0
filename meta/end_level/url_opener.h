#pragma once

#include <functional>
#include <string>

namespace meta {

// Opens a web address outside the game; answers whether it was handed on.
using UrlOpener = std::function<bool(const std::string& url)>;

// An https address with a host and nothing that a command line or a
// terminal could read as something else (white space, control characters).
bool IsSafeHttpsUrl(const std::string& url);

// The desktop opener: logs the address and hands it, as one argument, to
// xdg-open. Anything but a safe https address is refused.
bool OpenUrlOnDesktop(const std::string& url);

}  // namespace meta
