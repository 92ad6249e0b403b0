#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/core/config/animation_data.h"
#include "game/core/config/att_config.h"
#include "game/core/config/economy_config.h"
#include "game/core/config/inter_delay_config.h"
#include "game/core/config/move_count_entity.h"
#include "puzzle/level_data.h"
#include "puzzle/level_design.h"

namespace game::core {

namespace Tarn {
struct Game;
}

// The static configuration: prices and rewards, timings, tables, and the
// names of the assets the view layer loads itself. Loaded once at start-up
// (see game_config_loader.h) and then only read, except the six factor
// fields, which the move and time formulas overwrite on every call.
struct GameConfig {
    EmptyConfig emptyConfig;
    puzzle::LevelList listLevelTutorial;
    puzzle::LevelData levelData;                // unread
    std::string colorData = "color_data.json";  // palette file, read by the view layer
    AnimationData animDataV1;
    AnimationData animDataV2;
    AnimationData animDataSplitItRight;
    std::string soundData = "sound_data.json";          // sound set file, read by the view layer
    std::string gameResources = "game_resources.json";  // skins and themes file, read by the view layer
    InterDelayConfig interDelayConfig;
    HintSkillConfig hintSkillConfig;
    LiveConfig liveConfig;
    DataProgressAge dataAge;
    float watchAdDelayDuration = 300;
    std::int64_t watchAdInShopMoneyReward = 200;
    std::int64_t priceRandomBall = 300;
    std::int64_t priceRandomTube = 500;
    std::int64_t priceRandomTheme = 1000;
    std::vector<puzzle::LevelDesignConfig> listLevelDesignConfig;
    engine::Vec2 levelProgressAddValue{0.15f, 0.25f};
    engine::Vec2 moneyEachLevelRange{15, 30};
    // Coins a win pays for reaching the level's par.
    std::int64_t parRewardCoins = 5;
    // Positions the par search keeps at most (about 100 bytes each); a
    // level whose par is not proven within them shows none.
    int parMaxNodes = 1'000'000;
    ATTSetConfig attSetConfig;
    MoveCountEntity moveConfig;
    float alphaMove = 0;
    float alphaMoveCheat = 0;
    float timeBonus = 0;
    float alphaTime = 0;
    float alphaTimeCheat = 0;
    float bonusTimeCheat = 0;
    FlagConfig flagConfig;
    ShopData shopData;
    // The protected store's salt and pass phrases, a settings file of their own.
    std::string securitySettings = "security_settings.json";

    // The timing set the run's switches choose.
    const AnimationData& animData() const;
    // The difficulty table of the run's difficulty version; null only for a
    // configuration without tables.
    const puzzle::LevelDesignConfig* LevelDesignConfig() const;

    // Move limit and countdown (whole seconds) of level number `level`.
    int GetLevelMoveByLevel(int level);
    int GetTimeMoveByLevel(int level);

    // The same formulas against explicit switches (the members above read
    // the run's shared switches).
    const AnimationData& AnimDataFor(const Tarn::Game& game) const;
    int GetTimeMoveByLevel(int level, const Tarn::Game& game);

    // The level numbers that get solver-made levels under difficulty version 7.
    static const std::vector<int>& listLevelInvalid5Tube();

private:
    int BaseMoves(int level) const;
};

}  // namespace game::core
