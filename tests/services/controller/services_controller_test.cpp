/*
 * Checks how a ServicesController builds, shares and gives up its stores. It is created from a
 * setup, refuses unusable security settings at once and builds its services on the first access.
 * It can be copied without sharing what it has built, and it registers itself so that lower layers
 * find the stores through IStoreProvider. Stores built directly on the same file serve as the
 * counterpart that proves both sides agree on the format. The last test does the registration
 * through the event bus of a scene instead of a direct call.
 */
#include "services/controller/services_controller.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "game/core/events/event_controller.h"
#include "game/core/registry/controllers.h"
#include "tests/engine/scene_fixture.h"
#include "tests/game/data/store_test_support.h"

namespace {

using fizzwell::testing::Sample;
using fizzwell::testing::StoreFile;
using fizzwell::testing::TestSecuritySettings;
using game::core::Controllers;
using game::core::IStoreProvider;
using game::core::JsonService;
using game::core::SecurePlayerPrefsModule;
using services::ServicesController;

class ServicesControllerTest : public ::testing::Test {
protected:
    // The registry is shared by the whole process, so entries of other tests are removed before
    // and after.
    void SetUp() override { Controllers::Clear(); }
    void TearDown() override { Controllers::Clear(); }

    ServicesController Make() { return ServicesController({file.Store(), TestSecuritySettings()}); }

    StoreFile file;
    JsonService json;
};

TEST_F(ServicesControllerTest, BuildsTheServiceGraphOnlyOnTheFirstAccessAndOnce) {
    ServicesController controller = Make();
    EXPECT_FALSE(controller.IsInit());

    // The first access to any one service builds the graph; later calls must return the same
    // objects, as callers may keep the references.
    game::core::IDataService& secure = controller.DataSecure();
    EXPECT_TRUE(controller.IsInit());
    game::core::IDataService& normal = controller.DataNormal();
    game::core::IJsonService& jsonService = controller.Json();
    EXPECT_NE(&secure, &normal);
    EXPECT_EQ(&controller.DataSecure(), &secure);
    EXPECT_EQ(&controller.DataNormal(), &normal);
    EXPECT_EQ(&controller.Json(), &jsonService);
}

TEST_F(ServicesControllerTest, ItsStoresReadWhatDirectlyBuiltStoresWrote) {
    // The record is written by one module and read by another, so it has to survive the protected
    // format unchanged.
    const Sample record{321, "player", {0, 2}};
    {
        SecurePlayerPrefsModule secure(json, file.Store(), TestSecuritySettings());
        ASSERT_TRUE(secure.SetObject("PlayerData", record));
        secure.SetBool("ServiceFirstTime", false);
        game::core::PlayerPrefsModule normal(json, file.Store());
        normal.SetString("UserIDFA", "plain");
        // Both modules write into the same underlying store, so this one save also puts the plain
        // "UserIDFA" on disk.
        ASSERT_TRUE(secure.Save());
    }
    file.Reopen();

    ServicesController controller = Make();
    EXPECT_EQ(controller.DataSecure().GetObject("PlayerData", Sample{}), record);
    EXPECT_FALSE(controller.DataSecure().GetBool("ServiceFirstTime", true));
    EXPECT_EQ(controller.DataNormal().GetString("UserIDFA", ""), "plain");
    // The protected store does not keep its entries under their plain names, so the plain store
    // cannot see them.
    EXPECT_FALSE(controller.DataNormal().HasKey("PlayerData"));
}

TEST_F(ServicesControllerTest, ItsProtectedStoreUsesTheSettingsItWasGiven) {
    SecurePlayerPrefsModule(json, file.Store(), TestSecuritySettings()).SetString("PlayerData", "{}");
    game::core::SecuritySettings other = TestSecuritySettings();
    // Changing one character of the key name phrase is enough: the controller looks under another
    // name and finds nothing, where a wrong value key alone would still find the entry.
    other.keyNamePassPhrase.back() = 'x';
    ServicesController controller({file.Store(), other});
    EXPECT_FALSE(controller.DataSecure().HasKey("PlayerData"));
}

TEST_F(ServicesControllerTest, SaveDataWritesBothStoresToDisk) {
    {
        ServicesController controller = Make();
        controller.DataSecure().SetInt("coins", 77);
        controller.DataNormal().SetInt("plain", 5);
        EXPECT_TRUE(controller.SaveData());
    }
    file.Reopen();
    EXPECT_EQ(SecurePlayerPrefsModule(json, file.Store(), TestSecuritySettings()).GetInt("coins", 0), 77);
    // Read straight from the underlying store: the plain store writes names and values as they
    // are.
    EXPECT_EQ(file.Store().GetInt("plain", 0), 5);
}

// LocateController registers the one object under two types, and its destruction must clear both
// entries, or a later lookup would return a dangling pointer.
TEST_F(ServicesControllerTest, RegistersForTheLayerBelowAndIsForgottenWhenDestroyed) {
    {
        ServicesController controller = Make();
        controller.LocateController();
        EXPECT_EQ(Controllers::Get<ServicesController>(), &controller);
        IStoreProvider* provider = Controllers::Get<IStoreProvider>();
        // The cast matters because the base part may lie at another address than the controller
        // itself.
        ASSERT_EQ(provider, static_cast<IStoreProvider*>(&controller));
        EXPECT_EQ(&provider->DataSecure(), &controller.DataSecure());
    }
    EXPECT_EQ(Controllers::Get<ServicesController>(), nullptr);
    EXPECT_EQ(Controllers::Get<IStoreProvider>(), nullptr);
}

TEST_F(ServicesControllerTest, ACopyKeepsTheSetupAndBuildsItsOwnGraph) {
    ServicesController original = Make();
    original.DataSecure().SetString("k", "v");
    // Copied after the original has built its graph, which must not come along. The second copy is
    // made from this one, so the setup has to survive two copies.
    const ServicesController copy(original);
    EXPECT_FALSE(copy.IsInit());
    ServicesController second(copy);
    EXPECT_NE(&second.DataSecure(), &original.DataSecure());
    // Nothing was saved to disk: the two graphs are separate but work on the same store in memory.
    EXPECT_EQ(second.DataSecure().GetString("k", ""), "v");
}

TEST_F(ServicesControllerTest, RefusesSecuritySettingsThatCannotWork) {
    game::core::SecuritySettings bad = TestSecuritySettings();
    // The settings are checked on construction, not on first access, so a wrong phrase shows up
    // before any data is touched.
    bad.cipherPassPhrase = "short";
    EXPECT_THROW(ServicesController({file.Store(), bad}), std::invalid_argument);
}

}  // namespace

namespace {

// The bus of the scene is what registers controllers at start-up.
TEST(ServicesControllerInScene, TheEventBusRegistersItAsTheStoreProvider) {
    // Bus and registry both keep state for the whole process, so they are cleared here and again
    // at the end.
    game::core::EventController::ResetStaticState();
    Controllers::Clear();
    StoreFile file;
    {
        engine::testing::SceneFixture fixture;
        engine::Node& bus = fixture.scene.Root().AddChild("Bus");
        // The controller sits on a child node of the bus, and no LocateController is called here;
        // the bus has to find it.
        auto& controller = bus.AddChild("Services")
                               .AddComponent<ServicesController>(
                                   services::ServicesSetup{file.Store(), TestSecuritySettings()});
        bus.AddComponent<game::core::EventController>();
        fixture.Step();
        EXPECT_EQ(Controllers::Get<IStoreProvider>(), static_cast<IStoreProvider*>(&controller));
        EXPECT_EQ(Controllers::Get<ServicesController>(), &controller);
    }
    // The scene is gone with the fixture, and the registration with it.
    EXPECT_EQ(Controllers::Get<IStoreProvider>(), nullptr);
    game::core::EventController::ResetStaticState();
    Controllers::Clear();
}

}  // namespace
