/*
 * Pins down how protected preferences are stored and what happens when an entry cannot be read.
 * ExpectedFormat rebuilds names and contents from the crypto functions, and the tests compare them
 * with what SecurityPlayerPrefs puts into the raw store, or plant its output there to be read
 * back. An entry passes through several stages on reading: name lookup, Base64, decryption, hash
 * and UTF-8 check. Failing at the lookup is silent, while failing later logs a warning with the
 * plain key, and either way the caller gets its default.
 */
#include "game/core/data/security_player_prefs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/util/crypto.h"
#include "game/core/data/json_service.h"
#include "game/core/data/secure_player_prefs_module.h"
#include "tests/game/data/store_test_support.h"
#include "tests/game/support/engine_log_capture.h"

namespace {

namespace crypto = engine::crypto;
using fizzwell::testing::EngineLogCapture;
using fizzwell::testing::StoreFile;
using fizzwell::testing::TestSecuritySettings;
using game::core::SecurityPlayerPrefs;
using game::core::SecuritySettings;

// The stored format worked out from the primitives alone, apart from the
// class, so that a change of format shows up as a failure here.
struct ExpectedFormat {
    explicit ExpectedFormat(const SecuritySettings& settings) {
        // The salt for key names is itself derived: 16 bytes from PBKDF2, kept as 24 characters of
        // Base64 text and appended in that form.
        keyNameSalt = crypto::Base64Encode(crypto::Pbkdf2HmacSha1(settings.keyNamePassPhrase, settings.salt, 1000, 16));
        // One derivation of 48 bytes supplies both cipher inputs: the first 32 are the AES-256 key
        // and the other 16 the CBC initialisation vector.
        const crypto::Bytes stream = crypto::Pbkdf2HmacSha1(settings.cipherPassPhrase, settings.salt, 1000, 48);
        key.assign(stream.begin(), stream.begin() + 32);
        iv.assign(stream.begin() + 32, stream.end());
    }
    // The preference store sees only this digest, which is why the key cannot be recognised in the
    // file.
    std::string Name(const std::string& plainKey) const { return crypto::Md5Hex(plainKey + keyNameSalt); }
    // Key and vector are fixed by the settings, so equal text always encrypts to equal output and
    // a test can compare stored contents directly. It adds no hash, which lets the damage cases
    // build entries with a wrong one or none.
    std::string EncryptRaw(const std::string& plain) const {
        return crypto::Base64Encode(*crypto::Aes256CbcEncrypt(key, iv, crypto::ToBytes(plain)));
    }
    // The value is followed by its 32 hash characters. For "v" that makes 33 bytes, padded to 48
    // by the cipher and stored as 64 characters of Base64.
    std::string Content(const std::string& value) const { return EncryptRaw(value + crypto::Md5Hex(value)); }

    std::string keyNameSalt;
    crypto::Bytes key;
    crypto::Bytes iv;
};

// file comes before prefs because prefs is constructed on its store. Both prefs and format start
// from the same settings, otherwise no name or content would match.
class SecurityPrefsTest : public ::testing::Test {
protected:
    StoreFile file;
    SecurityPlayerPrefs prefs{file.Store(), TestSecuritySettings()};
    ExpectedFormat format{TestSecuritySettings()};
};

TEST_F(SecurityPrefsTest, AnEntryIsStoredUnderItsHashedNameEncryptedWithItsHash) {
    ASSERT_TRUE(prefs.SetString("k", "v"));
    EXPECT_EQ(prefs.KeyNameSalt(), format.keyNameSalt);
    EXPECT_EQ(prefs.EntryName("k"), format.Name("k"));
    EXPECT_EQ(file.Store().GetString(format.Name("k")), format.Content("v"));
    // The hash is the plain MD5 of the value, without any salt.
    EXPECT_EQ(prefs.MakeHash("v"), "9e3669d19b675bd57058fd4664205d2a");
    EXPECT_FALSE(file.Store().HasKey("k"));
}

// The same entry as worked out once outside this code base; entries that
// players already have on disk must keep reading.
TEST_F(SecurityPrefsTest, TheFormatMatchesAnEntryWorkedOutElsewhere) {
    // ExpectedFormat relies on the engine's own crypto functions, so only fixed texts like these
    // can notice a change inside those functions.
    ASSERT_TRUE(prefs.SetString("k", "v"));
    EXPECT_EQ(prefs.KeyNameSalt(), "6kM1/wptQx73SdbHAZQijQ==");
    EXPECT_EQ(prefs.EntryName("k"), "e578c797b7f0ed1490a0e895efbb3fdb");
    EXPECT_EQ(file.Store().GetString("e578c797b7f0ed1490a0e895efbb3fdb"),
              "vZPKdzbWXyOX+CNAAtTfciOAjpdAc+0X6OJIqk+sxVelyhObAUYCOrxAz+c7KvnY");
}

TEST_F(SecurityPrefsTest, NumbersAreStoredAsTheirDecimalText) {
    prefs.SetInt("int", -42);
    // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would come
    // back as 9007199254740992.
    prefs.SetLong("long", 9007199254740993);
    // The text is the short form "0.1", not the longer digits of the float's exact value.
    prefs.SetFloat("float", 0.1f);
    EXPECT_EQ(file.Store().GetString(format.Name("int")), format.Content("-42"));
    EXPECT_EQ(file.Store().GetString(format.Name("long")), format.Content("9007199254740993"));
    EXPECT_EQ(file.Store().GetString(format.Name("float")), format.Content("0.1"));
    EXPECT_EQ(prefs.GetLong("long", 0), 9007199254740993);
}

TEST_F(SecurityPrefsTest, FloatTextReadsBackAsTheSameFloat) {
    // Includes the limits of the type, negative zero, infinity, and 16777217, which already
    // becomes 16777216 as a float.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            123456.789f,
                            16777217.0f,
                            -2.5e-38f,
                            -0.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        prefs.SetFloat("f", value);
        // Compares bits because -0.0f == 0.0f would hide a lost sign. The default 7 is not among
        // the values, so a failed read shows up.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat("f", 7.0f)), std::bit_cast<std::uint32_t>(value))
            << prefs.GetString("f", "") << " from " << value;
    }
}

// One stored text and what each getter makes of it. An empty optional means that the getter must
// return its default.
struct NumberText {
    std::string text;
    std::optional<int> asInt;
    std::optional<std::int64_t> asLong;
    std::optional<float> asFloat;
};

TEST_F(SecurityPrefsTest, OnlyAWholeNumberTextReadsAsANumber) {
    // Blanks, a plus sign, a hex prefix and trailing letters are all refused, not skipped. The
    // types differ at their limits: 2147483648 is one too large for int but fits the other two,
    // and -9223372036854775809 is one too small for a 64-bit integer, so only the float reads it.
    const NumberText cases[] = {
        {"", {}, {}, {}},
        {"abc", {}, {}, {}},
        {"12abc", {}, {}, {}},
        {" 12", {}, {}, {}},
        {"12 ", {}, {}, {}},
        {"+5", {}, {}, {}},
        {"0x10", {}, {}, {}},
        {"1,5", {}, {}, {}},
        {"--1", {}, {}, {}},
        {"1.5", {}, {}, 1.5f},
        {"-17", -17, -17, -17.0f},
        {"2147483648", {}, 2147483648, 2147483648.0f},
        {"-9223372036854775809", {}, {}, -9223372036854775808.0f},
        {"1e60", {}, {}, {}},
    };
    // The default 99 appears in none of the texts, so it can only mean a refusal.
    for (const NumberText& c : cases) {
        ASSERT_TRUE(prefs.SetString("n", c.text));
        EXPECT_EQ(prefs.GetInt("n", 99), c.asInt.value_or(99)) << '"' << c.text << '"';
        EXPECT_EQ(prefs.GetLong("n", 99), c.asLong.value_or(99)) << '"' << c.text << '"';
        EXPECT_EQ(prefs.GetFloat("n", 99.0f), c.asFloat.value_or(99.0f)) << '"' << c.text << '"';
    }
}

TEST_F(SecurityPrefsTest, DeleteKeyRemovesOneEntryAndDeleteAllEverything) {
    prefs.SetString("a", "1");
    prefs.SetString("b", "2");
    // Written past the class, under its plain name, to show how far DeleteAll reaches.
    file.Store().SetString("plain", "3");
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(file.Store().HasKey(format.Name("a")));
    EXPECT_EQ(prefs.GetString("b", ""), "2");
    // This empties the whole preference store, including entries that other code wrote without
    // encryption.
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(file.Store().HasKey("plain"));
}

TEST_F(SecurityPrefsTest, AValueThatIsNotUtf8IsRefusedAndTheOldOneKept) {
    ASSERT_TRUE(prefs.SetString("k", "old"));
    EngineLogCapture log;
    // After 0xc3 a continuation byte has to follow, and "(" is not one. The value is checked
    // before anything is written, so the old entry stays.
    EXPECT_FALSE(prefs.SetString("k", "bad \xc3("));
    EXPECT_EQ(prefs.GetString("k", ""), "old");
    EXPECT_TRUE(log.Contains("error")) << log.Text();
    EXPECT_TRUE(log.Contains("'k'")) << log.Text();
}

TEST(SecurityPrefs, SettingsItRefusesAreAProgrammingError) {
    StoreFile file;
    SecuritySettings settings = TestSecuritySettings();
    // A salt one byte short is refused by the constructor, before any entry can be written with
    // it.
    settings.salt.pop_back();
    EXPECT_THROW(SecurityPlayerPrefs(file.Store(), settings), std::invalid_argument);
}

// --- Entries written with other settings ---

struct OtherSettings {
    // Labels the case in the test's name and in failure output.
    const char* what;
    std::function<void(SecuritySettings&)> change;
    // True when the reader still finds the entry under its name but cannot decrypt it. False when
    // the change alters the name itself, so that the entry looks absent and nothing is logged.
    bool foundButUnreadable;
};

void PrintTo(const OtherSettings& c, std::ostream* out) { *out << c.what; }

class SecurityPrefsOtherSettings : public ::testing::TestWithParam<OtherSettings> {};

TEST_P(SecurityPrefsOtherSettings, CannotReadTheEntries) {
    StoreFile file;
    SecurityPlayerPrefs writer(file.Store(), TestSecuritySettings());
    ASSERT_TRUE(writer.SetString("PlayerData", "secret"));
    SecuritySettings other = TestSecuritySettings();
    GetParam().change(other);
    // Works on the same store as the writer, so the settings are the only difference between them.
    SecurityPlayerPrefs reader(file.Store(), other);

    EngineLogCapture log;
    EXPECT_EQ(reader.GetString("PlayerData", "none"), "none");
    // HasKey is false even where an entry lies under the right name, because it counts only
    // entries that can be read.
    EXPECT_FALSE(reader.HasKey("PlayerData"));
    EXPECT_EQ(log.Contains("warning"), GetParam().foundButUnreadable) << log.Text();
    EXPECT_FALSE(log.Contains("secret")) << log.Text();
}

// Each change keeps the length of its setting, so the constructor still accepts it. The pass
// phrase for names and the salt both feed the entry name, whereas the cipher pass phrase affects
// only the content.
INSTANTIATE_TEST_SUITE_P(
    Changes, SecurityPrefsOtherSettings,
    ::testing::Values(
        OtherSettings{"KeyNamePassPhrase", [](SecuritySettings& s) { s.keyNamePassPhrase[0] = 'B'; }, false},
        OtherSettings{"Salt", [](SecuritySettings& s) { s.salt[7] ^= 1; }, false},
        OtherSettings{"CipherPassPhrase", [](SecuritySettings& s) { s.cipherPassPhrase[31] = 'q'; }, true}),
    [](const auto& p) { return std::string(p.param.what); });

// --- Damaged entries ---

struct Damage {
    const char* what;
    // Writes the damaged content straight into the preference store.
    std::function<void(engine::PreferenceStore&, const ExpectedFormat&, const std::string& name)> plant;
};

void PrintTo(const Damage& c, std::ostream* out) { *out << c.what; }

class SecurityPrefsDamage : public ::testing::TestWithParam<Damage> {};

// Reads through the module, so that every typed getter, and not just GetString, is shown to fall
// back to its default.
TEST_P(SecurityPrefsDamage, ReadsAsMissingWithAWarningNamingTheKey) {
    StoreFile file;
    const ExpectedFormat format(TestSecuritySettings());
    const game::core::JsonService json;
    game::core::SecurePlayerPrefsModule data(json, file.Store(), TestSecuritySettings());
    GetParam().plant(file.Store(), format, format.Name("PlayerData"));

    EngineLogCapture log;
    EXPECT_EQ(data.GetString("PlayerData", "fallback"), "fallback");
    EXPECT_EQ(data.GetInt("PlayerData", 5), 5);
    EXPECT_TRUE(data.GetBool("PlayerData", true));
    EXPECT_EQ(data.GetObject("PlayerData", fizzwell::testing::Sample{3, "d", {}}).coins, 3);
    EXPECT_FALSE(data.HasKey("PlayerData"));
    EXPECT_TRUE(log.Contains("warning")) << log.Text();
    // The store knows only the hashed name, so the warning has to carry the key the caller asked
    // for.
    EXPECT_TRUE(log.Contains("'PlayerData'")) << log.Text();
    // The planted values contain this word, so its absence shows that no stored content was
    // logged.
    EXPECT_FALSE(log.Contains("planted")) << log.Text();
}

// A well-formed hash of a different text: its length and characters are right, and only the
// comparison can reject it.
const std::string kHashOfOther = crypto::Md5Hex("other");

INSTANTIATE_TEST_SUITE_P(
    Kinds, SecurityPrefsDamage,
    ::testing::Values(
        Damage{"NotBase64", [](auto& s, auto&, auto& n) { s.SetString(n, "planted!"); }},
        Damage{"Base64WithALineBreak", [](auto& s, auto& f, auto& n) { s.SetString(n, f.Content("planted") + "\n"); }},
        Damage{"NotWholeBlocks",
               [](auto& s, auto&, auto& n) {
                   // The Base64 is valid, but 20 bytes are not a multiple of the 16-byte AES
                   // block.
                   s.SetString(n, crypto::Base64Encode(crypto::ToBytes("planted 20 bytes....")));
               }},
        Damage{"BadPadding",
               [](auto& s, auto& f, auto& n) {
                   // One block whose last plain byte, read as padding, is 0.
                   const auto whole = *crypto::Aes256CbcEncrypt(f.key, f.iv,
                                                                crypto::ToBytes(std::string("planted 15 byte\0", 16)));
                   // The 16 plain bytes fill a block, so encryption appends a second one holding
                   // only padding. Keeping the first 16 bytes drops it, and decryption then finds
                   // the 0 where padding should be.
                   s.SetString(n, crypto::Base64Encode(crypto::Bytes(whole.begin(), whole.begin() + 16)));
               }},
        Damage{"HashMismatch",
               [](auto& s, auto& f, auto& n) { s.SetString(n, f.EncryptRaw("planted" + kHashOfOther)); }},
        Damage{"ShorterThanAHash", [](auto& s, auto& f, auto& n) { s.SetString(n, f.EncryptRaw("planted")); }},
        Damage{"EmptyPlainText", [](auto& s, auto& f, auto& n) { s.SetString(n, f.EncryptRaw("")); }},
        Damage{"NotUtf8",
               [](auto& s, auto& f, auto& n) {
                   // The hash added below is correct for these bytes, so only the UTF-8 check can
                   // refuse the entry.
                   const std::string value = "planted \xff\xfe";
                   s.SetString(n, f.EncryptRaw(value + crypto::Md5Hex(value)));
               }},
        Damage{"UpperCaseHash",
               [](auto& s, auto& f, auto& n) {
                   std::string hash = crypto::Md5Hex("planted");
                   // Same digest, different letter case: the hash is compared as exact text. The
                   // cast is needed because toupper is undefined for negative char values.
                   for (char& c : hash) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                   s.SetString(n, f.EncryptRaw("planted" + hash));
               }},
        Damage{"EmptyEntry", [](auto& s, auto&, auto& n) { s.SetString(n, ""); }},
        Damage{"NotText", [](auto& s, auto&, auto& n) { s.SetInt(n, 5); }}),
    [](const auto& p) { return std::string(p.param.what); });

}  // namespace
