/*
 * Turns a JSON settings file into a checked SecuritySettings. Loading reads the whole text and
 * parses it, then the three string fields are pulled out, the salt is decoded, and sizes and
 * characters are checked last. The check itself returns a problem text, while the loading path
 * throws ConfigError at the first problem it meets.
 */
#include "game/core/data/security_settings.h"

#include <fstream>
#include <sstream>

#include "puzzle/io/config_error.h"

namespace game::core {
namespace {

// Plain range tests keep the answer independent of the locale and well defined for negative char
// values, unlike std::isalnum.
bool IsAsciiAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string CheckPassPhrase(const std::string& field, const std::string& phrase) {
    // The size counts bytes: 30 ASCII letters plus one two-byte UTF-8 letter make 32, pass here
    // and are refused by the loop below.
    if (phrase.size() != SecuritySettings::kPassPhraseLength)
        return field + ": must be exactly " + std::to_string(SecuritySettings::kPassPhraseLength) +
               " characters, got " + std::to_string(phrase.size());
    for (const char c : phrase)
        if (!IsAsciiAlphanumeric(c)) return field + ": must hold only the ASCII letters and digits";
    return {};
}

std::string ReadString(const engine::Json& document, std::string_view field, const std::string& source) {
    std::string error;
    std::optional<std::string> value = engine::ReadField<std::string>(document, field, source, error);
    if (!value) throw puzzle::io::ConfigError(error);
    return std::move(*value);
}

}  // namespace

std::string CheckSecuritySettings(const SecuritySettings& settings) {
    if (settings.salt.size() != SecuritySettings::kSaltSize)
        return "salt: must be exactly " + std::to_string(SecuritySettings::kSaltSize) + " bytes, got " +
               std::to_string(settings.salt.size());
    // Only the first problem is reported, in the order salt, key-name phrase, cipher phrase.
    if (auto problem = CheckPassPhrase("keyNamePassPhrase", settings.keyNamePassPhrase); !problem.empty())
        return problem;
    return CheckPassPhrase("cipherPassPhrase", settings.cipherPassPhrase);
}

SecuritySettings SecuritySettingsFromJson(const engine::Json& document, const std::string& source) {
    SecuritySettings settings;
    const std::string saltText = ReadString(document, "salt", source);
    // Decoding checks the form only: "AAAA" gives 3 bytes, passes here and fails the size check
    // later with "got 3".
    std::optional<engine::crypto::Bytes> salt = engine::crypto::Base64Decode(saltText);
    if (!salt) throw puzzle::io::ConfigError(source + ": salt: must be standard padded Base64");
    settings.salt = std::move(*salt);
    settings.keyNamePassPhrase = ReadString(document, "keyNamePassPhrase", source);
    settings.cipherPassPhrase = ReadString(document, "cipherPassPhrase", source);
    if (const std::string problem = CheckSecuritySettings(settings); !problem.empty())
        throw puzzle::io::ConfigError(source + ": " + problem);
    return settings;
}

SecuritySettings LoadSecuritySettings(const std::filesystem::path& path) {
    const std::string source = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw puzzle::io::ConfigError(source + ": cannot open");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // Parsed here rather than with the engine's helper: its error message
    // quotes the text around the fault, which would put a pass phrase in
    // the log.
    const engine::Json document = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a failed parse, an empty file included, shows only as a discarded
    // value, so this test must precede any field access.
    if (document.is_discarded()) throw puzzle::io::ConfigError(source + ": is not valid JSON");
    return SecuritySettingsFromJson(document, source);
}

}  // namespace game::core
