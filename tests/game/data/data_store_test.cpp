// Behaviour shared by the plain and the protected store, run against both.
#include <climits>
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "game/core/data/player_prefs_module.h"
#include "game/core/data/secure_player_prefs_module.h"
#include "tests/game/data/store_test_support.h"
#include "tests/game/support/engine_log_capture.h"

namespace {

using fizzwell::testing::EngineLogCapture;
using fizzwell::testing::Sample;
using fizzwell::testing::StoreFile;
using fizzwell::testing::TestSecuritySettings;
using game::core::IDataService;
using game::core::JsonService;

// Chooses the implementation under test and is the parameter of the DataStore suite.
enum class Kind { Plain, Secure };

// json and store are handed on by reference, so the caller has to keep both alive as long as the
// returned module.
std::unique_ptr<IDataService> MakeStore(Kind kind, const JsonService& json, engine::PreferenceStore& store) {
    if (kind == Kind::Plain) return std::make_unique<game::core::PlayerPrefsModule>(json, store);
    return std::make_unique<game::core::SecurePlayerPrefsModule>(json, store, TestSecuritySettings());
}

class DataStore : public ::testing::TestWithParam<Kind> {
protected:
    // Creates the module on first use, which lets the same call work again after Reopen has
    // dropped it.
    IDataService& Data() {
        if (!m_Data) m_Data = MakeStore(GetParam(), m_Json, m_File.Store());
        return *m_Data;
    }
    // Closes the database and opens it again, as the next run would.
    void Reopen() {
        // The module goes first because it was built on the store that the next line closes. The
        // next call to Data() makes a new one on the reopened file.
        m_Data.reset();
        m_File.Reopen();
    }
    engine::PreferenceStore& Raw() { return m_File.Store(); }

private:
    JsonService m_Json;
    StoreFile m_File;
    // Declared last so that it is destroyed first, before the json service and the file it was
    // given.
    std::unique_ptr<IDataService> m_Data;
};

// Every read passes a default that differs from the stored value, so a lost entry cannot pass for
// a kept one. Floats are compared exactly, down to the smallest denormal.
TEST_P(DataStore, EveryTypeSurvivesAReopenOfTheFile) {
    const Sample sample{987654, "Ünïcødé 'quoted'; --", {0, 4, 11}};
    Data().SetInt("min", INT_MIN);
    Data().SetInt("max", INT_MAX);
    Data().SetBool("yes", true);
    Data().SetBool("no", false);
    Data().SetFloat("third", 1.0f / 3.0f);
    Data().SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(Data().SetString("text", "Ünïcødé ✓ \"x\""));
    EXPECT_TRUE(Data().SetObject("record", sample));
    ASSERT_TRUE(Data().Save());

    Reopen();
    EXPECT_EQ(Data().GetInt("min", 0), INT_MIN);
    EXPECT_EQ(Data().GetInt("max", 0), INT_MAX);
    EXPECT_TRUE(Data().GetBool("yes", false));
    EXPECT_FALSE(Data().GetBool("no", true));
    EXPECT_EQ(Data().GetFloat("third", 0), 1.0f / 3.0f);
    EXPECT_EQ(Data().GetFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(Data().GetString("text", ""), "Ünïcødé ✓ \"x\"");
    EXPECT_EQ(Data().GetObject("record", Sample{}), sample);
    for (const char* key : {"min", "max", "yes", "no", "third", "tiny", "text", "record"})
        EXPECT_TRUE(Data().HasKey(key)) << key;
}

TEST_P(DataStore, ChangesThatWereNotSavedAreGoneAfterAReopen) {
    Data().SetInt("coins", 5);
    // No Save() comes before this, so the value exists only in the session that ends here.
    Reopen();
    EXPECT_FALSE(Data().HasKey("coins"));
    EXPECT_EQ(Data().GetInt("coins", -3), -3);
}

TEST_P(DataStore, MissingEntriesGiveTheDefaultsQuietly) {
    EngineLogCapture log;
    const Sample fallback{1, "fallback", {2}};
    EXPECT_EQ(Data().GetInt("none", 17), 17);
    EXPECT_TRUE(Data().GetBool("none", true));
    EXPECT_FALSE(Data().GetBool("none", false));
    EXPECT_EQ(Data().GetFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(Data().GetString("none", "fallback"), "fallback");
    EXPECT_EQ(Data().GetObject("none", fallback), fallback);
    EXPECT_FALSE(Data().HasKey("none"));
    // A missing entry is normal, as on a first run, and must not log anything, unlike an entry
    // that is present but unusable.
    EXPECT_EQ(log.Text(), "");
}

// An empty stored means that no entry is written before the read.
struct BoolCase {
    std::optional<int> stored;
    bool defaultValue;
    bool expected;
};

// GetBool reads the integer: 0 is false, -1 gives the default, and other values such as 2 or -7
// are true. A stored -1 therefore cannot be told from a missing flag.
TEST_P(DataStore, BooleansAreIntegersWithMinusOneStandingForMissing) {
    const BoolCase cases[] = {
        {std::nullopt, true, true}, {std::nullopt, false, false},
        {1, false, true},           {0, true, false},
        {2, false, true},           {-7, false, true},
        {-1, true, true},           {-1, false, false},
    };
    for (const BoolCase& c : cases) {
        // Each stored value gets its own key, such as "flag2", so the cases without a value read
        // "flag-missing", which is never written.
        const std::string key = "flag" + (c.stored ? std::to_string(*c.stored) : std::string("-missing"));
        if (c.stored) Data().SetInt(key, *c.stored);
        EXPECT_EQ(Data().GetBool(key, c.defaultValue), c.expected)
            << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default " << c.defaultValue;
    }
    Data().SetBool("written", true);
    EXPECT_EQ(Data().GetInt("written", 0), 1);
    Data().SetBool("written", false);
    EXPECT_EQ(Data().GetInt("written", 9), 0);
}

TEST_P(DataStore, ObjectTextThatIsNotUsableGivesTheDefaultAndAWarningNamingTheType) {
    const Sample fallback{1, "fallback", {2}};
    // In turn: broken syntax, an array, a field of the wrong type, and valid JSON that is no
    // object. SetString stores each as a proper entry, so only the conversion to Sample can fail.
    for (const std::string text : {"{", "[1,2]", R"({"coins":"many","name":"x","owned":[]})", "null"}) {
        // A fresh capture per text, so that one text's warning cannot count for the next.
        EngineLogCapture log;
        Data().SetString("record", text);
        EXPECT_EQ(Data().GetObject("record", fallback), fallback) << text;
        EXPECT_TRUE(log.Contains("warning")) << text << ": " << log.Text();
        EXPECT_TRUE(log.Contains("Sample")) << text << ": " << log.Text();
    }
}

TEST_P(DataStore, AnObjectThatCannotBeWrittenLeavesTheStoredOneInPlace) {
    const Sample stored{10, "kept", {1}};
    ASSERT_TRUE(Data().SetObject("record", stored));
    EngineLogCapture log;
    // The byte 0xc3 opens a two-byte UTF-8 sequence that never ends, so the name cannot be written
    // as JSON.
    EXPECT_FALSE(Data().SetObject("record", Sample{11, "not UTF-8 \xc3", {}}));
    EXPECT_EQ(Data().GetObject("record", Sample{}), stored);
}

TEST_P(DataStore, LoadHasNothingToDoAndNeverCallsBack) {
    bool called = false;
    Data().Load([&] { called = true; });
    EXPECT_FALSE(called);
}

INSTANTIATE_TEST_SUITE_P(Stores, DataStore, ::testing::Values(Kind::Plain, Kind::Secure),
                         [](const auto& p) { return p.param == Kind::Plain ? "Plain" : "Secure"; });

// The plain store shares its file with other writers of the engine store.
TEST(PlainStore, ValuesOtherWritersLeftThatDoNotFitGiveTheDefault) {
    StoreFile file;
    const JsonService json;
    game::core::PlayerPrefsModule data(json, file.Store());
    // 2^40 is too large for a 32-bit int, and 1e300 is far above the largest float, about 3.4e38.
    // Neither is cut down to fit.
    file.Store().SetInt("big", std::int64_t{1} << 40);
    file.Store().SetFloat("huge", 1e300);
    file.Store().SetString("text", "7");
    EXPECT_EQ(data.GetInt("big", 3), 3);
    EXPECT_EQ(data.GetFloat("huge", 0.5f), 0.5f);
    // The text "7" is not converted: an entry of another type counts as missing, for numbers and
    // booleans alike.
    EXPECT_EQ(data.GetInt("text", 4), 4);
    EXPECT_TRUE(data.GetBool("text", true));
    EXPECT_FALSE(data.GetBool("text", false));
}

}  // namespace
