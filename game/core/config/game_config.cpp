/*
 * Answers what play asks of the loaded configuration: which timing set applies, how many moves or
 * seconds a level allows, and which skill or ATT entry fits. The move limit and the countdown both
 * start from BaseMoves, which looks the level up in the lazily built move table, and then scale
 * that base. A cheat value above 0 replaces the built-in factor in these formulas.
 */
#include "game/core/config/game_config.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/core/config/game.h"
#include "game/core/registry/pool.h"

namespace game::core {

namespace {

// Halves go to the even neighbour, in single precision.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// From level 10 multiples of 3 get the larger factor, from level 100 even levels do: 12 gives
// 0.30, 13 gives 0.15 and 100 gives 0.30.
float MoveFactor(int level) {
    if (level < 5) return 0;
    if (level < 10) return 0.15f;
    if (level < 100) return level % 3 == 0 ? 0.30f : 0.15f;
    return level % 2 == 0 ? 0.30f : 0.15f;
}

// Only timer version 3 takes the longer set: level 30 gives 1.2 there and 0.2 under other
// versions.
float TimeFactor(int level, int timerVersion) {
    const bool longer = timerVersion == 3;
    const int r = level % 3;
    if (level < 5) return 0;
    if (level < 10) return longer ? 1.0f : 0.5f;
    if (level < 30) return longer ? (r == 0 ? 1.0f : 1.2f) : (r == 0 ? 0.3f : 0.4f);
    if (level < 100) return longer ? (r == 0 ? 1.2f : 1.4f) : (r == 0 ? 0.2f : 0.4f);
    return longer ? (r == 0 ? 1.4f : 1.6f) : (level % 2 == 0 ? 0.2f : 0.4f);
}

}  // namespace

// The split switch wins over the version, and a version other than 2 means the first set.
const AnimationData& GameConfig::AnimDataFor(const Tarn::Game& game) const {
    if (game.isSplitItRight) return animDataSplitItRight;
    if (game.animDataVersion == 2) return animDataV2;
    return animDataV1;
}

const AnimationData& GameConfig::animData() const { return AnimDataFor(Pool::Get<Tarn::Game>()); }

const puzzle::LevelDesignConfig* GameConfig::LevelDesignConfig() const {
    return puzzle::SelectLevelDesign(listLevelDesignConfig, Pool::Get<Tarn::Game>().difficultyVersion);
}

// Rounds before the caller applies its factor: an average of 20.5 becomes 20, and 30 percent more
// gives 26, where rounding once at the end would give 27.
int GameConfig::BaseMoves(int level) const {
    constexpr int kBaseWithoutRow = 77;
    if (level < 0 || static_cast<std::size_t>(level) >= moveConfig.listParams.size()) return kBaseWithoutRow;
    const auto& rows = moveConfig.DictionaryMoveCount();
    const auto row = rows.find(level);
    if (row == rows.end()) {
        // The loader refuses such tables; a table edited in memory degrades.
        engine::log::Error("move table has no row for level {}", level);
        return kBaseWithoutRow;
    }
    return RoundHalfEven(row->second.avgMove);
}

int GameConfig::GetLevelMoveByLevel(int level) {
    alphaMove = alphaMoveCheat;
    if (!(alphaMove > 0)) alphaMove = MoveFactor(level);
    return RoundHalfEven(static_cast<float>(BaseMoves(level)) * (1 + alphaMove));
}

int GameConfig::GetTimeMoveByLevel(int level) { return GetTimeMoveByLevel(level, Pool::Get<Tarn::Game>()); }

int GameConfig::GetTimeMoveByLevel(int level, const Tarn::Game& game) {
    const float pour = AnimDataFor(game).PourDuration();
    timeBonus = bonusTimeCheat;
    alphaTime = alphaTimeCheat;
    if (!(alphaTime > 0)) alphaTime = TimeFactor(level, game.timerVersion);
    if (!(timeBonus > 0)) timeBonus = 0.3f;
    // At 1 second a pour with both factors 0.3, 30 base moves give 48 seconds; 20 give 32, which
    // the minimum raises to 40.
    const float seconds = (static_cast<float>(BaseMoves(level)) * pour) * (alphaTime + 1 + timeBonus);
    constexpr int kShortestCountdown = 40;
    return std::max(kShortestCountdown, RoundHalfEven(seconds));
}

const std::vector<int>& GameConfig::listLevelInvalid5Tube() { return puzzle::ListLevelInvalid5Tube(); }

const std::map<int, MoveCountEntity::Param>& MoveCountEntity::DictionaryMoveCount() const {
    // Built on the first lookup and not refreshed here, so later edits to listParams stay out of
    // the map. For a repeated level, emplace keeps the first row.
    if (!m_Built) {
        for (const Param& row : listParams) m_DictionaryMoveCount.emplace(row.level, row);
        m_Built = true;
    }
    return m_DictionaryMoveCount;
}

const HintSkillInfo* HintSkillConfig::GetSkillInfo(HintSkillType type) const {
    const auto it = std::find_if(listSkill.begin(), listSkill.end(),
                                 [type](const HintSkillInfo& info) { return info.skillType == type; });
    return it == listSkill.end() ? nullptr : &*it;
}

int HintSkillConfig::GetGold(HintSkillType type) const {
    const HintSkillInfo* info = GetSkillInfo(type);
    return info ? info->gold : 0;
}

const ATTConfig* ATTSetConfig::GetConfig(int index) const {
    if (configs.empty()) return nullptr;
    const int count = static_cast<int>(configs.size());
    // The remainder of a negative index is negative, hence the added count: with 3 entries, -1
    // picks entry 2 and 4 picks entry 1.
    return &configs[static_cast<std::size_t>(((index % count) + count) % count)];
}

// The ranges mirror the values of ThemeType and must grow with them.
bool IsKnownThemeType(int value) {
    return value == 0 || (value >= 10 && value <= 12) || (value >= 100 && value <= 115);
}

bool IsKnownHintSkillType(int value) { return value >= 0 && value <= 4; }

}  // namespace game::core
