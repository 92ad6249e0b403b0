/*
 * Holds the reading of the security settings to strict rules: a base64 salt of eight bytes and two
 * pass phrases of 32 characters. A good document is read first; the parameterised suite then
 * spoils one field of that document at a time and expects a ConfigError. The last test goes
 * through the file loader instead, with a file that is absent and one that breaks off inside a
 * string. Messages have to say where the problem is without repeating the setting itself.
 */
#include "game/core/data/security_settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "puzzle/io/config_error.h"
#include "tests/engine/temp_dir.h"

namespace {

using game::core::LoadSecuritySettings;
using game::core::SecuritySettings;
using game::core::SecuritySettingsFromJson;
using puzzle::io::ConfigError;

TEST(SecuritySettings, TheShippedFileIsValid) {
    const SecuritySettings settings = LoadSecuritySettings(std::filesystem::path(FIZZWELL_ASSETS_DIR) / "config" /
                                                           "security_settings.json");
    EXPECT_EQ(settings.salt.size(), 8u);
    EXPECT_EQ(game::core::CheckSecuritySettings(settings), "");
    // Two phrases can each be well formed and still be equal, so their difference is asserted on
    // its own.
    EXPECT_NE(settings.keyNamePassPhrase, settings.cipherPassPhrase);
}

TEST(SecuritySettings, AValidDocumentIsReadAsIs) {
    const auto settings = SecuritySettingsFromJson({{"salt", "AQIDBAUGBwg="},
                                                    {"keyNamePassPhrase", "abcdefghijklmnopqrstuvwxyz012345"},
                                                    {"cipherPassPhrase", "ABCDEFGHIJKLMNOPQRSTUVWXYZ678901"}},
                                                   "s.json");
    // Twelve base64 characters with one pad carry 12 / 4 * 3 - 1 = 8 bytes, the length a salt must
    // have.
    EXPECT_EQ(settings.salt, (engine::crypto::Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(settings.keyNamePassPhrase, "abcdefghijklmnopqrstuvwxyz012345");
    EXPECT_EQ(settings.cipherPassPhrase, "ABCDEFGHIJKLMNOPQRSTUVWXYZ678901");
}

struct BadField {
    // Serves both as the JSON key to spoil and as the text looked for in the message, so it must
    // match the key exactly.
    const char* field;
    engine::Json value;  // null removes the field
};

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter with it,
// instead of a dump of raw bytes.
void PrintTo(const BadField& c, std::ostream* out) { *out << c.field << " = " << c.value.dump(); }

class SecuritySettingsBad : public ::testing::TestWithParam<BadField> {};

// The values are secrets: a message names the field, never what it held.
TEST_P(SecuritySettingsBad, FailsNamingTheFileAndTheField) {
    // Starting from a document that is valid as a whole leaves the one changed field as the only
    // cause of a failure.
    engine::Json document = {{"salt", "AQIDBAUGBwg="},
                             {"keyNamePassPhrase", "abcdefghijklmnopqrstuvwxyz012345"},
                             {"cipherPassPhrase", "ABCDEFGHIJKLMNOPQRSTUVWXYZ678901"}};
    if (GetParam().value.is_null())
        document.erase(GetParam().field);
    else
        document[GetParam().field] = GetParam().value;
    try {
        SecuritySettingsFromJson(document, "security_settings.json");
        // FAIL() records the failure and returns; without it a document accepted by mistake would
        // pass unnoticed.
        FAIL() << "accepted";
    } catch (const ConfigError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("security_settings.json"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
        // The removed fields, the number and the array hold no string that could be searched for.
        if (GetParam().value.is_string()) {
            EXPECT_EQ(message.find(GetParam().value.get<std::string>()), std::string::npos) << message;
        }
    }
}

// The phrase ending in "-" has the right length, 26 + 6 = 32, and fails on the character alone.
// The one ending in "é" has 31 characters but 32 bytes in UTF-8, so counting bytes would not catch
// it. Fields repeat, so the index keeps the generated names unique, as in salt0 and salt1.
INSTANTIATE_TEST_SUITE_P(Fields, SecuritySettingsBad,
                         ::testing::Values(BadField{"salt", nullptr}, BadField{"salt", 12345678},
                                           BadField{"salt", "not base64!"},
                                           BadField{"salt", "AQIDBAUGBw=="},  // 7 bytes
                                           BadField{"salt", "AQIDBAUGBwgJ"},  // 9 bytes
                                           BadField{"keyNamePassPhrase", nullptr},
                                           BadField{"keyNamePassPhrase", "abcdefghijklmnopqrstuvwxyz01234"},    // 31
                                           BadField{"keyNamePassPhrase", "abcdefghijklmnopqrstuvwxyz0123456"},  // 33
                                           BadField{"cipherPassPhrase", "ABCDEFGHIJKLMNOPQRSTUVWXYZ67890-"},
                                           BadField{"cipherPassPhrase", "ABCDEFGHIJKLMNOPQRSTUVWXYZ6789é"},
                                           BadField{"cipherPassPhrase", engine::Json::array()}),
                         [](const auto& p) { return std::string(p.param.field) + std::to_string(p.index); });

TEST(SecuritySettings, AFileThatIsMissingOrNotJsonFailsWithoutQuotingIt) {
    engine::testing::TempDir dir;
    EXPECT_THROW(LoadSecuritySettings(dir / "absent.json"), ConfigError);

    const auto path = dir / "broken.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // loading. The second string never ends, which makes the parser stop inside the secret, where
    // an error message could easily quote it.
    std::ofstream(path) << R"({"salt": "AQIDBAUGBwg=", "keyNamePassPhrase": "SECRETSECRET)";
    try {
        LoadSecuritySettings(path);
        FAIL() << "accepted";
    } catch (const ConfigError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("broken.json"), std::string::npos) << message;
        EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
    }
}

}  // namespace
