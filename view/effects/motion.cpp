/*
 * Reads the player record afresh on each call and keeps no copy.
 */
#include "view/effects/motion.h"

#include <algorithm>

#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"

namespace view::motion {

namespace {

const game::core::PlayerSecret& Player() { return game::core::Pool::Get<game::core::PlayerSecret>(); }

}  // namespace

bool IsReduced() { return Player().isReducedMotion; }

float PourSpeed() { return Player().PourSpeed(); }

double SlideSeconds(double seconds) {
    if (!IsReduced()) return seconds;
    // The cap takes over above 0.5 s: 0.4 gives 0.12, but 0.6 gives 0.15, not 0.18.
    return std::min(seconds * kReducedSlideShare, kReducedSlideSeconds);
}

}  // namespace view::motion
