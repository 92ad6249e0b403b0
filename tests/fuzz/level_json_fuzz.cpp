// libFuzzer target for level JSON (what `fizzwell-cli solve --file` reads).
// A level that reads must write back to the same level, and a small one is
// handed to the solver with a tiny node limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "puzzle/io/config_error.h"
#include "puzzle/io/json_fields.h"
#include "puzzle/io/level_json.h"
#include "puzzle/solver/auto_solve.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const puzzle::io::JsonFields fields("level.json");
    puzzle::LevelData level;
    nlohmann::json document;
    try {
        document = puzzle::io::ParseJsonText(text, "level.json");
        level = puzzle::io::ReadLevel(document, fields);
    } catch (const puzzle::io::ConfigError&) {
        return 0;
    }
    const puzzle::LevelData again = puzzle::io::ReadLevel(puzzle::io::ToJson(level), fields);
    if (again.numberTube != level.numberTube || again.tubes.size() != level.tubes.size()) std::abort();
    for (std::size_t t = 0; t < level.tubes.size(); ++t)
        if (again.tubes[t].liquids != level.tubes[t].liquids) std::abort();

    std::optional<int> capacity;
    if (document.is_object() && document.contains("capacity")) {
        try {
            capacity = fields.Int(document, "capacity", "", 1, puzzle::io::kMaxTubeLayers);
        } catch (const puzzle::io::ConfigError&) {
            return 0;
        }
    }
    puzzle::Solve::AutoSolve solver;
    solver.solveMaxTryCount = 64;
    try {
        solver.SolveLevel(level, capacity);
    } catch (const std::invalid_argument&) {
        return 0;  // more layers than the tube size, or a colour the solver cannot hold
    }
    solver.WaitForSolve();
    return 0;
}
