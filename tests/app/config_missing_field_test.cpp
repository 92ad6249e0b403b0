// A field left out of a shipped settings file, one at a time: the loaders
// the game uses still load, the value is the built-in default, and one log
// line names the file and the field. Only the few fields that say which
// entry of a list is which stay required, with an error naming them.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/config/game_config.h"
#include "game/core/config/game_config_loader.h"
#include "meta/end_level/popup_rating_settings.h"
#include "meta/shop/shop_config.h"
#include "puzzle/io/config_error.h"
#include "puzzle/io/json_fields.h"
#include "services/config/services_config.h"
#include "tests/app/game_process.h"
#include "tests/engine/temp_dir.h"
#include "tests/support/capturing_log.h"
#include "view/skins/color_data.h"
#include "view/skins/game_resources.h"

namespace {

using nlohmann::json;
using puzzle::io::JsonFields;

// Everything the game loads from the settings files.
struct Loaded {
    game::core::GameConfig game;
    services::ServicesConfig services;
    meta::ShopConfig shop;
    meta::RatingSettings rating;
    view::GameResources resources;
    view::ColorData colors;
};

Loaded LoadAll(const std::filesystem::path& assets) {
    const std::string config = (assets / "config").string();
    return {game::core::LoadGameConfig(assets.string()),
            services::LoadServicesConfig(assets.string()),
            meta::LoadShopConfig(config),
            meta::LoadRatingSettings(config),
            view::LoadGameResources(config, "game_resources.json"),
            view::LoadColorData(config + "/color_data.json")};
}

struct Field {
    json::json_pointer pointer;
    std::string path;  // as the loaders name it: a.b[0].c
};

// Every key of every object, and of the first entry of each list (the
// others have the same shape).
void CollectFields(const json& value, const json::json_pointer& pointer, const std::string& path,
                   std::vector<Field>& fields) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            fields.push_back({pointer / key, JsonFields::Join(path, key)});
            CollectFields(child, pointer / key, JsonFields::Join(path, key), fields);
        }
    } else if (value.is_array() && !value.empty()) {
        CollectFields(value[0], pointer / 0, JsonFields::Index(path, 0), fields);
    }
}

struct SettingsFile {
    const char* name;
    // Fields that say which entry of a list is which: without one the entry
    // means nothing, so it stays an error naming the field.
    std::set<std::string> required;
    // Fields only some entries carry: left out, they are simply not there,
    // without a line.
    std::set<std::string> optional;
};

void PrintTo(const SettingsFile& file, std::ostream* out) { *out << file.name; }

// The easing curves of every timing set (the code's own curve without one)
// and the two times only the split set has.
std::set<std::string> OptionalTimings() {
    std::set<std::string> fields{"animDataSplitItRight.timeRotateBack", "animDataSplitItRight.timeDelayLiquidIn"};
    for (const char* set : {"animDataV1", "animDataV2", "animDataSplitItRight"})
        for (const char* ease :
             {"liquidInEase", "moveUpEase", "rotateToPourEase", "rotatePourEase", "rotateBackEase", "moveBackEase"})
            fields.insert(std::string(set) + "." + ease);
    return fields;
}

// A skin's sprites and the shape the liquid fills, without which it cannot
// be drawn, and the lists the play and the shop take their skins from.
// The pedestal, which some tubes stand on and others not.
std::set<std::string> Pedestals() {
    std::set<std::string> fields;
    for (const char* list : {"listTube", "listTubeShop", "newDefaultTube", "newDefaultTubeV2", "listTubeV3"})
        for (const char* field : {"pedestalPoint", "pedestalSize", "pedestalHeight"})
            fields.insert(std::string(list) + "[0]." + field);
    return fields;
}

std::set<std::string> SkinGeometry() {
    std::set<std::string> fields{"listTube", "listTubeShop"};
    for (const char* list : {"listTube", "listTubeShop", "newDefaultTube", "newDefaultTubeV2", "listTubeV3"})
        for (const char* field : {"tube", "tubeMask", "innerShape", "liquidBottomY"})
            fields.insert(std::string(list) + "[0]." + field);
    return fields;
}

const SettingsFile kFiles[] = {
    {"game_config.json",
     {"hintSkillConfig.listSkill[0].skillType", "dataAge.stageAge[0].id", "dataAge.stageAge[0].levelBegin",
      "dataAge.stageAge[0].levelEvolve", "dataAge.stageAge[0].typeReward", "attSetConfig.configs[0].type"},
     OptionalTimings()},
    {"services_config.json", {}, {}},
    {"shop_config.json", {}, {}},
    {"rating_config.json", {}, {}},
    {"game_resources.json", SkinGeometry(), Pedestals()},
    // Without colours nothing can be poured.
    {"color_data.json", {"colors"}, {}},
    // A test's name and its groups are what it is.
    {"ab_tests.json", {"abTestConfigs[0].KeyName", "abTestConfigs[0].ListEventsAB"}, {}},
    {"theme_data.json", {"listTheme", "listTheme[0].name", "listTheme[0].themeType"}, {}},
};

class MissingField : public ::testing::TestWithParam<SettingsFile> {
protected:
    void SetUp() override {
        std::filesystem::copy(std::string(FIZZWELL_ASSETS_DIR) + "/config", assets / "config",
                              std::filesystem::copy_options::recursive);
    }
    std::filesystem::path File() const { return assets / "config" / GetParam().name; }

    engine::testing::TempDir assets;
};

std::vector<std::string> MissingLines(const std::vector<std::string>& lines) {
    std::vector<std::string> missing;
    for (const std::string& line : lines)
        if (line.find(": is missing") != std::string::npos) missing.push_back(line);
    return missing;
}

TEST_P(MissingField, EachFieldLeftOutLoadsWithOneLineNamingFileAndField) {
    const json shipped = json::parse(std::ifstream(File()));
    {
        fizzwell::testing::CapturingLog log;
        ASSERT_NO_THROW(LoadAll(assets.Path()));
        EXPECT_TRUE(MissingLines(log.lines).empty()) << "the shipped files lack nothing";
    }
    std::vector<Field> fields;
    CollectFields(shipped, json::json_pointer(), "", fields);
    ASSERT_FALSE(fields.empty());
    for (const Field& field : fields) {
        SCOPED_TRACE(field.path);
        json changed = shipped;
        changed[field.pointer.parent_pointer()].erase(field.pointer.back());
        std::ofstream(File(), std::ios::trunc) << changed.dump(2);
        const std::string named = std::string(GetParam().name) + ": " + field.path + ": is missing";
        fizzwell::testing::CapturingLog log;
        if (GetParam().required.count(field.path)) {
            try {
                LoadAll(assets.Path());
                ADD_FAILURE() << "accepted without " << field.path;
            } catch (const puzzle::io::ConfigError& error) {
                EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
            }
            continue;
        }
        try {
            LoadAll(assets.Path());
        } catch (const puzzle::io::ConfigError& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        const auto missing = MissingLines(log.lines);
        if (GetParam().optional.count(field.path)) {
            EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
            continue;
        }
        EXPECT_EQ(missing.size(), 1u) << ::testing::PrintToString(missing);
        if (!missing.empty()) {
            EXPECT_NE(missing[0].find(named), std::string::npos) << missing[0];
        }
    }
    std::ofstream(File(), std::ios::trunc) << shipped.dump(2);
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, MissingField, ::testing::ValuesIn(kFiles), [](const auto& p) {
    std::string name = p.param.name;
    return name.substr(0, name.find('.'));
});

// A wrong type is still refused: the default stands in only for a field
// that is not there.
TEST_P(MissingField, AFieldOfTheWrongTypeIsStillRefusedNamingIt) {
    json changed = json::parse(std::ifstream(File()));
    const std::string key = changed.begin().key();
    changed[key] = json::array({json::object()});
    std::ofstream(File(), std::ios::trunc) << changed.dump(2);
    try {
        LoadAll(assets.Path());
        ADD_FAILURE() << key << " as a list was accepted";
    } catch (const puzzle::io::ConfigError& error) {
        EXPECT_NE(std::string(error.what()).find(std::string(GetParam().name) + ": " + key), std::string::npos)
            << error.what();
    }
}

struct DefaultCase {
    const char* file;
    const char* pointer;
    std::function<void(const Loaded&)> check;
};

TEST(MissingFieldDefault, TheValueIsTheBuiltInDefault) {
    using game::core::GameConfig;
    const DefaultCase cases[] = {
        {"game_config.json", "/liveConfig/maxLive",
         [](const Loaded& l) { EXPECT_EQ(l.game.liveConfig.maxLive, game::core::LiveConfig{}.maxLive); }},
        {"game_config.json", "/liveConfig/infiniteColor",
         [](const Loaded& l) {
             EXPECT_EQ(l.game.liveConfig.infiniteColor.g, game::core::LiveConfig{}.infiniteColor.g);
         }},
        {"game_config.json", "/liveConfig",
         [](const Loaded& l) { EXPECT_EQ(l.game.liveConfig.countdownTime, game::core::LiveConfig{}.countdownTime); }},
        {"game_config.json", "/priceRandomBall",
         [](const Loaded& l) { EXPECT_EQ(l.game.priceRandomBall, GameConfig{}.priceRandomBall); }},
        {"game_config.json", "/moneyEachLevelRange",
         [](const Loaded& l) { EXPECT_EQ(l.game.moneyEachLevelRange.y, GameConfig{}.moneyEachLevelRange.y); }},
        {"game_config.json", "/animDataV2/timeLiquidOut",
         [](const Loaded& l) {
             EXPECT_EQ(l.game.animDataV2.timeLiquidOut, game::core::AnimationData{}.timeLiquidOut);
         }},
        {"game_config.json", "/colorData", [](const Loaded& l) { EXPECT_EQ(l.game.colorData, "color_data.json"); }},
        // A table's file name falls back to the shipped one, so the levels still load.
        {"game_config.json", "/listLevelTutorial",
         [](const Loaded& l) { EXPECT_FALSE(l.game.listLevelTutorial.data.empty()); }},
        // The boosters keep their places, each with the built-in settings.
        {"game_config.json", "/shopData/boosterData/skill",
         [](const Loaded& l) {
             const auto& skill = l.game.shopData.boosterData.skill;
             ASSERT_EQ(skill.size(), 3u);
             EXPECT_EQ(skill[1].name, static_cast<int>(game::core::TypeBooster::Freeze));
             EXPECT_EQ(skill[1].pack, game::core::Booster{}.pack);
         }},
        {"game_config.json", "/shopData/boosterData/boosters/1/price",
         [](const Loaded& l) {
             EXPECT_EQ(l.game.shopData.boosterData.boosters[1].price, game::core::Booster{}.price);
         }},
        {"services_config.json", "/houseAds/fillRate",
         [](const Loaded& l) { EXPECT_EQ(l.services.houseAds.fillRate, services::HouseAdsSettings{}.fillRate); }},
        // No host: what needs it stays offline.
        {"services_config.json", "/hosts/gameApiHost",
         [](const Loaded& l) { EXPECT_EQ(l.services.hosts.gameApiHost, ""); }},
        {"shop_config.json", "/adOfferCoins",
         [](const Loaded& l) { EXPECT_EQ(l.shop.adOfferCoins, meta::ShopConfig{}.adOfferCoins); }},
        {"rating_config.json", "/storePageUrl", [](const Loaded& l) { EXPECT_EQ(l.rating.storePageUrl, ""); }},
        {"color_data.json", "/colorsNightV1",
         [](const Loaded& l) { EXPECT_EQ(l.colors.colorsNightV1.size(), l.colors.colors.size()); }},
        // Without a list of its own a skin version falls back to listTube.
        {"game_resources.json", "/listTubeV3", [](const Loaded& l) { EXPECT_TRUE(l.resources.listTubeV3.empty()); }},
        {"game_resources.json", "/listTube/0/sizeY",
         [](const Loaded& l) { EXPECT_EQ(l.resources.listTube[0].sizeY, view::TubeSkin{}.sizeY); }},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.pointer);
        engine::testing::TempDir assets;
        std::filesystem::copy(std::string(FIZZWELL_ASSETS_DIR) + "/config", assets / "config",
                              std::filesystem::copy_options::recursive);
        const auto file = assets / "config" / c.file;
        json changed = json::parse(std::ifstream(file));
        const json::json_pointer pointer(c.pointer);
        ASSERT_TRUE(changed.contains(pointer));
        changed[pointer.parent_pointer()].erase(pointer.back());
        std::ofstream(file, std::ios::trunc) << changed.dump(2);
        c.check(LoadAll(assets.Path()));
    }
}

// The shipped game itself: it starts, plays and quits with a field left out,
// and says which one once.
TEST(MissingFieldGame, TheGameRunsAndLogsTheFieldOnce) {
    engine::testing::TempDir dir;
    const auto assets = dir / "assets";
    std::filesystem::copy(FIZZWELL_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    const auto file = assets / "config" / "game_config.json";
    json changed = json::parse(std::ifstream(file));
    changed["liveConfig"].erase("maxLive");
    std::ofstream(file, std::ios::trunc) << changed.dump(2);
    std::ofstream(dir / "script.txt") << "button BtnAccept\nframes 10\nquit\n";

    fizzwell::testing::GameProcessOptions options;
    options.arguments = {"--headless",
                         "--window",
                         "270x480",
                         "--seed",
                         "1",
                         "--data-dir",
                         (dir / "data").string(),
                         "--assets",
                         assets.string(),
                         "--script",
                         (dir / "script.txt").string()};
    options.stderrFile = (dir / "stderr.txt").string();
    const auto run = fizzwell::testing::RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string line = "game_config.json: liveConfig.maxLive: is missing";
    const auto first = run.err.find(line);
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(line, first + 1), std::string::npos) << "logged once: " << run.err;
}

}  // namespace
