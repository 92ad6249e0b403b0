/*
 * Loads the difficulty tables and the tutorial levels, from a text or from a file. Both routes
 * parse the JSON first and then share one function per document kind, which reads an entry into a
 * record and at once checks that record against the rules of play. The source name goes into
 * JsonFields for its messages; for files it is the file path. The checks work on finished records,
 * so they rebuild the JSON paths from the indexes.
 */
#include "puzzle/io/puzzle_config.h"

#include <map>

#include "puzzle/io/json_fields.h"
#include "puzzle/io/level_json.h"

namespace puzzle::io {

using nlohmann::json;

namespace {

void CheckRange(const JsonFields& fields, const std::string& path, int value, int min, int max) {
    if (value < min || value > max) {
        fields.Fail(path, "must be from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                              std::to_string(value));
    }
}

// Checks the values GetNumberInfo can return for this info. newNumber is used just when
// levelDivideConst is at least 1, so with 0 or less it may hold anything the reader let through,
// such as 0.
void CheckInfo(const JsonFields& fields, const std::string& path, const LevelConfigInfo& info, int min, int max) {
    CheckRange(fields, JsonFields::Join(path, "baseNumber"), info.baseNumber, min, max);
    if (info.levelDivideConst >= 1) {
        CheckRange(fields, JsonFields::Join(path, "newNumber"), info.newNumber, min, max);
    }
}

void CheckTable(const JsonFields& fields, const std::string& path, const LevelDesignConfig& table) {
    const std::string rowsPath = JsonFields::Join(path, "listLevelConfig");
    if (table.listLevelConfig.empty()) {
        fields.Fail(rowsPath, "must hold at least one row");
    }
    for (std::size_t r = 0; r < table.listLevelConfig.size(); ++r) {
        const LevelConfig& row = table.listLevelConfig[r];
        const std::string at = JsonFields::Index(rowsPath, r);
        // A start of 0 or 1 covers level number 1, the number of level index 0, so RowFor finds a
        // row for every level from there on.
        if (r == 0 && row.levelStart > 1) {
            fields.Fail(JsonFields::Join(at, "levelStart"),
                        "the first row must start at level 1 or below, got " + std::to_string(row.levelStart));
        }
        // RowFor keeps the last row that starts at or below the level, which is the closest one
        // only while starts rise. Equal starts are refused as well, because the earlier row could
        // never apply: 1, 50, 50 fails at the third row.
        if (r > 0 && row.levelStart <= table.listLevelConfig[r - 1].levelStart) {
            fields.Fail(JsonFields::Join(at, "levelStart"),
                        "must be above the previous row's " + std::to_string(table.listLevelConfig[r - 1].levelStart) +
                            ", got " + std::to_string(row.levelStart));
        }
        CheckInfo(fields, JsonFields::Join(at, "ballTypeInfo"), row.ballTypeInfo, 1, kMaxColors);
        CheckInfo(fields, JsonFields::Join(at, "liquidPerTubeInfo"), row.liquidPerTubeInfo, kMinCapacity, kMaxCapacity);
    }
}

// Counts layers per colour over all tubes, so a colour may be spread out: tubes [4,4,4,2] and
// [2,2,2,4] hold colours 4 and 2 four times each and pass. The tube count needs no check here, as
// ReadLevel has already compared it with numberTube.
void CheckTutorial(const JsonFields& fields, const std::string& path, const LevelData& level) {
    std::map<int, int> layersPerColor;
    for (std::size_t t = 0; t < level.tubes.size(); ++t) {
        const auto& liquids = level.tubes[t].liquids;
        if (static_cast<int>(liquids.size()) > kTutorialCapacity) {
            fields.Fail(JsonFields::Index(JsonFields::Join(path, "tubes"), t) + ".liquids",
                        "holds " + std::to_string(liquids.size()) + " layers, more than a tutorial tube's " +
                            std::to_string(kTutorialCapacity));
        }
        for (const int color : liquids) {
            ++layersPerColor[color];
        }
    }
    // A level of empty tubes leaves the map empty, and the loop below would then accept it without
    // testing anything.
    if (layersPerColor.empty()) {
        fields.Fail(JsonFields::Join(path, "tubes"), "a tutorial level needs at least one colour");
    }
    for (const auto& [color, count] : layersPerColor) {
        if (count != kTutorialCapacity) {
            fields.Fail(JsonFields::Join(path, "tubes"), "colour " + std::to_string(color) + " has " +
                                                             std::to_string(count) + " layers, it needs exactly " +
                                                             std::to_string(kTutorialCapacity));
        }
    }
}

// Keeps the tables in document order, which matters because SelectLevelDesign picks them by
// position.
std::vector<LevelDesignConfig> LevelDesignsFrom(const json& document, const std::string& source) {
    const JsonFields fields(source);
    const json& tables = fields.Array(document, "listLevelDesignConfig", "");
    if (tables.empty()) {
        fields.Fail("listLevelDesignConfig", "must hold at least one difficulty table");
    }
    std::vector<LevelDesignConfig> result;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::string at = JsonFields::Index("listLevelDesignConfig", i);
        result.push_back(ReadLevelDesign(tables[i], fields, at));
        // Runs after the read because it compares neighbouring rows and needs the whole table.
        CheckTable(fields, at, result.back());
    }
    return result;
}

// Unlike the difficulty tables, an empty "data" array is accepted and gives an empty list; the
// level choice then finds no tutorial at any index.
LevelList TutorialLevelsFrom(const json& document, const std::string& source) {
    const JsonFields fields(source);
    const json& levels = fields.Array(document, "data", "");
    LevelList result;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string at = JsonFields::Index("data", i);
        result.data.push_back(ReadLevel(levels[i], fields, at));
        CheckTutorial(fields, at, result.data.back());
    }
    return result;
}

}  // namespace

std::vector<LevelDesignConfig> ParseLevelDesigns(const std::string& text, const std::string& source) {
    return LevelDesignsFrom(ParseJsonText(text, source), source);
}

std::vector<LevelDesignConfig> LoadLevelDesigns(const std::string& file) {
    return LevelDesignsFrom(ReadJsonFile(file), file);
}

LevelList ParseTutorialLevels(const std::string& text, const std::string& source) {
    return TutorialLevelsFrom(ParseJsonText(text, source), source);
}

LevelList LoadTutorialLevels(const std::string& file) { return TutorialLevelsFrom(ReadJsonFile(file), file); }

// The slash is added here, so "assets" gives "assets/config/level_design.json".
std::string LevelDesignFile(const std::string& assetsDir) { return assetsDir + "/config/level_design.json"; }
std::string TutorialLevelsFile(const std::string& assetsDir) { return assetsDir + "/config/tutorial_levels.json"; }

}  // namespace puzzle::io
