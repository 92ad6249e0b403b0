// Every number in the shipped configuration, changed on its own to a value
// no setting could mean (1e30, -1e30, 2^64 - 1, 1e400), is refused by the
// loader the game uses, with an error naming the file and the field: none
// is accepted to wrap, overflow or stall the game later.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/config/game_config_loader.h"
#include "puzzle/io/config_error.h"
#include "puzzle/io/json_fields.h"
#include "services/config/services_config.h"
#include "tests/engine/temp_dir.h"
#include "view/skins/game_resources.h"

namespace {

using nlohmann::json;
using puzzle::io::JsonFields;

struct NumberLeaf {
    json::json_pointer pointer;
    std::string path;  // as the loaders name it: a.b[2].c
};

// One leaf per distinct field (indices ignored), so that long tables do not
// repeat the same check hundreds of times.
void CollectLeaves(const json& value, const json::json_pointer& pointer, const std::string& path,
                   std::map<std::string, NumberLeaf>& leaves) {
    if (value.is_number()) {
        const std::string shape = std::regex_replace(path, std::regex(R"(\[\d+\])"), "[]");
        leaves.emplace(shape, NumberLeaf{pointer, path});
    } else if (value.is_object()) {
        for (const auto& [key, child] : value.items())
            CollectLeaves(child, pointer / key, JsonFields::Join(path, key), leaves);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            CollectLeaves(value[i], pointer / i, JsonFields::Index(path, i), leaves);
    }
}

struct ConfigFile {
    const char* name;
    // Loads the whole configuration the way the game does, from assetsDir.
    std::function<void(const std::string& assetsDir)> load;
};

const ConfigFile kFiles[] = {
    {"game_config.json", [](const std::string& assets) { game::core::LoadGameConfig(assets); }},
    {"level_design.json", [](const std::string& assets) { game::core::LoadGameConfig(assets); }},
    {"tutorial_levels.json", [](const std::string& assets) { game::core::LoadGameConfig(assets); }},
    {"move_count.json", [](const std::string& assets) { game::core::LoadGameConfig(assets); }},
    {"game_resources.json",
     [](const std::string& assets) { view::LoadGameResources(assets + "/config", "game_resources.json"); }},
    {"services_config.json", [](const std::string& assets) { services::LoadServicesConfig(assets); }},
};

class ConfigMutation : public ::testing::TestWithParam<ConfigFile> {};

TEST_P(ConfigMutation, EveryNumberBeyondReasonIsRefusedNamingFileAndField) {
    engine::testing::TempDir assets;
    std::filesystem::copy(std::string(FIZZWELL_ASSETS_DIR) + "/config", assets / "config",
                          std::filesystem::copy_options::recursive);
    const auto file = assets / "config" / GetParam().name;
    const json shipped = json::parse(std::ifstream(file));
    ASSERT_NO_THROW(GetParam().load(assets.Path().string())) << "the shipped files load";

    std::map<std::string, NumberLeaf> leaves;
    CollectLeaves(shipped, json::json_pointer(), "", leaves);
    ASSERT_FALSE(leaves.empty());
    int refused = 0;
    for (const auto& [shape, leaf] : leaves) {
        for (const char* mutation : {"1e30", "-1e30", "18446744073709551615", "1e400"}) {
            // Written as text: 1e400 cannot be held by any JSON value.
            json changed = shipped;
            changed[leaf.pointer] = "@MUTATION@";
            std::string text = changed.dump(2);
            text.replace(text.find("\"@MUTATION@\""), 12, mutation);
            std::ofstream(file, std::ios::trunc) << text;
            try {
                GetParam().load(assets.Path().string());
                ADD_FAILURE() << GetParam().name << ": " << leaf.path << " = " << mutation << " was accepted";
            } catch (const puzzle::io::ConfigError& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find(GetParam().name), std::string::npos) << message;
                EXPECT_NE(message.find(leaf.path + ":"), std::string::npos)
                    << leaf.path << " = " << mutation << ": " << message;
                ++refused;
            }
        }
    }
    std::ofstream(file, std::ios::trunc) << shipped.dump(2);
    EXPECT_EQ(refused, static_cast<int>(leaves.size()) * 4);
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, ConfigMutation, ::testing::ValuesIn(kFiles), [](const auto& p) {
    std::string name = p.param.name;
    return name.substr(0, name.find('.'));
});

}  // namespace
