#pragma once

#include "game/core/config/economy_config.h"
#include "game/core/config/game_enums.h"

namespace game::core {
struct PlayerSecret;
}

namespace meta::boosters {

// Pre-level boosters (AddTube, Clock, Step) are bought before a level and
// spent when it starts; skills (Shuffle, Freeze, Undo) are spent in play.
bool IsSkill(game::core::TypeBooster type);
// The configured entry of a booster or skill; null for None.
const game::core::Booster* Entry(const game::core::BoosterData& data, game::core::TypeBooster type);
// The index of its entry in its list (0 to 2), -1 for None.
int EntryIndex(game::core::TypeBooster type);
// The player's stock of it; null for None.
int* Stock(game::core::PlayerSecret& record, game::core::TypeBooster type);
// Takes one from the stock; false (and nothing taken) when it is empty.
bool TakeOne(game::core::PlayerSecret& record, game::core::TypeBooster type);
// Analytics names: using one and buying a pack (empty where none is sent).
const char* UseEventName(game::core::TypeBooster type);
const char* BuyEventName(game::core::TypeBooster type);

}  // namespace meta::boosters
