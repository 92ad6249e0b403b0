#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/json.h"
#include "game/core/config/game.h"

namespace game::core::Tarn {

// Sets a switch or value of the run by its field name ("isWaterBall",
// "difficultyVersion", "tweenScaleDynamicPouring", ...) from text: true/false
// (or 1/0, on/off) for switches, numbers otherwise. Empty on success, else
// why the name or the value was refused; nothing changes then. For the
// command line and the developer menu.
std::string SetGameSwitch(Game& game, std::string_view name, std::string_view value);
std::vector<std::string> GameSwitchNames();
// What a switch holds; nothing for a name that is not one.
enum class GameSwitchKind { Bool, Int, Float };
std::optional<GameSwitchKind> KindOfGameSwitch(std::string_view name);
// Every switch and value by name, as a JSON object (the state dump's
// "switches"): the plain ones, levelSlideDirect as its number, and attConfig
// as its moment, count, pre-prompt flag and cool-down (null when unset).
engine::Json GameSwitchesJson(const Game& game);

}  // namespace game::core::Tarn
