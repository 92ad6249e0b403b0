#pragma once

#include <chrono>
#include <string_view>

namespace engine {

// Whether the desktop asks programs to keep their animations down. The
// environment variable FIZZWELL_REDUCED_MOTION (1/0, true/false, on/off)
// decides when it is set; otherwise the desktop's animation setting as
// gsettings reports it. The desktop is asked once per process; the variable
// is read on every call.
bool DesktopAsksReducedMotion();

// Asks the desktop now: `gsettings get org.gnome.desktop.interface
// enable-animations`, started without a shell with fixed arguments and
// stopped when it has not answered in `timeout`. False when nothing says the
// animations are off (no desktop, no gsettings, no answer).
bool ProbeDesktopReducedMotion(std::chrono::milliseconds timeout);

// gsettings prints a boolean as "true" or "false" and a line end.
bool IsGsettingsFalse(std::string_view output);

}  // namespace engine
