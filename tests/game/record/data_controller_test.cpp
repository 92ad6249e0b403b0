/*
 * Runs the game's start-up over a preference file on disk and checks how the player record is
 * saved, read back and, when its entry is damaged, set aside and replaced. A GameRun plays the
 * part of one process: it opens the file, registers the stores, puts a data controller below the
 * bus and steps a frame. Between two runs a test clears the Pool and calls SetUp again, so that
 * what the next run knows of the player comes from the file. Saves are triggered by broadcasting a
 * pause or a quit to the scene.
 */
#include "game/core/record/data_controller.h"

#include <fstream>

#include "engine/prefs/preference_store.h"
#include "game/core/data/json_service.h"
#include "game/core/data/player_prefs_module.h"
#include "game/core/data/secure_player_prefs_module.h"
#include "game/core/data/security_settings.h"
#include "game/core/data/store_provider.h"
#include "game/core/events/base_behaviour.h"
#include "game/core/events/event_controller.h"
#include "game/core/record/record_json.h"
#include "tests/engine/scene_fixture.h"
#include "tests/engine/temp_dir.h"
#include "tests/game/record/record_fixture.h"
#include "tests/game/support/engine_log_capture.h"

namespace {

using game::core::DataController;
using game::core::PlayerSecret;
using game::core::Pool;

// Fixed values, because entry names and contents depend on them: a later run over the same file
// finds and reads the record only with the same settings.
game::core::SecuritySettings TestSettings() {
    game::core::SecuritySettings settings;
    settings.salt = {1, 2, 3, 4, 5, 6, 7, 8};
    settings.keyNamePassPhrase = "KeyNamesKeyNamesKeyNamesKeyNames";
    settings.cipherPassPhrase = "CipherPhraseCipherPhraseCipherPh";
    return settings;
}

// The stores the services layer provides, over one database file.
class FileStores : public game::core::IStoreProvider {
public:
    explicit FileStores(const std::filesystem::path& file)
        : m_Store(std::move(engine::PreferenceStore::Open(file).store)),
          m_Normal(m_Json, *m_Store),
          m_Secure(m_Json, *m_Store, m_Settings) {}
    game::core::IJsonService& Json() override { return m_Json; }
    game::core::IDataService& DataNormal() override { return m_Normal; }
    game::core::IDataService& DataSecure() override { return m_Secure; }
    // Goes past the naming and ciphering of the secure module and shows entries as they are
    // stored.
    engine::PreferenceStore& Raw() { return *m_Store; }

private:
    // The declaration order matters: settings, JSON service and store are built before the two
    // modules that take them, and destroyed after them.
    game::core::SecuritySettings m_Settings = TestSettings();
    game::core::JsonService m_Json;
    std::unique_ptr<engine::PreferenceStore> m_Store;
    game::core::PlayerPrefsModule m_Normal;
    game::core::SecurePlayerPrefsModule m_Secure;
};

// One run of the game's start-up: the bus with the data controller below it.
class GameRun {
public:
    GameRun(const std::filesystem::path& file, const std::string& version = "2.0.1") : stores(file) {
        game::core::EventController::ResetStaticState();
        game::core::BaseBehaviour::ClearSharedCaches();
        // Ordinary log lines pass, as in a developer run.
        game::core::EventController::SetDeveloperRun(true);
        // Registered before the first frame, so the stores are in place when start-up runs.
        game::core::Controllers::Add<game::core::IStoreProvider>(&stores);
        engine::Node& bus = fixture.scene.Root().AddChild("EventController");
        auto& data = bus.AddChild("DataController").AddComponent<DataController>();
        // A copy of the pool's configuration, so values a test sets through Config() before the
        // run are taken along.
        data.SetGameConfig(std::make_shared<game::core::GameConfig>(Pool::Get<game::core::GameConfig>()));
        data.SetAppVersion(version);
        bus.AddComponent<game::core::EventController>();
        // This frame carries out the start-up; once the constructor returns, the record can be
        // read.
        fixture.Step();
    }
    ~GameRun() { game::core::EventController::ResetStaticState(); }

    // The record belongs to the Pool and not to the run, so it outlives the run until the Pool is
    // cleared.
    PlayerSecret& Record() { return Pool::Get<PlayerSecret>(); }
    void Pause() { fixture.scene.BroadcastPause(true); }

    // Declared before the fixture and so destroyed after it: the scene is taken down while its
    // stores still exist.
    FileStores stores;
    engine::testing::SceneFixture fixture;
};

class DataControllerTest : public fizzwell::testing::RecordFixture {
protected:
    // A directory for this test alone. Runs within the test share the one file in it, which is how
    // a record gets from one to the next.
    engine::testing::TempDir dir;
    std::filesystem::path File() const { return dir / "prefs.db"; }
};

TEST_F(DataControllerTest, ARecordWrittenByTheGameReadsBackIdentically) {
    std::string written;
    {
        GameRun first(File());
        PlayerSecret& record = first.Record();
        EXPECT_EQ(record.lastVersion, "2.0.1");
        record.money = 4321;
        record.level = 17;
        record.unlockedTube->push_back(3);
        record.AddHintSkill(game::core::HintSkillType::Hint, 2);
        record.liveData->UseLife();
        first.Pause();
        // Taken after the pause, so it includes anything the save itself changes. Comparing the
        // whole JSON text also catches a lost field that no single check names.
        written = first.stores.Json().ToJson(record);
    }
    // Without this the second run could find the first run's record still in memory, and the test
    // would pass without reading the file.
    Pool::Clear();
    SetUp();  // the configuration a fresh process loads again
    GameRun second(File());
    EXPECT_EQ(second.stores.Json().ToJson(second.Record()), written);
    EXPECT_FALSE(second.stores.Raw().HasKey("PlayerData")) << "the entry name is hashed";
}

TEST_F(DataControllerTest, NothingIsWrittenBeforeAPauseOrWhileADebugResetRuns) {
    {
        GameRun run(File());
        run.Record().money = 10;
        // Start-up and a change to the record write nothing by themselves.
        EXPECT_FALSE(run.stores.DataSecure().HasKey(DataController::PLAYER_DATA_KEY));
        Switches().isDebugReset = true;
        run.Pause();
        run.fixture.scene.BroadcastQuit();
        EXPECT_FALSE(run.stores.DataSecure().HasKey(DataController::PLAYER_DATA_KEY));
        Switches().isDebugReset = false;
        // The same quit now writes, which shows that the flag held back the earlier one and not a
        // broadcast that went nowhere.
        run.fixture.scene.BroadcastQuit();
        EXPECT_TRUE(run.stores.DataSecure().HasKey(DataController::PLAYER_DATA_KEY));
    }
}

TEST_F(DataControllerTest, ADamagedEntryGivesTheFixedUpDefaultRecordAndAWarning) {
    {
        // A readable entry whose coins are text.
        FileStores stores(File());
        // Stored through the secure module, so it deciphers properly and is valid JSON; it fails
        // only when the text is read as a number of coins.
        stores.DataSecure().SetString(DataController::PLAYER_DATA_KEY, "{\"money\": \"ninety-nine\"}");
        stores.DataSecure().Save();
    }
    // Set up before the run, because the warning comes during start-up.
    fizzwell::testing::EngineLogCapture log;
    GameRun run(File());
    EXPECT_EQ(run.Record().money, 0);
    // The default record has also been fixed up: tube 0 is unlocked and the life data exists.
    EXPECT_EQ(run.Record().unlockedTube, std::vector<int>{0});
    EXPECT_TRUE(run.Record().liveData.has_value());
    EXPECT_TRUE(log.Contains("warning")) << log.Text();
}

// The stored text of the record's entry, as the preference store holds it.
std::string RawEntry(FileStores& stores) {
    // The interface has no access to the entry names, so the cast goes to the module type that
    // FileStores returns here.
    auto& secure = static_cast<game::core::SecurePlayerPrefsModule&>(stores.DataSecure());
    return stores.Raw().GetString(secure.Security().EntryName(DataController::PLAYER_DATA_KEY));
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes unchanged for an exact comparison. A file that cannot be opened
    // reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One way to spoil a saved entry; the name becomes the suffix of the test's name.
struct EntryDamage {
    const char* name;
    void (*damage)(FileStores&);
};

class DamagedEntryTest : public DataControllerTest, public ::testing::WithParamInterface<EntryDamage> {};

TEST_P(DamagedEntryTest, IsCopiedAsideBeforeItIsReplacedAndThePlayerIsToldOnce) {
    std::string damaged;
    {
        GameRun first(File());
        first.Record().money = 777;
        first.Pause();
        // Comes after the pause, since the damage needs a saved entry to work on and a later save
        // would overwrite it.
        GetParam().damage(first.stores);
        first.stores.Raw().Save();
        // The stored text after the damage, still ciphered; the copy must match it byte for byte.
        damaged = RawEntry(first.stores);
        Switches().isDebugReset = true;  // the quit must not write the good record back
    }
    Pool::Clear();
    SetUp();  // a fresh process
    {
        GameRun second(File());
        EXPECT_EQ(second.Record().money, 0);
        auto* data = game::core::Controllers::Get<DataController>();
        EXPECT_EQ(data->TakeRecordNotice(), DataController::kDamagedRecordNotice);
        EXPECT_EQ(data->TakeRecordNotice(), "") << "told once";
        std::vector<std::filesystem::path> copies;
        // The copies are looked for beside the database file, by the mark in their names. Exactly
        // one is expected, so a second copy of the same damage would fail the test.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) copies.push_back(entry.path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(copies[0]), damaged);
        // After this quit the file should hold a readable record again, which the third run
        // confirms by having no notice to give.
        second.fixture.scene.BroadcastQuit();
    }
    Pool::Clear();
    SetUp();
    GameRun third(File());
    EXPECT_EQ(game::core::Controllers::Get<DataController>()->TakeRecordNotice(), "");
}

// The two cases fail at different stages: one spoils the ciphered text, the other deciphers well
// but holds something that is not a record.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedEntryTest,
    ::testing::Values(EntryDamage{"OneCipherCharacterChanged",
                                  [](FileStores& stores) {
                                      auto& secure = static_cast<game::core::SecurePlayerPrefsModule&>(
                                          stores.DataSecure());
                                      const std::string name = secure.Security().EntryName(
                                          DataController::PLAYER_DATA_KEY);
                                      std::string text = stores.Raw().GetString(name);
                                      // Changes the middle character, index 50 of 100, and keeps
                                      // the length. An 'A' becomes 'B' and anything else becomes
                                      // 'A', so the text is sure to differ. The entry must not be
                                      // empty, which the save before it ensures.
                                      text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
                                      stores.Raw().SetString(name, text);
                                  }},
                      EntryDamage{"NotARecord",
                                  [](FileStores& stores) {
                                      // Valid JSON, but an array where the record is an object.
                                      stores.DataSecure().SetString(DataController::PLAYER_DATA_KEY, "[1, 2, 3]");
                                  }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DataControllerTest, StartUpSharesTheConfigurationAndRaisesTheFirstEvent) {
    // Set before the run starts, so that the copy handed to the data controller contains both
    // values.
    Config().interDelayConfig.inter45CountRequire = 7;
    Config().emptyConfig.configData = 12;
    fizzwell::testing::EngineLogCapture log;
    GameRun run(File());
    EXPECT_EQ(Switches().interDelayConfig->inter45CountRequire, 7);
    EXPECT_TRUE(log.Contains("event none"));
    EXPECT_TRUE(log.Contains("emptyConfig : 12"));
    EXPECT_TRUE(log.Contains("Application.version 2.0.1"));
    // The registry must give the very component that sits in the scene, not another instance.
    EXPECT_EQ(game::core::Controllers::Get<DataController>(),
              run.fixture.scene.Root().Find("EventController/DataController")->GetComponent<DataController>());
}

}  // namespace
