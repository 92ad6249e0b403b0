#pragma once

#include <optional>
#include <string>

#include "game/core/record/date_time.h"

namespace game::play {

// The end of the free-lives window after granting `seconds` more at `now`:
// a window still running is lengthened, an ended (or unreadable) one starts
// again from now. Written as the record stores it.
std::string ExtendFreeLives(const std::optional<std::string>& storedEnd, const core::DateTime& now, int seconds);

}  // namespace game::play
