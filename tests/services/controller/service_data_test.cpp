/*
 * Checks when ServiceData, the record of service settings, is read from the protected store and
 * written back. A controller loads it from there and shares the same object through the Pool;
 * SaveData, a pause and a quit write it. Some tests use a bare controller, others a full run in a
 * scene, and stored values are checked through a separate module on the same store.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/data/json_service.h"
#include "game/core/data/secure_player_prefs_module.h"
#include "game/core/registry/pool.h"
#include "services/controller/services_controller.h"
#include "tests/services/support/services_run.h"

namespace {

using fizzwell::testing::ServicesRun;
using fizzwell::testing::StoreFile;
using fizzwell::testing::TestSecuritySettings;
using game::core::Pool;
using services::ServiceData;
using services::ServicesController;
using services::TimeCheckType;

class ServiceDataTest : public ::testing::Test {
protected:
    // The Pool is shared by the whole process, so a record left by another test would be found
    // here. Resetting on both sides keeps the tests independent of their order.
    void SetUp() override { ServicesRun::ResetStatics(); }
    void TearDown() override { ServicesRun::ResetStatics(); }

    ServicesController Make() { return ServicesController({file.Store(), TestSecuritySettings()}); }
    // Opens the protected store without a controller, so a test can plant a record or see what was
    // really written.
    game::core::SecurePlayerPrefsModule Secure() { return {json, file.Store(), TestSecuritySettings()}; }

    StoreFile file;
    game::core::JsonService json;
};

TEST_F(ServiceDataTest, SaveDataWritesTheRecordThatTheNextRunReadsAndShares) {
    {
        ServicesController controller = Make();
        ServiceData& data = controller.GetServiceData();
        EXPECT_EQ(&Pool::Get<ServiceData>(), &data);
        EXPECT_FALSE(data.isInterFallbackForReward);
        // Both fields are moved away from their fresh values, so a record that was not read back
        // cannot pass for the saved one.
        data.isInterFallbackForReward = true;
        data.timeCheckType = TimeCheckType::Mix;
        EXPECT_TRUE(controller.SaveData());
    }
    file.Reopen();
    // Without this the first controller's record could still be found in memory, and the file
    // would prove nothing.
    Pool::Clear();
    ServicesController controller = Make();
    const ServiceData& data = controller.GetServiceData();
    EXPECT_TRUE(data.isInterFallbackForReward);
    EXPECT_EQ(data.timeCheckType, TimeCheckType::Mix);
    EXPECT_EQ(&Pool::Get<ServiceData>(), &data);
    EXPECT_TRUE(controller.DataSecure().HasKey("ServiceData"));
    EXPECT_FALSE(controller.DataNormal().HasKey("ServiceData"));
}

// One bad field discards the whole record: with timeCheckType 7 the valid true beside it is lost
// too. A field that is merely absent takes its fresh value and the others are kept.
TEST_F(ServiceDataTest, AStoredRecordItCannotReadGivesAFreshOne) {
    struct Case {
        const char* stored;
        bool fallback;
        TimeCheckType check;
    };
    const std::vector<Case> cases = {
        {"not json", false, TimeCheckType::AllOffline},
        {R"([1, 2])", false, TimeCheckType::AllOffline},
        {R"({"isInterFallbackForReward": true, "timeCheckType": 7})", false, TimeCheckType::AllOffline},
        {R"({"isInterFallbackForReward": "yes"})", false, TimeCheckType::AllOffline},
        // Written by a game that knew fewer fields: what is there is kept.
        {R"({"isInterFallbackForReward": true})", true, TimeCheckType::AllOffline},
        {R"({"timeCheckType": 1})", false, TimeCheckType::AllOnline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored through the protected module, so it is the text itself that cannot be read, not
        // its protection.
        ASSERT_TRUE(Secure().SetString("ServiceData", c.stored));
        ServicesController controller = Make();
        EXPECT_EQ(controller.GetServiceData().isInterFallbackForReward, c.fallback);
        EXPECT_EQ(controller.GetServiceData().timeCheckType, c.check);
    }
}

TEST_F(ServiceDataTest, PausingWritesTheRecordAndResumingDoesNot) {
    for (const bool isPause : {false, true}) {
        SCOPED_TRACE(isPause);
        // Puts an empty record back, so that a value written in one pass cannot answer for the
        // next.
        Secure().SetString("ServiceData", "{}");
        ServicesRun run(file);
        run.Start();
        run.controller->GetServiceData().isInterFallbackForReward = true;
        run.fixture.scene.BroadcastPause(isPause);
        // Read while the run is still alive, so just the pause can have written it. The fallback
        // object has false, which is also what the resume pass expects.
        EXPECT_EQ(Secure().GetObject("ServiceData", ServiceData{}).isInterFallbackForReward, isPause);
    }
}

TEST_F(ServiceDataTest, QuittingWritesTheRecord) {
    ServicesRun run(file);
    run.Start();
    // Differs from the fresh value AllOffline, so a missing write would be noticed.
    run.controller->GetServiceData().timeCheckType = TimeCheckType::AllOnline;
    run.fixture.scene.BroadcastQuit();
    EXPECT_EQ(Secure().GetObject("ServiceData", ServiceData{}).timeCheckType, TimeCheckType::AllOnline);
}

}  // namespace
