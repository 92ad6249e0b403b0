#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace engine {

// Whether the desktop asks programs for high contrast. The environment
// variable FIZZWELL_HIGH_CONTRAST (1/0, true/false, on/off) decides when it is
// set; otherwise a GTK_THEME naming a high-contrast theme, or the desktop's
// accessibility setting as gsettings reports it. The desktop is asked once
// per process; the variable is read on every call.
bool DesktopAsksHighContrast();

// Asks the desktop now: GTK_THEME, then `gsettings get
// org.gnome.desktop.a11y.interface high-contrast`, started without a shell
// with fixed arguments and stopped when it has not answered in `timeout`.
// False when nothing says yes (no desktop, no gsettings, no answer).
bool ProbeDesktopHighContrast(std::chrono::milliseconds timeout);

// The pieces, for tests.
std::optional<bool> ParseHighContrastOverride(std::string_view value);
bool IsHighContrastThemeName(std::string_view theme);
// gsettings prints a boolean as "true" or "false" and a line end.
bool IsGsettingsTrue(std::string_view output);

}  // namespace engine
