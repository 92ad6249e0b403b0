/*
 * Turns the JSON configuration and the three tables it names into a GameConfig. The public
 * functions obtain a parsed document and pass it to ReadGameConfig, which calls one reader per
 * section. These readers share a JsonFields object that knows the source name, and they pass the
 * path of the current field down, so an error can say exactly where it arose. A section or setting
 * that is absent mostly keeps the default of its struct, while a bad value ends the load with an
 * exception, so the caller gets a whole configuration or none.
 */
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
// Stays under the 32-bit limit of 2,147,483,647, so a single price fits an int. Doubling it still
// fits, but three times the bound does not.
constexpr int kMaxIntCoins = 1'000'000'000;         // a price or reward held in 32 bits
constexpr long long kMaxCoins = 1'000'000'000'000;  // a price or reward held in 64 bits
// A float holds whole numbers exactly up to 16,777,216, so coin amounts within this bound lose
// nothing.
constexpr float kMaxFloatCoins = 1'000'000;         // coins per level, drawn from a float range
constexpr int kMaxParNodes = 50'000'000;            // the par search's node cap (about 5 GB)
// This is 31,622,400 seconds, which fits an int.
constexpr int kMaxTimerSeconds = 366 * 24 * 3600;   // countdowns of lives

// Fail throws, so the colour is dereferenced only when the text was parsed.
engine::Color ReadColor(const JsonFields& f, const json& parent, std::string_view field, const std::string& path) {
    const std::string text = f.String(parent, field, path);
    const auto color = engine::ParseColorHex(text);
    if (!color) f.Fail(Join(path, field), "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
    return *color;
}

// This overload leaves value alone when the field is absent, so the caller's default stands. The
// ReadVec2 pair is split the same way: one overload returns the value, the other updates it if
// present.
void ReadColor(const JsonFields& f, const json& parent, std::string_view field, const std::string& path,
               engine::Color& value) {
    if (f.Present(parent, field, path)) value = ReadColor(f, parent, field, path);
}

// Reads a range written as a pair: x is the lower end and y the upper, each within min and max.
// Equal ends pass, so [15, 30] and [20, 20] are accepted and [30, 15] is refused.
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

void ReadVec2(const JsonFields& f, const json& parent, std::string_view field, const std::string& path, float min,
              float max, engine::Vec2& value) {
    if (f.Present(parent, field, path)) value = ReadVec2(f, parent, field, path, min, max);
}

// Gives each delay the same limits, 0 to one day, and leaves the default in value when the field
// is missing.
void ReadSeconds(const JsonFields& f, const json& parent, std::string_view field, const std::string& path,
                 float& value) {
    f.Read(parent, field, path, value, 0, kMaxSeconds);
}

void ReadNonNegative(const JsonFields& f, const json& parent, std::string_view field, const std::string& path,
                     int& value, int max = kMaxCount) {
    f.Read(parent, field, path, value, 0, max);
}

// An empty result means the file names no curve, which differs from naming an unknown one: that
// fails the load.
std::optional<engine::Ease> ReadEase(const JsonFields& f, const json& parent, std::string_view field,
                                     const std::string& path) {
    if (!f.Has(parent, field)) return std::nullopt;  // optional: the curve of the code
    const std::string name = f.String(parent, field, path);
    // Finds the curve by comparing names, so the Ease values must run from 0 to kEaseCount - 1
    // without gaps. The match is exact, including upper and lower case.
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<engine::Ease>(i);
        if (engine::EaseName(ease) == name) return ease;
    }
    f.Fail(Join(path, field), "names no easing curve: \"" + name + "\"");
}

// Starts from the struct's own defaults, so a file may give just the timings it wants to change.
// If the whole object is missing, the defaults come back untouched.
AnimationData ReadAnimation(const JsonFields& f, const json& parent, std::string_view field, const std::string& base) {
    const std::string path = Join(base, field);
    AnimationData a;
    if (!f.Present(parent, field, base)) return a;
    const json& v = f.ObjectField(parent, field, base);
    ReadSeconds(f, v, "timeTubeMoveUp", path, a.timeTubeMoveUp);
    ReadSeconds(f, v, "timeTubeMoveToDesPos", path, a.timeTubeMoveToDesPos);
    ReadSeconds(f, v, "timeLiquidOut", path, a.timeLiquidOut);
    ReadSeconds(f, v, "timeTubeReturn", path, a.timeTubeReturn);
    // This is a count and not a time, so it has its own limit of 1000 in place of ReadSeconds.
    f.Read(v, "numSplashLiquid", path, a.numSplashLiquid, 0, 1000);
    ReadSeconds(f, v, "timeSplashIdleWater", path, a.timeSplashIdleWater);
    a.liquidInEase = ReadEase(f, v, "liquidInEase", path);
    a.moveUpEase = ReadEase(f, v, "moveUpEase", path);
    a.rotateToPourEase = ReadEase(f, v, "rotateToPourEase", path);
    a.rotatePourEase = ReadEase(f, v, "rotatePourEase", path);
    a.rotateBackEase = ReadEase(f, v, "rotateBackEase", path);
    a.moveBackEase = ReadEase(f, v, "moveBackEase", path);
    // Optional: only the split timing set has them.
    a.timeRotateBack = f.FloatOr(v, "timeRotateBack", path, a.timeRotateBack, 0, kMaxSeconds);
    a.timeDelayLiquidIn = f.FloatOr(v, "timeDelayLiquidIn", path, a.timeDelayLiquidIn, 0, kMaxSeconds);
    return a;
}

// The five thresholds are checked one by one and not against each other, so their relative order
// is up to the file.
InterDelayConfig ReadInterDelay(const JsonFields& f, const json& parent, const std::string& base) {
    const std::string path = Join(base, "interDelayConfig");
    InterDelayConfig c;
    if (!f.Present(parent, "interDelayConfig", base)) return c;
    const json& v = f.ObjectField(parent, "interDelayConfig", base);
    ReadNonNegative(f, v, "inter30CountRequire", path, c.inter30CountRequire);
    ReadNonNegative(f, v, "inter45CountRequire", path, c.inter45CountRequire);
    ReadNonNegative(f, v, "inter60CountRequire", path, c.inter60CountRequire);
    ReadNonNegative(f, v, "inter90CountRequire", path, c.inter90CountRequire);
    ReadNonNegative(f, v, "inter120CountRequire", path, c.inter120CountRequire);
    return c;
}

// Builds the skill list in file order. Each entry must carry a known skillType that has not come
// up before; the other fields may be left out.
HintSkillConfig ReadHintSkills(const JsonFields& f, const json& parent, const std::string& base) {
    const std::string path = Join(base, "hintSkillConfig");
    HintSkillConfig config;
    if (!f.Present(parent, "hintSkillConfig", base)) return config;
    const json& v = f.ObjectField(parent, "hintSkillConfig", base);
    // The conditional makes a temporary, either a copy of the array or a new empty one, and
    // binding it to a const reference keeps it alive until the function returns. With an empty
    // array the loop is skipped, but the two offer texts below are still read.
    const json& list = f.Present(v, "listSkill", path) ? f.Array(v, "listSkill", path) : json::array();
    std::set<int> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonFields::Index(Join(path, "listSkill"), i);
        HintSkillInfo info;
        const int type = f.Int(list[i], "skillType", at);
        // Checked before the cast below, so the enum field holds only values that HintSkillType
        // names.
        if (!IsKnownHintSkillType(type)) f.Fail(Join(at, "skillType"), "is not a hint skill (0 to 4)");
        // GetSkillInfo returns the first match, so a second entry of the same type could never be
        // found; it is refused here instead.
        if (!seen.insert(type).second) f.Fail(Join(at, "skillType"), "is listed twice");
        info.skillType = static_cast<HintSkillType>(type);
        f.Read(list[i], "description", at, info.description);
        f.Read(list[i], "shopIcon", at, info.shopIcon);
        ReadNonNegative(f, list[i], "amountInPack", at, info.amountInPack);
        // Gold passes its own limit because prices may go far above the default bound for counts.
        ReadNonNegative(f, list[i], "gold", at, info.gold, kMaxIntCoins);
        config.listSkill.push_back(std::move(info));
    }
    f.Read(v, "offerAddTubeDescription", path, config.offerAddTubeDescription);
    f.Read(v, "offerRestartDescription", path, config.offerRestartDescription);
    return config;
}

// At least one life and a countdown of at least one second are required, while the infinite
// countdown and the refill price may be 0.
LiveConfig ReadLives(const JsonFields& f, const json& parent, const std::string& base) {
    const std::string path = Join(base, "liveConfig");
    LiveConfig c;
    if (!f.Present(parent, "liveConfig", base)) return c;
    const json& v = f.ObjectField(parent, "liveConfig", base);
    f.Read(v, "maxLive", path, c.maxLive, 1, 1000);
    f.Read(v, "countdownTime", path, c.countdownTime, 1, kMaxTimerSeconds);
    ReadNonNegative(f, v, "countdownInfiniteTime", path, c.countdownInfiniteTime, kMaxTimerSeconds);
    ReadNonNegative(f, v, "goldRefill", path, c.goldRefill, kMaxIntCoins);
    ReadColor(f, v, "normalColor", path, c.normalColor);
    ReadColor(f, v, "infiniteColor", path, c.infiniteColor);
    return c;
}

// Both sprites are optional, and a missing one keeps the default of StateSprite.
StateSprite ReadStateSprite(const JsonFields& f, const json& v, const std::string& path) {
    StateSprite sprite;
    f.Read(v, "spEnable", path, sprite.spEnable);
    f.Read(v, "spDisable", path, sprite.spDisable);
    return sprite;
}

// The result has one entry for each type in order, at the same position, whichever path is taken.
// Code that picks a booster by its place can rely on that.
std::vector<Booster> ReadBoosters(const JsonFields& f, const json& parent, std::string_view field,
                                  const std::string& base, const std::vector<TypeBooster>& order) {
    const std::size_t expected = order.size();
    std::vector<Booster> out;
    // Missing (or no field named): each booster of its place with the
    // built-in settings.
    if (field.empty() || !f.Present(parent, field, base)) {
        for (const TypeBooster type : order) {
            Booster b;
            b.name = static_cast<int>(type);
            out.push_back(std::move(b));
        }
        return out;
    }
    const json& list = f.Array(parent, field, base);
    const std::string path = Join(base, field);
    // Checked before the loop, which uses the same index for list and order; a longer list would
    // run past the end of order.
    if (list.size() != expected) f.Fail(path, "must list " + std::to_string(expected) + " entries");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonFields::Index(path, i);
        Booster b;
        // Set before reading, so an entry without a name passes the check below. In the skill
        // list, for instance, the first place stands for Shuffle, so a name there must be 3.
        b.name = static_cast<int>(order[i]);
        f.Read(list[i], "name", at, b.name, 0, kMaxCount);
        // The list is read by position: each entry must be the booster its
        // place stands for.
        if (b.name != static_cast<int>(order[i]))
            f.Fail(Join(at, "name"), "must be " + std::to_string(static_cast<int>(order[i])) + " at this place");
        if (f.Present(list[i], "stateSprite", at))
            b.stateSprite = ReadStateSprite(f, f.ObjectField(list[i], "stateSprite", at), Join(at, "stateSprite"));
        ReadNonNegative(f, list[i], "levelUnlock", at, b.levelUnlock);
        ReadNonNegative(f, list[i], "price", at, b.price, kMaxIntCoins);
        ReadNonNegative(f, list[i], "value", at, b.value);
        // A pack holds at least 1, whereas the unlock level, price and value above may be 0.
        f.Read(list[i], "pack", at, b.pack, 1, kMaxCount);
        out.push_back(std::move(b));
    }
    return out;
}

// Fills both booster lists with built-in entries first and then replaces them with what the file
// gives, so each return hands back complete lists.
ShopData ReadShop(const JsonFields& f, const json& parent, const std::string& base) {
    const std::string path = Join(base, "shopData");
    // These two lists fix the place of each booster in the file and in memory. Reordering them
    // changes which entries a file must list where, so the configuration has to change with them.
    const std::vector<TypeBooster> boosterOrder{TypeBooster::AddTube, TypeBooster::Clock, TypeBooster::Step};
    const std::vector<TypeBooster> skillOrder{TypeBooster::Shuffle, TypeBooster::Freeze, TypeBooster::Undo};
    ShopData shop;
    // An absent part logs once; its boosters keep their places with the
    // built-in settings.
    const json empty = json::object();
    // The blank field name makes ReadBoosters return the built-in entries without looking at the
    // document. This must come before the early return below, or a file without shopData would
    // leave both lists empty.
    shop.boosterData.boosters = ReadBoosters(f, empty, "", "", boosterOrder);
    shop.boosterData.skill = ReadBoosters(f, empty, "", "", skillOrder);
    if (!f.Present(parent, "shopData", base)) return shop;
    const json& v = f.ObjectField(parent, "shopData", base);
    const std::string boosterPath = Join(path, "boosterData");
    // A missing boosterData and one written as {} are treated alike: both are empty, so the
    // built-in entries set above remain.
    const json& b = f.Present(v, "boosterData", path) ? f.ObjectField(v, "boosterData", path) : empty;
    if (!b.empty()) {
        f.Read(b, "spLock", boosterPath, shop.boosterData.spLock);
        f.Read(b, "spLockGamePlay", boosterPath, shop.boosterData.spLockGamePlay);
        shop.boosterData.boosters = ReadBoosters(f, b, "boosters", boosterPath, boosterOrder);
        shop.boosterData.skill = ReadBoosters(f, b, "skill", boosterPath, skillOrder);
    }
    if (!b.empty() && f.Present(b, "spSkillPlay", boosterPath)) {
        // The sprites are appended in file order, and unlike the booster lists their number is not
        // fixed.
        const json& list = f.Array(b, "spSkillPlay", boosterPath);
        for (std::size_t i = 0; i < list.size(); ++i)
            shop.boosterData.spSkillPlay.push_back(
                ReadStateSprite(f, list[i], JsonFields::Index(Join(boosterPath, "spSkillPlay"), i)));
    }
    if (f.Present(v, "livesData", path)) {
        const std::string livesPath = Join(path, "livesData");
        const json& l = f.ObjectField(v, "livesData", path);
        LivesData& lives = shop.livesData;
        f.Read(l, "maxLives", livesPath, lives.maxLives, 1, 1000);
        f.Read(l, "secondRestoreLives", livesPath, lives.secondRestoreLives, 0, kMaxTimerSeconds);
        f.Read(l, "priceBuyFull", livesPath, lives.priceBuyFull, 0, kMaxIntCoins);
        // The range above lets 0 through, so it is refused separately. The test looks at the value
        // after reading, which means a default kept for a missing field has to pass it too.
        if (!(lives.secondRestoreLives > 0)) f.Fail(Join(livesPath, "secondRestoreLives"), "must be above 0");
    }
    return shop;
}

// Reads the stages in level order and makes them cover the levels from 1 upwards without gap or
// overlap. If the first stage is 1 to 10, the second must begin at 11. Absent data gives an empty
// list.
DataProgressAge ReadAges(const JsonFields& f, const json& parent, const std::string& base) {
    const std::string path = Join(base, "dataAge");
    DataProgressAge ages;
    // The second test runs only if dataAge is present, so ObjectField is not asked for an object
    // that is missing.
    if (!f.Present(parent, "dataAge", base) || !f.Present(f.ObjectField(parent, "dataAge", base), "stageAge", path))
        return ages;
    const json& list = f.Array(f.ObjectField(parent, "dataAge", base), "stageAge", path);
    // Starting at 0 makes the rule for following the previous stage also force the first one to
    // begin at level 1.
    int previousEnd = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonFields::Index(Join(path, "stageAge"), i);
        InfoAge age;
        age.id = f.Int(list[i], "id", at, 0, kMaxCount);
        age.levelBegin = f.Int(list[i], "levelBegin", at, 1, kMaxCount);
        age.levelEvolve = f.Int(list[i], "levelEvolve", at, 1, kMaxCount);
        f.Read(list[i], "iconAge", at, age.iconAge);
        f.Read(list[i], "iconToyAge", at, age.iconToyAge);
        const int reward = f.Int(list[i], "typeReward", at);
        // ShopItemType has no value 3, so the allowed numbers are listed one by one and a plain
        // range would not do.
        if (reward != 0 && reward != 1 && reward != 2 && reward != 4)
            f.Fail(Join(at, "typeReward"), "must be 0 (Ball), 1 (Tube), 2 (Theme) or 4 (GoldPack)");
        age.typeReward = static_cast<ShopItemType>(reward);
        if (age.levelBegin != previousEnd + 1) f.Fail(Join(at, "levelBegin"), "must follow the previous stage");
        // A stage of a single level is allowed: levelBegin and levelEvolve may be equal.
        if (age.levelEvolve < age.levelBegin) f.Fail(Join(at, "levelEvolve"), "must not come before levelBegin");
        previousEnd = age.levelEvolve;
        ages.stageAge.push_back(std::move(age));
    }
    return ages;
}

// Keeps the entries in file order, which matters because GetConfig picks one by its index, wrapped
// round the number of entries.
ATTSetConfig ReadAtt(const JsonFields& f, const json& parent, const std::string& base) {
    const std::string path = Join(base, "attSetConfig");
    ATTSetConfig set;
    if (!f.Present(parent, "attSetConfig", base) ||
        !f.Present(f.ObjectField(parent, "attSetConfig", base), "configs", path))
        return set;
    const json& list = f.Array(f.ObjectField(parent, "attSetConfig", base), "configs", path);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonFields::Index(Join(path, "configs"), i);
        ATTConfig c;
        const int type = f.Int(list[i], "type", at);
        // Keeps the cast below within 0 to 5, the values accepted for TypeATT.
        if (type < 0 || type > 5) f.Fail(Join(at, "type"), "must be 0 to 5");
        c.type = static_cast<TypeATT>(type);
        f.Read(list[i], "condition", at, c.condition, 0, kMaxCount);
        f.Read(list[i], "isShowPopup", at, c.isShowPopup);
        f.Read(list[i], "nativeMainContent", at, c.nativeMainContent);
        f.Read(list[i], "nativeSubContent", at, c.nativeSubContent);
        f.Read(list[i], "popupTitle", at, c.popupTitle);
        f.Read(list[i], "popupMainContent", at, c.popupMainContent);
        f.Read(list[i], "popupSubContent", at, c.popupSubContent);
        // The field is in minutes, so the limit in seconds is divided by 60: 527,040 minutes, or
        // 366 days.
        f.Read(list[i], "coolDownInMin", at, c.coolDownInMin, 0, kMaxTimerSeconds / 60);
        set.configs.push_back(std::move(c));
    }
    return set;
}

// `name` starts as the name the shipped configuration uses.
std::string NamedFile(const JsonFields& f, const json& root, std::string_view field, const std::string& configDir,
                      std::string name) {
    // Replaces the default only if the file has the field, so a document that names no tables uses
    // the usual file names.
    f.Read(root, field, "", name);
    // Names stay inside the configuration folder.
    const std::filesystem::path relative(name);
    // A path with a folder part differs from its own last part: sub/levels.json has the file name
    // levels.json and is refused, while levels.json equals itself and passes.
    if (name.empty() || relative.is_absolute() || relative.filename() != relative)
        f.Fail(std::string(field), "must be a plain file name in the configuration folder, got \"" + name + "\"");
    return (std::filesystem::path(configDir) / relative).string();
}

}  // namespace

namespace {

// Refuses repeated levels and gaps, because BaseMoves expects a row for every level from 1 up to
// the row count, that number itself excluded.
MoveCountEntity ReadMoveCount(const json& root, const std::string& source) {
    const JsonFields f(source);
    MoveCountEntity table;
    table.localUrl = f.StringOr(root, "localUrl", "", "");
    const json& rows = f.Array(root, "listParams", "");
    // Holds the levels seen so far, first to catch repeats and then to find gaps. With 5 rows,
    // levels 1 to 4 must be among them, and the fifth row may have another number such as 0 or 5.
    std::set<int> levels;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string at = JsonFields::Index("listParams", i);
        MoveCountEntity::Param p;
        p.level = f.Int(rows[i], "level", at, 0, kMaxCount);
        p.minMove = f.Int(rows[i], "minMove", at, 0, kMaxCount);
        p.maxMove = f.Int(rows[i], "maxMove", at, 0, kMaxCount);
        // The average may have a fraction, unlike the other columns; BaseMoves rounds it.
        p.avgMove = f.Float(rows[i], "avgMove", at, 0, kMaxCount);
        p.threshold3Star = f.Int(rows[i], "threshold3Star", at, 0, kMaxCount);
        p.threshold2Star = f.Int(rows[i], "threshold2Star", at, 0, kMaxCount);
        if (!levels.insert(p.level).second) f.Fail(Join(at, "level"), "is listed twice");
        // The range check accepts 0, so this test is needed to refuse it. The average is the base
        // of both the move limit and the countdown, and a base of 0 would leave a level without
        // moves.
        if (!(p.avgMove > 0)) f.Fail(Join(at, "avgMove"), "must be above 0");
        table.listParams.push_back(p);
    }
    // A level number below the row count reads its own row, so each must exist.
    for (int level = 1; level < static_cast<int>(rows.size()); ++level)
        if (!levels.count(level)) f.Fail("listParams", "has no row for level " + std::to_string(level));
    return table;
}

// Declared early because ParseGameConfig calls it before its definition, which sits in the second
// unnamed namespace below.
GameConfig ReadGameConfig(const json& document, const std::string& source, const std::string& configDir);

}  // namespace

// The source is a label for error messages and is not opened; the text is the whole input.
MoveCountEntity ParseMoveCount(const std::string& text, const std::string& source) {
    return ReadMoveCount(puzzle::io::ParseJsonText(text, source), source);
}

// Only the main document comes from memory. The tables it names are still read from disk, out of
// configDir.
GameConfig ParseGameConfig(const std::string& text, const std::string& source, const std::string& configDir) {
    return ReadGameConfig(puzzle::io::ParseJsonText(text, source), source, configDir);
}

namespace {

// Fills a fresh GameConfig section by section. The tables are loaded first, so an unreadable table
// stops the load before the later settings are looked at.
GameConfig ReadGameConfig(const json& document, const std::string& source, const std::string& configDir) {
    const JsonFields f(source);
    const json& root = f.Object(document, "");
    GameConfig c;
    if (f.Present(root, "emptyConfig", ""))
        f.Read(f.ObjectField(root, "emptyConfig", ""), "configData", "emptyConfig", c.emptyConfig.configData,
               -kMaxCount, kMaxCount);
    // LoadTutorialLevels gets the full path that NamedFile builds from the folder and the checked
    // name.
    c.listLevelTutorial = puzzle::io::LoadTutorialLevels(
        NamedFile(f, root, "listLevelTutorial", configDir, "tutorial_levels.json"));
    c.listLevelDesignConfig = puzzle::io::LoadLevelDesigns(
        NamedFile(f, root, "listLevelDesignConfig", configDir, "level_design.json"));
    {
        // The path serves both to open the table and as its source, so an error in a row names the
        // move table and not the main file.
        const std::string movePath = NamedFile(f, root, "moveConfig", configDir, "move_count.json");
        c.moveConfig = ReadMoveCount(puzzle::io::ReadJsonFile(movePath), movePath);
    }
    // Only the names of these four files are stored; the loader does not open them, so they do not
    // go through NamedFile.
    f.Read(root, "colorData", "", c.colorData);
    f.Read(root, "soundData", "", c.soundData);
    f.Read(root, "gameResources", "", c.gameResources);
    f.Read(root, "securitySettings", "", c.securitySettings);
    // The three timing sets share one reader and one set of limits. They are all loaded, because
    // the choice between them depends on the run's switches and is made later by AnimDataFor.
    c.animDataV1 = ReadAnimation(f, root, "animDataV1", "");
    c.animDataV2 = ReadAnimation(f, root, "animDataV2", "");
    c.animDataSplitItRight = ReadAnimation(f, root, "animDataSplitItRight", "");
    c.interDelayConfig = ReadInterDelay(f, root, "");
    c.hintSkillConfig = ReadHintSkills(f, root, "");
    c.liveConfig = ReadLives(f, root, "");
    c.dataAge = ReadAges(f, root, "");
    // From here to parMaxNodes the struct already holds the default, and the reader replaces it
    // only with a value inside the given limits.
    ReadSeconds(f, root, "watchAdDelayDuration", "", c.watchAdDelayDuration);
    f.Read(root, "watchAdInShopMoneyReward", "", c.watchAdInShopMoneyReward, 0, kMaxCoins);
    f.Read(root, "priceRandomBall", "", c.priceRandomBall, 0, kMaxCoins);
    f.Read(root, "priceRandomTube", "", c.priceRandomTube, 0, kMaxCoins);
    f.Read(root, "priceRandomTheme", "", c.priceRandomTheme, 0, kMaxCoins);
    ReadVec2(f, root, "levelProgressAddValue", "", 0, 1, c.levelProgressAddValue);
    ReadVec2(f, root, "moneyEachLevelRange", "", 0, kMaxFloatCoins, c.moneyEachLevelRange);
    f.Read(root, "parRewardCoins", "", c.parRewardCoins, 0, kMaxIntCoins);
    // The search needs room for at least one position, so 0 is refused.
    f.Read(root, "parMaxNodes", "", c.parMaxNodes, 1, kMaxParNodes);
    c.attSetConfig = ReadAtt(f, root, "");
    if (f.Present(root, "flagConfig", "") &&
        f.Present(f.ObjectField(root, "flagConfig", ""), "flagSpr", "flagConfig")) {
        const json& flags = f.Array(f.ObjectField(root, "flagConfig", ""), "flagSpr", "flagConfig");
        for (std::size_t i = 0; i < flags.size(); ++i) {
            // Checked before the conversion, since get would otherwise throw the JSON library's
            // own type error, without the file and field of a ConfigError.
            if (!flags[i].is_string()) f.Fail(JsonFields::Index("flagConfig.flagSpr", i), "must be a sprite path");
            c.flagConfig.flagSpr.push_back(flags[i].get<std::string>());
        }
    }
    c.shopData = ReadShop(f, root, "");
    // Optional: a developer's tuning, absent from a shipped file.
    c.alphaMoveCheat = f.FloatOr(root, "alphaMoveCheat", "", c.alphaMoveCheat, 0, 1000);
    // At 0 the formulas use their built-in factors and a value above 0 replaces them. With
    // alphaTimeCheat 1 and bonusTimeCheat 0.5, the base time is multiplied by 1 + 1 + 0.5 = 2.5.
    c.alphaTimeCheat = f.FloatOr(root, "alphaTimeCheat", "", c.alphaTimeCheat, 0, 1000);
    c.bonusTimeCheat = f.FloatOr(root, "bonusTimeCheat", "", c.bonusTimeCheat, 0, kMaxSeconds);
    return c;
}

}  // namespace

// Builds the path only and does not check that the file exists. For the folder assets it gives
// assets/config/game_config.json.
std::string GameConfigFile(const std::string& assetsDir) {
    return (std::filesystem::path(assetsDir) / "config" / "game_config.json").string();
}

// The tables are looked up beside the main file, so configDir is taken from that file's own path.
GameConfig LoadGameConfig(const std::string& assetsDir) {
    const std::string file = GameConfigFile(assetsDir);
    return ReadGameConfig(puzzle::io::ReadJsonFile(file), file, std::filesystem::path(file).parent_path().string());
}

}  // namespace game::core
