// The consent services and the consent screen's own behaviour: the stored
// key, the ad network's word, the privacy link and the spinner.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "services/consent/consent_controller.h"
#include "services/consent/consent_service.h"
#include "tests/engine/scene_fixture.h"
#include "tests/game/data/store_test_support.h"
#include "tests/game/support/engine_log_capture.h"

namespace {

using services::ConsentDialogState;
using services::DevicePlatform;
using services::IConsentService;

// The ad network as the consent check meets it.
class FakeConsentSdk final : public services::IConsentSdk {
public:
    explicit FakeConsentSdk(ConsentDialogState state) : m_State(state) {}
    void SetSdkKey(const std::string& sdkKey) override { key = sdkKey; }
    // Only keeps the callback. The check stays open until the test runs pending, which lets a test
    // look at the time in between.
    void Initialize(std::function<void()> onInitialized) override { pending = std::move(onInitialized); }
    ConsentDialogState GetConsentDialogState() const override { return m_State; }

    // Stays empty as long as the code under test has not handed over a key.
    std::string key;
    std::function<void()> pending;

private:
    ConsentDialogState m_State;
};

// Fills only the app ids; the rest of the configuration keeps its defaults.
services::AdsConfig Ids(const std::string& android, const std::string& ios) {
    services::AdsConfig config;
    config.android.appID = android;
    config.ios.appID = ios;
    return config;
}

// One row of the table: what the store, the configuration and the network say, then the answer and
// the SDK key that must follow from it.
struct ConsentCase {
    const char* name;
    bool stored;
    std::string androidId;
    DevicePlatform platform;
    std::optional<ConsentDialogState> sdk;  // none: the build has no SDK
    bool expected;
    const char* sdkKey;  // what the SDK was given, "" for nothing
};

// A stored consent wins before the SDK is touched, even where the network would say Applies.
// Otherwise a missing app id or a missing SDK means no, and only DoesNotApply means yes;
// NotDetermined is treated like Applies.
TEST(MediationConsent, AnswersFromTheStoreOrTheAdNetwork) {
    const ConsentCase cases[] = {
        {"Stored", true, "", DevicePlatform::Android, ConsentDialogState::Applies, true, ""},
        {"NoAppId", false, "  ", DevicePlatform::Android, ConsentDialogState::DoesNotApply, false, ""},
        {"NoSdk", false, "app", DevicePlatform::Android, std::nullopt, false, ""},
        {"NotNeededHere", false, " app-a ", DevicePlatform::Android, ConsentDialogState::DoesNotApply, true, "app-a"},
        {"Applies", false, "app-a", DevicePlatform::Android, ConsentDialogState::Applies, false, "app-a"},
        {"NotDetermined", false, "app-a", DevicePlatform::Android, ConsentDialogState::NotDetermined, false, "app-a"},
        {"TheIosId", false, "app-a", DevicePlatform::IOS, ConsentDialogState::DoesNotApply, true, "app-i"},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each row, as a consent stored by one row would decide all the later
        // ones.
        fizzwell::testing::StoreFile file;
        if (c.stored) file.Store().SetInt(IConsentService::kConsentKey, 1);
        auto sdk = c.sdk ? std::make_shared<FakeConsentSdk>(*c.sdk) : nullptr;
        services::MediationConsentModule module(file.Store(), Ids(c.androidId, "app-i"), c.platform, sdk);
        // Optional, so that "not answered yet" can be told from the answer false.
        std::optional<bool> answer;
        module.CheckConsent([&answer](bool state) { answer = state; });
        // pending is set only if the module started the SDK. In the rows Stored, NoAppId and NoSdk
        // that does not happen, and the answer must already be there.
        if (sdk && sdk->pending) {
            EXPECT_FALSE(answer.has_value()) << "waits for the network's start";
            sdk->pending();
        }
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.expected);
        // The id reaches the SDK trimmed, " app-a " as "app-a", and an id of blanks counts as
        // missing. On iOS the ios id is used, so TheIosId expects "app-i".
        EXPECT_EQ(sdk ? sdk->key : "", c.sdkKey);
        // Where the network says DoesNotApply the module writes the consent itself, so the next
        // check can answer from the store; a refusal leaves the store without it.
        EXPECT_EQ(module.IsHaveConsent(), c.expected) << "a consent not needed is stored as given";
    }
}

TEST(MediationConsent, AMissingAppIdIsLoggedAsAnError) {
    fizzwell::testing::StoreFile file;
    fizzwell::testing::EngineLogCapture log;
    services::MediationConsentModule module(file.Store(), Ids("", ""), DevicePlatform::Android, nullptr);
    module.CheckConsent([](bool) {});
    EXPECT_TRUE(log.Contains("error consent: no ad-mediation app id"));
}

TEST(ConsentMock, AnswersWhetherConsentIsStoredAndStoresItForGood) {
    fizzwell::testing::StoreFile file;
    services::ConsentMock mock(file.Store());
    // Starts as true, so that the false expected below proves the callback has run.
    bool answer = true;
    mock.CheckConsent([&answer](bool state) { answer = state; });
    EXPECT_FALSE(answer);
    mock.SetAcceptConsent();
    // Reopens the store before a second mock is built, so its answer has to come from what was
    // saved and not from the first mock's memory.
    file.Reopen();
    services::ConsentMock later(file.Store());
    later.CheckConsent([&answer](bool state) { answer = state; });
    EXPECT_TRUE(answer);
    EXPECT_EQ(file.Store().GetInt(IConsentService::kConsentKey, 0), 1);
}

class ConsentScreen : public ::testing::Test {
protected:
    // Builds by hand the nodes the controller needs: the canvas, holding the spinner, and the
    // panel with its two buttons. The controller sits on the owner and not on the canvas, so
    // hiding the canvas does not switch it off as well.
    void SetUp() override {
        engine::Node& owner = fixture.scene.Root().AddChild("Consent");
        consent = &owner.AddComponent<services::ConsentController>();
        engine::Node& canvas = owner.AddChild("CanvasConsent");
        consent->canvasConsent = &canvas;
        consent->loadingObj = &canvas.AddChild("Loading");
        consent->panelConsent = &canvas.AddChild("PanelConsent");
        consent->btnConsentURL = &consent->panelConsent->AddChild("BtnConsentURL").AddComponent<engine::Button>();
        consent->btnAccept = &consent->panelConsent->AddChild("BtnAccept").AddComponent<engine::Button>();
        consent->privacyPolicyUrl = "https://maker.example/privacy";
        // Notes the address in place of opening a browser, and reports success.
        consent->openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        // The service comes from a factory, so a test can put in another one as long as it does so
        // before StartGetConsent.
        consent->makeConsentService = [this] { return std::make_unique<services::ConsentMock>(file.Store()); };
    }

    // Declared before the scene and so destroyed after it: the controller in the scene may hold a
    // service that refers to this store.
    fizzwell::testing::StoreFile file;
    engine::testing::SceneFixture fixture;
    // Owned by its node in the scene; valid only as long as the fixture's scene.
    services::ConsentController* consent = nullptr;
    std::vector<std::string> opened;
    int done = 0;
};

TEST_F(ConsentScreen, TheNoticeOpensThePrivacyPolicyAndGoesOnOnlyThroughAcceptance) {
    consent->StartGetConsent([this] { ++done; });
    EXPECT_TRUE(consent->IsNoticeShowing());
    // The mock answers within the call, so the spinner is already gone when StartGetConsent
    // returns.
    EXPECT_FALSE(consent->loadingObj->ActiveSelf());
    consent->btnConsentURL->Click();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://maker.example/privacy"}));
    EXPECT_EQ(done, 0) << "the privacy link does not let the game on";
    consent->btnAccept->Click();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(consent->IsShowing());
    EXPECT_TRUE(file.Store().HasKey(IConsentService::kConsentKey));
    // A second click, as from a quick double tap, must not let the game on twice; done stays at 1.
    consent->btnAccept->Click();
    EXPECT_EQ(done, 1);
}

TEST_F(ConsentScreen, AStoredConsentPassesStraightThrough) {
    file.Store().SetInt(IConsentService::kConsentKey, 1);
    consent->StartGetConsent([this] { ++done; });
    // No click and no frame is needed: the callback runs before StartGetConsent returns.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(consent->IsShowing());
}

TEST_F(ConsentScreen, TheSpinnerTurnsInRealTimeWhileTheCheckRuns) {
    auto sdk = std::make_shared<FakeConsentSdk>(ConsentDialogState::Applies);
    // Shares the SDK object with the module, so the test can still reach the callback that the
    // module leaves in it.
    consent->makeConsentService = [this, sdk] {
        return std::make_unique<services::MediationConsentModule>(file.Store(), Ids("app", ""), DevicePlatform::Android,
                                                                  sdk);
    };
    consent->StartGetConsent([this] { ++done; });
    EXPECT_TRUE(consent->loadingObj->ActiveSelf());
    EXPECT_FALSE(consent->IsNoticeShowing());
    // Stops game time, so only a spinner driven by the real clock can still turn.
    fixture.clock.SetTimeScale(0);
    fixture.Step(60, 1.0 / 60);
    // 60 frames of 1/60 s make one second, which turns the spinner by about 150 degrees; the
    // margin of 5 allows for a frame more or less.
    EXPECT_NEAR(consent->loadingObj->transform.rotation, 150, 5);
    // The network now answers Applies with nothing stored, so the check ends in a no and the
    // notice takes the spinner's place.
    sdk->pending();
    EXPECT_TRUE(consent->IsNoticeShowing());
}

}  // namespace
