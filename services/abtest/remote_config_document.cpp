/*
 * Turns untrusted JSON text into a set of values that match a schema of keys and kinds. Each key
 * is judged by itself, so one bad entry costs only that entry and adds a line to the problems,
 * while text that is not an object ends the decoding early with isObject still false.
 */
#include "services/abtest/remote_config_document.h"

#include <limits>

namespace services {

namespace {

// Worded to complete the "must be" message of DecodeRemoteConfig.
const char* KindName(RemoteValueKind kind) {
    switch (kind) {
        case RemoteValueKind::Bool: return "true or false";
        case RemoteValueKind::Int: return "a whole number";
        case RemoteValueKind::Float: return "a number";
        case RemoteValueKind::String: return "a string";
    }
    return "?";
}

bool Fits(const engine::Json& value, RemoteValueKind kind) {
    switch (kind) {
        case RemoteValueKind::Bool: return value.is_boolean();
        case RemoteValueKind::Int:
            // Unsigned values are compared as such first, because a huge one could turn negative
            // as int64. So 3000000000 is refused for an int, and so is 5.0, which parses as a
            // floating-point number.
            if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
            if (value.is_number_integer()) {
                const auto n = value.get<std::int64_t>();
                return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
            }
            return false;
        case RemoteValueKind::Float:
            // Whole numbers are accepted too; 1e300 is refused because it does not fit a float.
            return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
        case RemoteValueKind::String: return value.is_string();
    }
    return false;
}

// A key in double quotes, as far as it is printable and short.
std::string Quoted(const std::string& key) {
    std::string out = "\"";
    // Line breaks and other control bytes would garble the log, so they become '?', as does each
    // byte of a non-ASCII character.
    for (const char c : key.substr(0, 60)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    out += '"';
    return out;
}

}  // namespace

RemoteConfigDocument DecodeRemoteConfig(std::string_view text, const RemoteConfigSchema& schema) {
    RemoteConfigDocument document;
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    const engine::Json parsed = engine::Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        document.problems.push_back("the document is not valid JSON");
        return document;
    }
    if (!parsed.is_object()) {
        document.problems.push_back("the document is not a JSON object of keys");
        return document;
    }
    // Set before the keys are looked at, so {} or an object with only refused keys still counts as
    // a document.
    document.isObject = true;
    for (const auto& [key, value] : parsed.items()) {
        const auto it = schema.find(key);
        if (it == schema.end()) {
            document.problems.push_back("unknown key " + Quoted(key) + " ignored");
        } else if (!Fits(value, it->second)) {
            document.problems.push_back(Quoted(key) + " must be " + KindName(it->second) + "; ignored");
        } else {
            document.values[key] = value;
        }
    }
    return document;
}

}  // namespace services
