/*
 * Decides on high contrast from three sources in order: the override variable, GTK_THEME, then
 * gsettings. DesktopAsksHighContrast handles the first and falls back to the probe, whose result
 * it keeps for the process. An override that parses settles the matter either way, while a theme
 * can only say yes: any other theme name leaves the question to gsettings.
 */
#include "engine/app/high_contrast.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/app/desktop_query.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::optional<bool> ParseHighContrastOverride(std::string_view value) { return ParseOnOff(value); }

bool IsHighContrastThemeName(std::string_view theme) {
    // "HighContrast", "HighContrastInverse", "Adwaita:hc"...; the variant
    // after the colon names it as often as the theme does.
    const std::string t = Lower(theme);
    // ":hc" has to end the name or be followed by a dash: "Adwaita:hc-dark" counts, "Adwaita:hcx"
    // does not.
    return t.find("highcontrast") != std::string::npos || t.find("high-contrast") != std::string::npos ||
           t.ends_with(":hc") || t.find(":hc-") != std::string::npos;
}

bool IsGsettingsTrue(std::string_view output) { return TrimmedText(output) == "true"; }

bool ProbeDesktopHighContrast(std::chrono::milliseconds timeout) {
    if (const char* theme = std::getenv("GTK_THEME"); theme && IsHighContrastThemeName(theme)) return true;
    static constexpr const char* kArgs[] = {"gsettings", "get", "org.gnome.desktop.a11y.interface", "high-contrast",
                                            nullptr};
    const std::optional<std::string> answer = RunForOutput(kArgs, timeout);
    return answer && IsGsettingsTrue(*answer);
}

bool DesktopAsksHighContrast() {
    if (const char* value = std::getenv("FIZZWELL_HIGH_CONTRAST")) {
        if (const std::optional<bool> forced = ParseHighContrastOverride(value)) return *forced;
        // A variable set to an empty string lands here too, as it parses to nothing.
        log::Warn("FIZZWELL_HIGH_CONTRAST=\"{}\" is neither 1 nor 0; asking the desktop", value);
    }
    // Runs on the first call that gets past the override, which may wait about a second for it.
    // Later calls reuse the result even if the setting has changed since.
    static const bool desktop = ProbeDesktopHighContrast(std::chrono::milliseconds(1000));
    return desktop;
}

}  // namespace engine
