#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/json.h"

namespace services {

// What a remote key must hold.
enum class RemoteValueKind { Bool, Int, Float, String };
using RemoteConfigSchema = std::map<std::string, RemoteValueKind, std::less<>>;

// A decoded remote document: the values that fit the schema, and one line
// for everything left out.
struct RemoteConfigDocument {
    bool isObject = false;  // the text was a JSON object
    engine::Json values = engine::Json::object();
    std::vector<std::string> problems;
};

// Reads a document of keys ({"key": value, ...}). An unknown key or a value
// of the wrong kind is left out with its reason; text that is not a JSON
// object gives no values at all. Never throws.
RemoteConfigDocument DecodeRemoteConfig(std::string_view text, const RemoteConfigSchema& schema);

}  // namespace services
