#include "puzzle/io/json_fields.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "puzzle/io/config_error.h"

namespace puzzle::io {

using nlohmann::json;

std::string JsonFields::Join(const std::string& path, std::string_view field) {
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}

std::string JsonFields::Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

void JsonFields::Fail(const std::string& path, const std::string& problem) const {
    throw ConfigError(m_Source + ": " + (path.empty() ? std::string("document") : path) + ": " + problem);
}

const json& JsonFields::Object(const json& value, const std::string& path) const {
    if (!value.is_object()) {
        Fail(path, std::string("must be an object, got ") + value.type_name());
    }
    return value;
}

const json& JsonFields::Field(const json& parent, std::string_view field, const std::string& path) const {
    Object(parent, path);
    const auto found = parent.find(field);
    if (found == parent.end()) {
        Fail(Join(path, field), "is missing");
    }
    return *found;
}

const json& JsonFields::Array(const json& parent, std::string_view field, const std::string& path) const {
    const json& value = Field(parent, field, path);
    if (!value.is_array()) {
        Fail(Join(path, field), std::string("must be an array, got ") + value.type_name());
    }
    return value;
}

const json& JsonFields::ObjectField(const json& parent, std::string_view field, const std::string& path) const {
    return Object(Field(parent, field, path), Join(path, field));
}

int JsonFields::IntValue(const json& value, const std::string& path) const {
    if (!value.is_number_integer()) {
        Fail(path, std::string("must be an integer, got ") + (value.is_number() ? "a fraction" : value.type_name()));
    }
    const auto wide = value.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        Fail(path, "is out of the 32-bit integer range");
    }
    return static_cast<int>(wide);
}

int JsonFields::Int(const json& parent, std::string_view field, const std::string& path) const {
    return IntValue(Field(parent, field, path), Join(path, field));
}

long long JsonFields::Int64(const json& parent, std::string_view field, const std::string& path) const {
    const json& value = Field(parent, field, path);
    if (!value.is_number_integer()) {
        Fail(Join(path, field), std::string("must be an integer, got ") + (value.is_number() ? "a fraction" : value.type_name()));
    }
    return value.get<long long>();
}

float JsonFields::FloatValue(const json& value, const std::string& path) const {
    if (!value.is_number()) {
        Fail(path, std::string("must be a number, got ") + value.type_name());
    }
    return value.get<float>();
}

float JsonFields::Float(const json& parent, std::string_view field, const std::string& path) const {
    return FloatValue(Field(parent, field, path), Join(path, field));
}

bool JsonFields::Bool(const json& parent, std::string_view field, const std::string& path) const {
    const json& value = Field(parent, field, path);
    if (!value.is_boolean()) {
        Fail(Join(path, field), std::string("must be true or false, got ") + value.type_name());
    }
    return value.get<bool>();
}

std::string JsonFields::String(const json& parent, std::string_view field, const std::string& path) const {
    const json& value = Field(parent, field, path);
    if (!value.is_string()) {
        Fail(Join(path, field), std::string("must be a string, got ") + value.type_name());
    }
    return value.get<std::string>();
}

bool JsonFields::Has(const json& parent, std::string_view field) const {
    return parent.is_object() && parent.contains(field);
}

int JsonFields::IntOr(const json& parent, std::string_view field, const std::string& path, int fallback) const {
    return Has(parent, field) ? Int(parent, field, path) : fallback;
}

float JsonFields::FloatOr(const json& parent, std::string_view field, const std::string& path, float fallback) const {
    return Has(parent, field) ? Float(parent, field, path) : fallback;
}

std::string JsonFields::StringOr(const json& parent, std::string_view field, const std::string& path,
                                 const std::string& fallback) const {
    return Has(parent, field) ? String(parent, field, path) : fallback;
}

json ParseJsonText(std::string_view text, const std::string& source) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& error) {
        throw ConfigError(source + ": not valid JSON (" + error.what() + ")");
    }
}

json ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ConfigError(path + ": cannot be opened");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), path);
}

}  // namespace puzzle::io
