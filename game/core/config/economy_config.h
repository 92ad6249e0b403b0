#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/core/config/game_enums.h"

namespace game::core {

// Sprites are named by their path under the assets folder; the view layer
// loads them.
using SpriteRef = std::string;

struct HintSkillInfo {
    HintSkillType skillType = HintSkillType::Setting;
    std::string description;
    SpriteRef shopIcon;
    int amountInPack = 0;
    int gold = 0;  // coins for one use

    int PackGold() const { return amountInPack * gold; }
};

struct HintSkillConfig {
    std::vector<HintSkillInfo> listSkill;
    std::string offerAddTubeDescription;
    std::string offerRestartDescription;

    const HintSkillInfo* GetSkillInfo(HintSkillType type) const;
    // 0 for a skill that is not configured.
    int GetGold(HintSkillType type) const;
};

// The live bar's settings.
struct LiveConfig {
    int maxLive = 10;
    int countdownTime = 1200;          // seconds per regenerated life
    int countdownInfiniteTime = 3600;  // seconds an infinite period lasts
    int goldRefill = 200;
    engine::Color normalColor;
    engine::Color infiniteColor{1, 0.835f, 0.29f, 1};
};

struct StateSprite {
    SpriteRef spEnable;
    SpriteRef spDisable;
};

struct Booster {
    int name = 0;
    StateSprite stateSprite;
    int levelUnlock = 0;
    int price = 0;
    int value = 0;
    int pack = 1;
};

struct BoosterData {
    SpriteRef spLock;
    SpriteRef spLockGamePlay;
    std::vector<Booster> boosters;  // AddTube, Clock, Step
    std::vector<Booster> skill;     // Shuffle, Freeze, Undo
    std::vector<StateSprite> spSkillPlay;
};

// The classic lives stock.
struct LivesData {
    int maxLives = 5;
    float secondRestoreLives = 900;
    int priceBuyFull = 100;
};

struct ShopData {
    BoosterData boosterData;
    LivesData livesData;
};

// One stage of the age progress after levels.
struct InfoAge {
    int id = 0;
    int levelBegin = 0;
    int levelEvolve = 0;
    SpriteRef iconAge;
    SpriteRef iconToyAge;
    ShopItemType typeReward = ShopItemType::GoldPack;
};

struct DataProgressAge {
    std::vector<InfoAge> stageAge;
};

// Country flags of the leaderboard, each named by its upper-case code.
struct FlagConfig {
    std::vector<SpriteRef> flagSpr;
};

struct EmptyConfig {
    int configData = 0;
};

}  // namespace game::core
