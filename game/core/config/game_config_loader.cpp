#include "game/core/config/game_config_loader.h"

#include <filesystem>
#include <set>

#include "engine/util/color_text.h"
#include "puzzle/io/config_error.h"
#include "puzzle/io/json_fields.h"
#include "puzzle/io/level_json.h"
#include "puzzle/io/puzzle_config.h"

namespace game::core {

using nlohmann::json;
using puzzle::io::JsonFields;

namespace {

std::string Join(const std::string& path, std::string_view field) { return JsonFields::Join(path, field); }

// Bounds far beyond any real setting, so a slip such as 1e30 is refused on
// load instead of overflowing coins, counters or timers during play.
constexpr float kMaxSeconds = 24 * 3600;            // a delay or an animation time
constexpr int kMaxCount = 1'000'000;                // counts of things, level numbers
constexpr int kMaxIntCoins = 1'000'000'000;         // a price or reward held in 32 bits
constexpr long long kMaxCoins = 1'000'000'000'000;  // a price or reward held in 64 bits
constexpr float kMaxFloatCoins = 1'000'000;         // coins per level, drawn from a float range
constexpr int kMaxParNodes = 50'000'000;            // the par search's node cap (about 5 GB)
constexpr int kMaxTimerSeconds = 366 * 24 * 3600;   // countdowns of lives

engine::Color ReadColor(const JsonFields& f, const json& parent, std::string_view field, const std::string& path) {
    const std::string text = f.String(parent, field, path);
    const auto color = engine::ParseColorHex(text);
    if (!color) f.Fail(Join(path, field), "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
    return *color;
}

engine::Vec2 ReadVec2(const JsonFields& f, const json& parent, std::string_view field, const std::string& path,
                      float min, float max) {
    const json& pair = f.Array(parent, field, path);
    const std::string at = Join(path, field);
    if (pair.size() != 2) f.Fail(at, "must be a pair [x, y]");
    const engine::Vec2 value{f.FloatValue(pair[0], JsonFields::Index(at, 0), min, max),
                             f.FloatValue(pair[1], JsonFields::Index(at, 1), min, max)};
    if (value.x > value.y) f.Fail(at, "must not have x above y");
    return value;
}

float ReadSeconds(const JsonFields& f, const json& parent, std::string_view field, const std::string& path,
                  float fallback) {
    return f.FloatOr(parent, field, path, fallback, 0, kMaxSeconds);
}

int ReadNonNegative(const JsonFields& f, const json& parent, std::string_view field, const std::string& path,
                    int max = kMaxCount) {
    return f.Int(parent, field, path, 0, max);
}

std::optional<engine::Ease> ReadEase(const JsonFields& f, const json& parent, std::string_view field,
                                     const std::string& path) {
    if (!f.Has(parent, field)) return std::nullopt;
    const std::string name = f.String(parent, field, path);
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<engine::Ease>(i);
        if (engine::EaseName(ease) == name) return ease;
    }
    f.Fail(Join(path, field), "names no easing curve: \"" + name + "\"");
}

AnimationData ReadAnimation(const JsonFields& f, const json& parent, std::string_view field, const std::string& base) {
    const std::string path = Join(base, field);
    const json& v = f.ObjectField(parent, field, base);
    AnimationData a;
    a.timeTubeMoveUp = ReadSeconds(f, v, "timeTubeMoveUp", path, a.timeTubeMoveUp);
    a.timeTubeMoveToDesPos = ReadSeconds(f, v, "timeTubeMoveToDesPos", path, a.timeTubeMoveToDesPos);
    a.timeLiquidOut = ReadSeconds(f, v, "timeLiquidOut", path, a.timeLiquidOut);
    a.timeTubeReturn = ReadSeconds(f, v, "timeTubeReturn", path, a.timeTubeReturn);
    a.numSplashLiquid = f.IntOr(v, "numSplashLiquid", path, a.numSplashLiquid, 0, 1000);
    a.timeSplashIdleWater = ReadSeconds(f, v, "timeSplashIdleWater", path, a.timeSplashIdleWater);
    a.liquidInEase = ReadEase(f, v, "liquidInEase", path);
    a.moveUpEase = ReadEase(f, v, "moveUpEase", path);
    a.rotateToPourEase = ReadEase(f, v, "rotateToPourEase", path);
    a.rotatePourEase = ReadEase(f, v, "rotatePourEase", path);
    a.rotateBackEase = ReadEase(f, v, "rotateBackEase", path);
    a.moveBackEase = ReadEase(f, v, "moveBackEase", path);
    a.timeRotateBack = ReadSeconds(f, v, "timeRotateBack", path, a.timeRotateBack);
    a.timeDelayLiquidIn = ReadSeconds(f, v, "timeDelayLiquidIn", path, a.timeDelayLiquidIn);
    return a;
}

InterDelayConfig ReadInterDelay(const JsonFields& f, const json& parent, const std::string& base) {
    const std::string path = Join(base, "interDelayConfig");
    const json& v = f.ObjectField(parent, "interDelayConfig", base);
    return {ReadNonNegative(f, v, "inter30CountRequire", path), ReadNonNegative(f, v, "inter45CountRequire", path),
            ReadNonNegative(f, v, "inter60CountRequire", path), ReadNonNegative(f, v, "inter90CountRequire", path),
            ReadNonNegative(f, v, "inter120CountRequire", path)};
}

HintSkillConfig ReadHintSkills(const JsonFields& f, const json& parent, const std::string& base) {
    const std::string path = Join(base, "hintSkillConfig");
    const json& v = f.ObjectField(parent, "hintSkillConfig", base);
    HintSkillConfig config;
    const json& list = f.Array(v, "listSkill", path);
    std::set<int> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonFields::Index(Join(path, "listSkill"), i);
        HintSkillInfo info;
        const int type = f.Int(list[i], "skillType", at);
        if (!IsKnownHintSkillType(type)) f.Fail(Join(at, "skillType"), "is not a hint skill (0 to 4)");
        if (!seen.insert(type).second) f.Fail(Join(at, "skillType"), "is listed twice");
        info.skillType = static_cast<HintSkillType>(type);
        info.description = f.String(list[i], "description", at);
        info.shopIcon = f.StringOr(list[i], "shopIcon", at, "");
        info.amountInPack = ReadNonNegative(f, list[i], "amountInPack", at);
        info.gold = ReadNonNegative(f, list[i], "gold", at, kMaxIntCoins);
        config.listSkill.push_back(std::move(info));
    }
    config.offerAddTubeDescription = f.String(v, "offerAddTubeDescription", path);
    config.offerRestartDescription = f.String(v, "offerRestartDescription", path);
    return config;
}

LiveConfig ReadLives(const JsonFields& f, const json& parent, const std::string& base) {
    const std::string path = Join(base, "liveConfig");
    const json& v = f.ObjectField(parent, "liveConfig", base);
    LiveConfig c;
    c.maxLive = f.Int(v, "maxLive", path, 1, 1000);
    c.countdownTime = f.Int(v, "countdownTime", path, 1, kMaxTimerSeconds);
    c.countdownInfiniteTime = ReadNonNegative(f, v, "countdownInfiniteTime", path, kMaxTimerSeconds);
    c.goldRefill = ReadNonNegative(f, v, "goldRefill", path, kMaxIntCoins);
    c.normalColor = ReadColor(f, v, "normalColor", path);
    c.infiniteColor = ReadColor(f, v, "infiniteColor", path);
    return c;
}

StateSprite ReadStateSprite(const JsonFields& f, const json& v, const std::string& path) {
    return {f.StringOr(v, "spEnable", path, ""), f.StringOr(v, "spDisable", path, "")};
}

std::vector<Booster> ReadBoosters(const JsonFields& f, const json& parent, std::string_view field,
                                  const std::string& base, const std::vector<TypeBooster>& order) {
    const std::size_t expected = order.size();
    const json& list = f.Array(parent, field, base);
    const std::string path = Join(base, field);
    if (list.size() != expected) f.Fail(path, "must list " + std::to_string(expected) + " entries");
    std::vector<Booster> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonFields::Index(path, i);
        Booster b;
        b.name = f.Int(list[i], "name", at, 0, kMaxCount);
        // The list is read by position: each entry must be the booster its
        // place stands for.
        if (b.name != static_cast<int>(order[i]))
            f.Fail(Join(at, "name"), "must be " + std::to_string(static_cast<int>(order[i])) + " at this place");
        if (f.Has(list[i], "stateSprite"))
            b.stateSprite = ReadStateSprite(f, f.ObjectField(list[i], "stateSprite", at), Join(at, "stateSprite"));
        b.levelUnlock = ReadNonNegative(f, list[i], "levelUnlock", at);
        b.price = ReadNonNegative(f, list[i], "price", at, kMaxIntCoins);
        b.value = ReadNonNegative(f, list[i], "value", at);
        b.pack = f.Int(list[i], "pack", at, 1, kMaxCount);
        out.push_back(std::move(b));
    }
    return out;
}

ShopData ReadShop(const JsonFields& f, const json& parent, const std::string& base) {
    const std::string path = Join(base, "shopData");
    const json& v = f.ObjectField(parent, "shopData", base);
    ShopData shop;
    const std::string boosterPath = Join(path, "boosterData");
    const json& b = f.ObjectField(v, "boosterData", path);
    shop.boosterData.spLock = f.StringOr(b, "spLock", boosterPath, "");
    shop.boosterData.spLockGamePlay = f.StringOr(b, "spLockGamePlay", boosterPath, "");
    shop.boosterData.boosters = ReadBoosters(f, b, "boosters", boosterPath,
                                             {TypeBooster::AddTube, TypeBooster::Clock, TypeBooster::Step});
    shop.boosterData.skill = ReadBoosters(f, b, "skill", boosterPath,
                                          {TypeBooster::Shuffle, TypeBooster::Freeze, TypeBooster::Undo});
    if (f.Has(b, "spSkillPlay")) {
        const json& list = f.Array(b, "spSkillPlay", boosterPath);
        for (std::size_t i = 0; i < list.size(); ++i)
            shop.boosterData.spSkillPlay.push_back(
                ReadStateSprite(f, list[i], JsonFields::Index(Join(boosterPath, "spSkillPlay"), i)));
    }
    if (f.Has(v, "livesData")) {
        const std::string livesPath = Join(path, "livesData");
        const json& l = f.ObjectField(v, "livesData", path);
        LivesData& lives = shop.livesData;
        lives.maxLives = f.IntOr(l, "maxLives", livesPath, lives.maxLives, 1, 1000);
        lives.secondRestoreLives = f.FloatOr(l, "secondRestoreLives", livesPath, lives.secondRestoreLives, 0,
                                             kMaxTimerSeconds);
        lives.priceBuyFull = f.IntOr(l, "priceBuyFull", livesPath, lives.priceBuyFull, 0, kMaxIntCoins);
        if (!(lives.secondRestoreLives > 0)) f.Fail(Join(livesPath, "secondRestoreLives"), "must be above 0");
    }
    return shop;
}

DataProgressAge ReadAges(const JsonFields& f, const json& parent, const std::string& base) {
    const std::string path = Join(base, "dataAge");
    const json& list = f.Array(f.ObjectField(parent, "dataAge", base), "stageAge", path);
    DataProgressAge ages;
    int previousEnd = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonFields::Index(Join(path, "stageAge"), i);
        InfoAge age;
        age.id = f.Int(list[i], "id", at, 0, kMaxCount);
        age.levelBegin = f.Int(list[i], "levelBegin", at, 1, kMaxCount);
        age.levelEvolve = f.Int(list[i], "levelEvolve", at, 1, kMaxCount);
        age.iconAge = f.StringOr(list[i], "iconAge", at, "");
        age.iconToyAge = f.StringOr(list[i], "iconToyAge", at, "");
        const int reward = f.Int(list[i], "typeReward", at);
        if (reward != 0 && reward != 1 && reward != 2 && reward != 4)
            f.Fail(Join(at, "typeReward"), "must be 0 (Ball), 1 (Tube), 2 (Theme) or 4 (GoldPack)");
        age.typeReward = static_cast<ShopItemType>(reward);
        if (age.levelBegin != previousEnd + 1) f.Fail(Join(at, "levelBegin"), "must follow the previous stage");
        if (age.levelEvolve < age.levelBegin) f.Fail(Join(at, "levelEvolve"), "must not come before levelBegin");
        previousEnd = age.levelEvolve;
        ages.stageAge.push_back(std::move(age));
    }
    return ages;
}

ATTSetConfig ReadAtt(const JsonFields& f, const json& parent, const std::string& base) {
    const std::string path = Join(base, "attSetConfig");
    const json& list = f.Array(f.ObjectField(parent, "attSetConfig", base), "configs", path);
    ATTSetConfig set;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonFields::Index(Join(path, "configs"), i);
        ATTConfig c;
        const int type = f.Int(list[i], "type", at);
        if (type < 0 || type > 5) f.Fail(Join(at, "type"), "must be 0 to 5");
        c.type = static_cast<TypeATT>(type);
        c.condition = f.Int(list[i], "condition", at, 0, kMaxCount);
        c.isShowPopup = f.Bool(list[i], "isShowPopup", at);
        c.nativeMainContent = f.StringOr(list[i], "nativeMainContent", at, "");
        c.nativeSubContent = f.StringOr(list[i], "nativeSubContent", at, "");
        c.popupTitle = f.StringOr(list[i], "popupTitle", at, "");
        c.popupMainContent = f.StringOr(list[i], "popupMainContent", at, "");
        c.popupSubContent = f.StringOr(list[i], "popupSubContent", at, "");
        c.coolDownInMin = f.IntOr(list[i], "coolDownInMin", at, 0, 0, kMaxTimerSeconds / 60);
        set.configs.push_back(std::move(c));
    }
    return set;
}

std::string NamedFile(const JsonFields& f, const json& root, std::string_view field, const std::string& configDir) {
    const std::string name = f.String(root, field, "");
    // Names stay inside the configuration folder.
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute() || relative.filename() != relative)
        f.Fail(std::string(field), "must be a plain file name in the configuration folder, got \"" + name + "\"");
    return (std::filesystem::path(configDir) / relative).string();
}

}  // namespace

namespace {

MoveCountEntity ReadMoveCount(const json& root, const std::string& source) {
    const JsonFields f(source);
    MoveCountEntity table;
    table.localUrl = f.StringOr(root, "localUrl", "", "");
    const json& rows = f.Array(root, "listParams", "");
    std::set<int> levels;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string at = JsonFields::Index("listParams", i);
        MoveCountEntity::Param p;
        p.level = f.Int(rows[i], "level", at, 0, kMaxCount);
        p.minMove = f.Int(rows[i], "minMove", at, 0, kMaxCount);
        p.maxMove = f.Int(rows[i], "maxMove", at, 0, kMaxCount);
        p.avgMove = f.Float(rows[i], "avgMove", at, 0, kMaxCount);
        p.threshold3Star = f.Int(rows[i], "threshold3Star", at, 0, kMaxCount);
        p.threshold2Star = f.Int(rows[i], "threshold2Star", at, 0, kMaxCount);
        if (!levels.insert(p.level).second) f.Fail(Join(at, "level"), "is listed twice");
        if (!(p.avgMove > 0)) f.Fail(Join(at, "avgMove"), "must be above 0");
        table.listParams.push_back(p);
    }
    // A level number below the row count reads its own row, so each must exist.
    for (int level = 1; level < static_cast<int>(rows.size()); ++level)
        if (!levels.count(level)) f.Fail("listParams", "has no row for level " + std::to_string(level));
    return table;
}

GameConfig ReadGameConfig(const json& document, const std::string& source, const std::string& configDir);

}  // namespace

MoveCountEntity ParseMoveCount(const std::string& text, const std::string& source) {
    return ReadMoveCount(puzzle::io::ParseJsonText(text, source), source);
}

GameConfig ParseGameConfig(const std::string& text, const std::string& source, const std::string& configDir) {
    return ReadGameConfig(puzzle::io::ParseJsonText(text, source), source, configDir);
}

namespace {

GameConfig ReadGameConfig(const json& document, const std::string& source, const std::string& configDir) {
    const JsonFields f(source);
    const json& root = f.Object(document, "");
    GameConfig c;
    if (f.Has(root, "emptyConfig"))
        c.emptyConfig.configData = f.Int(f.ObjectField(root, "emptyConfig", ""), "configData", "emptyConfig",
                                         -kMaxCount, kMaxCount);
    c.listLevelTutorial = puzzle::io::LoadTutorialLevels(NamedFile(f, root, "listLevelTutorial", configDir));
    c.listLevelDesignConfig = puzzle::io::LoadLevelDesigns(NamedFile(f, root, "listLevelDesignConfig", configDir));
    {
        const std::string movePath = NamedFile(f, root, "moveConfig", configDir);
        c.moveConfig = ReadMoveCount(puzzle::io::ReadJsonFile(movePath), movePath);
    }
    c.colorData = f.String(root, "colorData", "");
    c.soundData = f.String(root, "soundData", "");
    c.gameResources = f.String(root, "gameResources", "");
    c.securitySettings = f.String(root, "securitySettings", "");
    c.animDataV1 = ReadAnimation(f, root, "animDataV1", "");
    c.animDataV2 = ReadAnimation(f, root, "animDataV2", "");
    c.animDataSplitItRight = ReadAnimation(f, root, "animDataSplitItRight", "");
    c.interDelayConfig = ReadInterDelay(f, root, "");
    c.hintSkillConfig = ReadHintSkills(f, root, "");
    c.liveConfig = ReadLives(f, root, "");
    c.dataAge = ReadAges(f, root, "");
    c.watchAdDelayDuration = ReadSeconds(f, root, "watchAdDelayDuration", "", c.watchAdDelayDuration);
    c.watchAdInShopMoneyReward = f.Int64(root, "watchAdInShopMoneyReward", "", 0, kMaxCoins);
    c.priceRandomBall = f.Int64(root, "priceRandomBall", "", 0, kMaxCoins);
    c.priceRandomTube = f.Int64(root, "priceRandomTube", "", 0, kMaxCoins);
    c.priceRandomTheme = f.Int64(root, "priceRandomTheme", "", 0, kMaxCoins);
    c.levelProgressAddValue = ReadVec2(f, root, "levelProgressAddValue", "", 0, 1);
    c.moneyEachLevelRange = ReadVec2(f, root, "moneyEachLevelRange", "", 0, kMaxFloatCoins);
    c.parRewardCoins = f.IntOr(root, "parRewardCoins", "", static_cast<int>(c.parRewardCoins), 0, kMaxIntCoins);
    c.parMaxNodes = f.IntOr(root, "parMaxNodes", "", c.parMaxNodes, 1, kMaxParNodes);
    c.attSetConfig = ReadAtt(f, root, "");
    if (f.Has(root, "flagConfig")) {
        const json& flags = f.Array(f.ObjectField(root, "flagConfig", ""), "flagSpr", "flagConfig");
        for (std::size_t i = 0; i < flags.size(); ++i) {
            if (!flags[i].is_string()) f.Fail(JsonFields::Index("flagConfig.flagSpr", i), "must be a sprite path");
            c.flagConfig.flagSpr.push_back(flags[i].get<std::string>());
        }
    }
    c.shopData = ReadShop(f, root, "");
    c.alphaMoveCheat = f.FloatOr(root, "alphaMoveCheat", "", 0, 0, 1000);
    c.alphaTimeCheat = f.FloatOr(root, "alphaTimeCheat", "", 0, 0, 1000);
    c.bonusTimeCheat = f.FloatOr(root, "bonusTimeCheat", "", 0, 0, kMaxSeconds);
    return c;
}

}  // namespace

std::string GameConfigFile(const std::string& assetsDir) {
    return (std::filesystem::path(assetsDir) / "config" / "game_config.json").string();
}

GameConfig LoadGameConfig(const std::string& assetsDir) {
    const std::string file = GameConfigFile(assetsDir);
    return ReadGameConfig(puzzle::io::ReadJsonFile(file), file, std::filesystem::path(file).parent_path().string());
}

}  // namespace game::core
