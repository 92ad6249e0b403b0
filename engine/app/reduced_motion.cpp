/*
 * Answers whether to keep animations down, from the override variable first and a cached gsettings
 * answer after it. The sense turns round on the way: the setting tells whether animations are
 * enabled, so a printed "false" becomes true here.
 */
#include "engine/app/reduced_motion.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/desktop_query.h"
#include "engine/core/log.h"

namespace engine {

bool IsGsettingsFalse(std::string_view output) { return TrimmedText(output) == "false"; }

bool ProbeDesktopReducedMotion(std::chrono::milliseconds timeout) {
    static constexpr const char* kArgs[] = {"gsettings", "get", "org.gnome.desktop.interface", "enable-animations",
                                            nullptr};
    const std::optional<std::string> answer = RunForOutput(kArgs, timeout);
    return answer && IsGsettingsFalse(*answer);
}

bool DesktopAsksReducedMotion() {
    if (const char* value = std::getenv("FIZZWELL_REDUCED_MOTION")) {
        if (const std::optional<bool> forced = ParseOnOff(value)) return *forced;
        log::Warn("FIZZWELL_REDUCED_MOTION=\"{}\" is neither 1 nor 0; asking the desktop", value);
    }
    // Probed once, on the first call without a usable override; that call may wait about a second.
    static const bool desktop = ProbeDesktopReducedMotion(std::chrono::milliseconds(1000));
    return desktop;
}

}  // namespace engine
