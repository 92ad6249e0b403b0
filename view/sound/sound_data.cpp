/*
 * Fills a SoundData from JSON by walking one table that pairs each field name with a member
 * pointer. The text and the file entry points share the same reader, so both apply the same checks
 * to a clip.
 */
#include "view/sound/sound_data.h"

#include <filesystem>

#include "puzzle/io/json_fields.h"

namespace view {

using puzzle::io::JsonFields;

// A new clip needs its row here, or the reader passes over it; the array size, here and in the
// declaration, has to grow with the list. The table is built on the first call and lives until the
// program ends, so the reference stays valid.
const std::array<SoundData::Field, 13>& SoundData::Fields() {
    static const std::array<Field, 13> fields{{
        {"pourWater", &SoundData::pourWater},
        {"waterInSound", &SoundData::waterInSound},
        {"pourWaterV2", &SoundData::pourWaterV2},
        {"completeTube", &SoundData::completeTube},
        {"audioClick", &SoundData::audioClick},
        {"audioSelect", &SoundData::audioSelect},
        {"audioSkill", &SoundData::audioSkill},
        {"audioClickSkill", &SoundData::audioClickSkill},
        {"audioBuy", &SoundData::audioBuy},
        {"audioLose", &SoundData::audioLose},
        {"audioWin", &SoundData::audioWin},
        {"audioCorrect", &SoundData::audioCorrect},
        {"audioShake", &SoundData::audioShake},
    }};
    return fields;
}

namespace {

SoundData ReadSoundData(const nlohmann::json& document, const std::string& source) {
    const JsonFields f(source);
    const nlohmann::json& root = f.Object(document, "");
    SoundData data;
    for (const auto& [name, member] : SoundData::Fields()) {
        const std::string field(name);
        std::string clip = f.String(root, name, "");
        if (clip.empty()) f.Fail(field, "must name a clip");
        // The audio player resolves clips against the assets folder.
        if (std::filesystem::path(clip).is_absolute())
            f.Fail(field, "must be a path under assets/, not an absolute one");
        // The member pointer picks the target: the row "audioShake" writes data.audioShake.
        data.*member = std::move(clip);
    }
    return data;
}

}  // namespace

SoundData ParseSoundData(const std::string& text, const std::string& source) {
    return ReadSoundData(puzzle::io::ParseJsonText(text, source), source);
}

SoundData LoadSoundData(const std::string& configDir, const std::string& fileName) {
    // By the rules of path's / operator, an absolute fileName replaces configDir instead of being
    // appended to it.
    const std::string file = (std::filesystem::path(configDir) / fileName).string();
    return ReadSoundData(puzzle::io::ReadJsonFile(file), file);
}

}  // namespace view
