#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// A parse outcome: either a value or a message naming where it went wrong.
struct JsonResult {
    std::optional<Json> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

JsonResult ParseJson(std::string_view text, std::string_view origin = "<text>");
JsonResult LoadJsonFile(const std::filesystem::path& path);
// Writes through a temporary file and a rename, so a crash mid-write leaves
// the previous file intact. Returns an error message, empty on success.
std::string SaveJsonFile(const std::filesystem::path& path, const Json& value, int indent = 2);

// Reads a required field, with an error naming the origin and the field.
template <typename T>
std::optional<T> ReadField(const Json& object, std::string_view field, std::string_view origin, std::string& error) {
    if (!object.is_object()) {
        error = std::string(origin) + ": expected an object";
        return std::nullopt;
    }
    auto it = object.find(field);
    if (it == object.end()) {
        error = std::string(origin) + ": missing field '" + std::string(field) + "'";
        return std::nullopt;
    }
    try {
        return it->get<T>();
    } catch (const Json::exception&) {
        error = std::string(origin) + ": field '" + std::string(field) + "' has the wrong type";
        return std::nullopt;
    }
}

}  // namespace engine
