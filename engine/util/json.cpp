/*
 * Parses JSON from text or a file and writes it back, turning parse, open, write and rename
 * failures into messages that name the origin or path. LoadJsonFile reads the whole file and hands
 * it to ParseJson.
 */
#include "engine/util/json.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

JsonResult ParseJson(std::string_view text, std::string_view origin) {
    JsonResult result;
    try {
        result.value = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        result.error = std::string(origin) + ": " + e.what();
    }
    return result;
}

JsonResult LoadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        JsonResult r;
        r.error = path.string() + ": cannot open";
        return r;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseJson(buffer.str(), path.string());
}

std::string SaveJsonFile(const std::filesystem::path& path, const Json& value, int indent) {
    auto temp = path;
    // Stays in the target's directory, so the rename does not cross file systems.
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return temp.string() + ": cannot write";
        out << value.dump(indent) << '\n';
        // Pushes buffered bytes out now, so a failed write shows in the check below and the old
        // file is not replaced.
        out.flush();
        if (!out) return temp.string() + ": write failed";
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) return path.string() + ": " + ec.message();
    return {};
}

}  // namespace engine
