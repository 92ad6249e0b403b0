/*
 * Builds a LivesStock over the pooled player record with the limits read at each call, so changed
 * settings apply from the next call, and reads the clock.
 */
#include "meta/lives/lives_settings.h"

#include "game/core/config/game.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"

namespace meta::lives {

LivesStock CurrentStock() {
    const auto& game = game::core::Pool::Get<game::core::Tarn::Game>();
    return LivesStock(game::core::Pool::Get<game::core::PlayerSecret>(), game.maxLives, game.secondRestoreLives);
}

game::core::DateTime Now() { return game::core::DateTime::Now(); }

}  // namespace meta::lives
