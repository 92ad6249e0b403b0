#include "game/core/record/data_controller.h"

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
    engine::PreferenceStore& Raw() { return *m_Store; }

private:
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
        game::core::Controllers::Add<game::core::IStoreProvider>(&stores);
        engine::Node& bus = fixture.scene.Root().AddChild("EventController");
        auto& data = bus.AddChild("DataController").AddComponent<DataController>();
        data.SetGameConfig(std::make_shared<game::core::GameConfig>(Pool::Get<game::core::GameConfig>()));
        data.SetAppVersion(version);
        bus.AddComponent<game::core::EventController>();
        fixture.Step();
    }
    ~GameRun() { game::core::EventController::ResetStaticState(); }

    PlayerSecret& Record() { return Pool::Get<PlayerSecret>(); }
    void Pause() { fixture.scene.BroadcastPause(true); }

    FileStores stores;
    engine::testing::SceneFixture fixture;
};

class DataControllerTest : public fizzwell::testing::RecordFixture {
protected:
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
        written = first.stores.Json().ToJson(record);
    }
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
        EXPECT_FALSE(run.stores.DataSecure().HasKey(DataController::PLAYER_DATA_KEY));
        Switches().isDebugReset = true;
        run.Pause();
        run.fixture.scene.BroadcastQuit();
        EXPECT_FALSE(run.stores.DataSecure().HasKey(DataController::PLAYER_DATA_KEY));
        Switches().isDebugReset = false;
        run.fixture.scene.BroadcastQuit();
        EXPECT_TRUE(run.stores.DataSecure().HasKey(DataController::PLAYER_DATA_KEY));
    }
}

TEST_F(DataControllerTest, ADamagedEntryGivesTheFixedUpDefaultRecordAndAWarning) {
    {
        // A readable entry whose coins are text.
        FileStores stores(File());
        stores.DataSecure().SetString(DataController::PLAYER_DATA_KEY, "{\"money\": \"ninety-nine\"}");
        stores.DataSecure().Save();
    }
    fizzwell::testing::EngineLogCapture log;
    GameRun run(File());
    EXPECT_EQ(run.Record().money, 0);
    EXPECT_EQ(run.Record().unlockedTube, std::vector<int>{0});
    EXPECT_TRUE(run.Record().liveData.has_value());
    EXPECT_TRUE(log.Contains("warning")) << log.Text();
}

TEST_F(DataControllerTest, StartUpSharesTheConfigurationAndRaisesTheFirstEvent) {
    Config().interDelayConfig.inter45CountRequire = 7;
    Config().emptyConfig.configData = 12;
    fizzwell::testing::EngineLogCapture log;
    GameRun run(File());
    EXPECT_EQ(Switches().interDelayConfig->inter45CountRequire, 7);
    EXPECT_TRUE(log.Contains("event none"));
    EXPECT_TRUE(log.Contains("emptyConfig : 12"));
    EXPECT_TRUE(log.Contains("Application.version 2.0.1"));
    EXPECT_EQ(game::core::Controllers::Get<DataController>(), run.fixture.scene.Root().Find("EventController/DataController")->GetComponent<DataController>());
}

}  // namespace
