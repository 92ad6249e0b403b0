/*
 * Writes levels and difficulty tables as JSON and reads them back. Both readers go through
 * JsonFields and hand down the path of the value in hand, so a failure can name its exact place in
 * the document. Counts and numbers are held to the limits in the header while the records are
 * being built. A table's rows get just type and coarse range checks here; their order and the
 * playable limits are checked by the configuration loader once the record exists.
 */
#include "puzzle/io/level_json.h"

namespace puzzle::io {

using nlohmann::json;

json ToJson(const LevelData& level) {
    // Starts as an array because a default json is null: a level without listed tubes must still
    // give [], which the reader's Array check expects.
    json tubes = json::array();
    for (const TubeData& tube : level.tubes) {
        tubes.push_back({{"liquids", tube.liquids}});
    }
    // numberTube is written beside the list because the list may be shorter: 5 tubes with 3 listed
    // gives "numberTube":5 and three entries.
    return {{"numberTube", level.numberTube}, {"tubes", std::move(tubes)}};
}

namespace {

json ToJson(const LevelConfigInfo& info) {
    return {{"baseNumber", info.baseNumber},
            {"levelDivideConst", info.levelDivideConst},
            {"newNumber", info.newNumber}};
}

// Reads one info object, with `at` as the path for its fields. A levelDivideConst of 0 or less is
// accepted because GetNumberInfo takes it as "no exception". The other two ranges are loose, since
// the same reader serves colours and capacities; CheckInfo narrows them afterwards.
LevelConfigInfo ReadInfo(const json& parent, std::string_view field, const JsonFields& fields,
                         const std::string& path) {
    const json& value = fields.ObjectField(parent, field, path);
    const std::string at = JsonFields::Join(path, field);
    return {fields.Int(value, "baseNumber", at, 0, kMaxColorId),
            fields.Int(value, "levelDivideConst", at, -kMaxLevelNumber, kMaxLevelNumber),
            fields.Int(value, "newNumber", at, 0, kMaxColorId)};
}

}  // namespace

json ToJson(const LevelDesignConfig& table) {
    json rows = json::array();
    for (const LevelConfig& row : table.listLevelConfig) {
        rows.push_back({{"levelStart", row.levelStart},
                        {"ballTypeInfo", ToJson(row.ballTypeInfo)},
                        {"liquidPerTubeInfo", ToJson(row.liquidPerTubeInfo)}});
    }
    return {{"listLevelConfig", std::move(rows)}, {"listLevelSolverMade", table.listLevelSolverMade}};
}

LevelData ReadLevel(const json& value, const JsonFields& fields, const std::string& path) {
    fields.Object(value, path);
    LevelData level;
    level.numberTube = fields.Int(value, "numberTube", path, 0, kMaxLevelTubes);
    const json& tubes = fields.Array(value, "tubes", path);
    const std::string tubesPath = JsonFields::Join(path, "tubes");
    // Compared as std::size_t, before the loop copies anything, so an oversized list is reported
    // by its count alone.
    if (tubes.size() > static_cast<std::size_t>(kMaxLevelTubes))
        fields.Fail(tubesPath,
                    "lists " + std::to_string(tubes.size()) + " tubes, more than " + std::to_string(kMaxLevelTubes));
    for (std::size_t t = 0; t < tubes.size(); ++t) {
        const std::string tubePath = JsonFields::Index(tubesPath, t);
        const json& liquids = fields.Array(fields.Object(tubes[t], tubePath), "liquids", tubePath);
        if (liquids.size() > static_cast<std::size_t>(kMaxTubeLayers))
            fields.Fail(JsonFields::Join(tubePath, "liquids"), "holds " + std::to_string(liquids.size()) +
                                                                   " layers, more than " +
                                                                   std::to_string(kMaxTubeLayers));
        TubeData tube;
        for (std::size_t i = 0; i < liquids.size(); ++i) {
            const std::string at = JsonFields::Index(JsonFields::Join(tubePath, "liquids"), i);
            const int color = fields.IntValue(liquids[i], at);
            // Negative ids get their own message. Refusing them also keeps kNoColor (-1) from
            // turning up as a real layer.
            if (color < 0) {
                fields.Fail(at, "colour ids must be 0 or more, got " + std::to_string(color));
            }
            if (color > kMaxColorId) fields.Fail(at, "colour ids must be at most " + std::to_string(kMaxColorId));
            tube.liquids.push_back(color);
        }
        level.tubes.push_back(std::move(tube));
    }
    // The list may be shorter than numberTube but not longer: 7 with 5 listed tubes passes and
    // leaves two empty ones, while 4 with 5 listed fails.
    if (level.numberTube < static_cast<int>(level.tubes.size())) {
        fields.Fail(JsonFields::Join(path, "numberTube"), "must be at least the " + std::to_string(level.tubes.size()) +
                                                              " listed tubes, got " + std::to_string(level.numberTube));
    }
    return level;
}

// Accepts an empty row list and rows in any order; CheckTable must run on the result before RowFor
// can be relied on to find a row.
LevelDesignConfig ReadLevelDesign(const json& value, const JsonFields& fields, const std::string& path) {
    fields.Object(value, path);
    const json& rows = fields.Array(value, "listLevelConfig", path);
    const std::string rowsPath = JsonFields::Join(path, "listLevelConfig");
    LevelDesignConfig table;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string at = JsonFields::Index(rowsPath, r);
        fields.Object(rows[r], at);
        table.listLevelConfig.push_back({fields.Int(rows[r], "levelStart", at, 0, kMaxLevelNumber),
                                         ReadInfo(rows[r], "ballTypeInfo", fields, at),
                                         ReadInfo(rows[r], "liquidPerTubeInfo", fields, at)});
    }
    // Optional: tables without unsolvable dealt levels leave it out.
    if (value.contains("listLevelSolverMade")) {
        const json& listed = fields.Array(value, "listLevelSolverMade", path);
        const std::string listPath = JsonFields::Join(path, "listLevelSolverMade");
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const int number = fields.IntValue(listed[i], JsonFields::Index(listPath, i), 0, kMaxLevelNumber);
            // IsSolverMade uses a binary search, so the list has to be sorted. The test is strict
            // and refuses duplicates too: 12 after 12 fails, as does 9 after 12. The empty() test
            // guards back() for the first number.
            if (!table.listLevelSolverMade.empty() && number <= table.listLevelSolverMade.back()) {
                fields.Fail(JsonFields::Index(listPath, i), "level numbers must ascend, got " + std::to_string(number) +
                                                                " after " +
                                                                std::to_string(table.listLevelSolverMade.back()));
            }
            table.listLevelSolverMade.push_back(number);
        }
    }
    return table;
}

}  // namespace puzzle::io
