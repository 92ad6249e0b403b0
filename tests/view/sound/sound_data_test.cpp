/*
 * Checks how a sound set is read from JSON: one clip path per field, and a bad set refused with a
 * `ConfigError` that names the file and the place in it. The field cases start from a complete set
 * and spoil one entry, so the message can be traced to that defect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/io/config_error.h"
#include "view/sound/sound_data.h"

namespace {

nlohmann::json FullSet() {
    nlohmann::json doc = nlohmann::json::object();
    // Taken from the field list, so a field added there joins the valid set by itself.
    for (const auto& [name, member] : view::SoundData::Fields())
        doc[std::string(name)] = "sounds/" + std::string(name) + ".wav";
    return doc;
}

TEST(SoundData, ReadsEveryClipIntoItsField) {
    const view::SoundData data = view::ParseSoundData(FullSet().dump(), "sound_data.json");
    // The loop below takes names and members from one table, so a name tied to the wrong member
    // there could pass it; these two lines go by the member itself.
    EXPECT_EQ(data.pourWater, "sounds/pourWater.wav");
    EXPECT_EQ(data.audioShake, "sounds/audioShake.wav");
    for (const auto& [name, member] : view::SoundData::Fields())
        EXPECT_EQ(data.*member, "sounds/" + std::string(name) + ".wav") << name;
}

TEST(SoundData, RefusesABadSetNamingTheFileAndTheField) {
    struct Case {
        const char* what;
        nlohmann::json doc;
        std::string message;
    };
    auto without = [](const char* field) {
        nlohmann::json doc = FullSet();
        doc.erase(field);
        return doc;
    };
    auto with = [](const char* field, nlohmann::json value) {
        nlohmann::json doc = FullSet();
        doc[field] = std::move(value);
        return doc;
    };
    // Messages are matched as parts of the full text, so the number and not-an-object cases fix
    // the place named and leave the rest of the wording open.
    const std::vector<Case> cases = {
        {"a missing clip", without("audioCorrect"), "my_sounds.json: audioCorrect: is missing"},
        {"the last field missing", without("audioShake"), "my_sounds.json: audioShake: is missing"},
        {"a number", with("pourWaterV2", 3), "my_sounds.json: pourWaterV2"},
        {"an empty path", with("completeTube", ""), "my_sounds.json: completeTube: must name a clip"},
        {"an absolute path", with("audioWin", "/tmp/win.wav"),
         "my_sounds.json: audioWin: must be a path under assets/"},
        {"not an object", nlohmann::json::array({"sounds/click.wav"}), "my_sounds.json: document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only `ConfigError` is caught; another exception type escapes and fails the test.
        try {
            view::ParseSoundData(c.doc.dump(), "my_sounds.json");
            ADD_FAILURE() << "accepted";
        } catch (const puzzle::io::ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SoundData, AMissingFileIsAConfigErrorNamingIt) {
    try {
        view::LoadSoundData("/nonexistent/config", "sound_data.json");
        ADD_FAILURE() << "loaded";
    } catch (const puzzle::io::ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/config/sound_data.json"), std::string::npos) << e.what();
    }
}

}  // namespace
