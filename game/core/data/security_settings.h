#pragma once

#include <filesystem>
#include <string>

#include "engine/util/crypto.h"
#include "engine/util/json.h"

namespace game::core {

// The secrets of the protected store. Every build that reads the same stored
// data must use the same values, so they ship as a settings file rather than
// living in code.
struct SecuritySettings {
    static constexpr std::size_t kSaltSize = 8;
    static constexpr std::size_t kPassPhraseLength = 32;

    engine::crypto::Bytes salt;
    std::string keyNamePassPhrase;
    std::string cipherPassPhrase;
};

// Empty when the settings are usable; otherwise the field and what is wrong
// with it (never the value).
std::string CheckSecuritySettings(const SecuritySettings& settings);

// {"salt": "<Base64 of 8 bytes>", "keyNamePassPhrase": "...",
//  "cipherPassPhrase": "..."}, each phrase 32 ASCII letters and digits.
// Throws puzzle::io::ConfigError naming the source and the field.
SecuritySettings SecuritySettingsFromJson(const engine::Json& document, const std::string& source);
SecuritySettings LoadSecuritySettings(const std::filesystem::path& path);

}  // namespace game::core
