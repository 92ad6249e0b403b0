/*
 * Adds seconds to the later of the stored end and now: with 60 seconds left, a grant of 300 ends
 * 360 seconds from now.
 */
#include "game/play/free_lives.h"

namespace game::play {

std::string ExtendFreeLives(const std::optional<std::string>& storedEnd, const core::DateTime& now, int seconds) {
    core::DateTime from = now;
    if (storedEnd && !storedEnd->empty()) {
        const std::optional<core::DateTime> end = core::DateTime::ParseIso8601(*storedEnd);
        if (end && end->SecondsSince(now) > 0) from = *end;
    }
    return from.AddSeconds(seconds).ToIso8601();
}

}  // namespace game::play
