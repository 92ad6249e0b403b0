#pragma once

#include <nlohmann/json.hpp>

#include "game/core/record/date_time.h"
#include "game/core/record/live_data.h"
#include "game/core/record/player_secret.h"
#include "game/core/record/time_count_down.h"

namespace game::core {

// The stored JSON form of the player record. Writing gives every member and
// the read-only values (levelUser, LevelName, IsFullLive, Delta, ...) under
// their member names, enumerations as numbers, date-times as ISO 8601 keeping
// their kind, absent values as null. Reading starts from the defaults, sets
// every member found, skips the read-only values and unknown keys, and throws
// (std::runtime_error) on a member of the wrong type, so a damaged record is
// refused as a whole rather than half read.
void to_json(nlohmann::json& out, const DateTime& value);
void from_json(const nlohmann::json& in, DateTime& value);
void to_json(nlohmann::json& out, const TimeCountDown& value);
void from_json(const nlohmann::json& in, TimeCountDown& value);
void to_json(nlohmann::json& out, const LiveData& value);
void from_json(const nlohmann::json& in, LiveData& value);
void to_json(nlohmann::json& out, const HintSkillData& value);
void from_json(const nlohmann::json& in, HintSkillData& value);
void to_json(nlohmann::json& out, const PlayerSecret& value);
void from_json(const nlohmann::json& in, PlayerSecret& value);

}  // namespace game::core
