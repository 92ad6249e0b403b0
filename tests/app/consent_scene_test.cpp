// Consent and the tracking-permission prompt in the shipped scene: the
// notice before anything else, once per install, and the iOS pre-prompt at
// its moments.
#include <gtest/gtest.h>

#include "game/core/config/game.h"
#include "services/controller/services_controller.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"
#include "tests/game/support/engine_log_capture.h"

namespace {

using fizzwell::testing::DeviceClock;
using fizzwell::testing::Launch;
using services::DevicePlatform;

// Matches on part of the popup's name, so "Consent" finds any active popup whose name contains
// that word.
bool Lists(const nlohmann::json& state, const std::string& name) {
    for (const auto& popup : state.at("activePopups"))
        if (popup.get<std::string>().find(name) != std::string::npos) return true;
    return false;
}

// Both launches share one data directory, and the inner block destroys the first before the second
// opens it. What the second launch knows of the consent can therefore only come from what the
// first one stored.
TEST(Consent, AFirstLaunchShowsTheNoticeBeforeAnythingStartsThenTheTutorial) {
    engine::testing::TempDir dir;
    {
        // With acceptConsent false the helper leaves the notice standing, so the test can look at
        // the game behind it and answer it by hand below.
        Launch first(dir.Path(), {}, nullptr, Launch::NoAds, nullptr, /*acceptConsent=*/false);
        first.Step(30);
        EXPECT_TRUE(Lists(first.State(), "Consent"));
        // Nothing has woken: no service started, no record loaded, no menu.
        auto* services = first.Find<services::ServicesController>();
        ASSERT_NE(services, nullptr);
        EXPECT_FALSE(services->IsInitAllServices());
        EXPECT_EQ(first.State().at("services").at("oneSecTicks"), 0);
        // The menu behind cannot be reached.
        EXPECT_FALSE(first.CanTap(*first.Node("BtnStart")));

        ASSERT_TRUE(first.AcceptConsent());
        first.Step(5);
        EXPECT_FALSE(Lists(first.State(), "Consent"));
        EXPECT_TRUE(services->IsInitAllServices());
        ASSERT_TRUE(first.TapNode(*first.Node("BtnStart")));
        first.Step(40);
        // The booster offer stands before every level.
        if (first.PopupShows("PopupBooster")) {
            ASSERT_TRUE(first.TapNode(*first.Node("BtnPlay")));
        }
        first.Step(60);
        EXPECT_TRUE(first.Controller().IsTutorial());
        EXPECT_EQ(first.Controller().stateGame, game::core::StateGame::Playing);
        first.Quit();
    }
    // Again without automatic acceptance: if the answer had not been kept, the notice would still
    // be up here and the services would not have started.
    Launch second(dir.Path(), {}, nullptr, Launch::NoAds, nullptr, /*acceptConsent=*/false);
    EXPECT_FALSE(Lists(second.State(), "Consent")) << "consent is asked once per install";
    EXPECT_TRUE(second.Find<services::ServicesController>()->IsInitAllServices());
}

TEST(TrackingPermission, TheDesktopAndAndroidNeverAskButCountTheLaunch) {
    for (const DevicePlatform platform : {DevicePlatform::Desktop, DevicePlatform::Android}) {
        // A new directory for each platform, so that launchCount is 1 in both passes.
        engine::testing::TempDir dir;
        // Created before the launch, so that messages logged during start-up are captured too.
        fizzwell::testing::EngineLogCapture log;
        Launch game(dir.Path(), {}, nullptr, Launch::NoAds, nullptr, true, platform);
        // The stored level is one below the displayed number, so 6 means level 7. That is past
        // level 5, where iOS asks, which leaves the platform as the reason for no prompt.
        game.Record().level = 6;
        ASSERT_TRUE(game.TapNode(*game.Node("BtnStart")));
        game.Step(30);
        EXPECT_FALSE(game.PopupShows("PopupATT"));
        EXPECT_EQ(game.Record().launchCount, 1);
        EXPECT_FALSE(log.Contains("att_"));
    }
}

// The directory and the clock belong to the fixture, so stored records and elapsed time carry over
// from one Start to the next. The game is declared last and so destroyed first, while both still
// exist.
class IosLaunch : public ::testing::Test {
protected:
    engine::testing::TempDir dir;
    DeviceClock device;
    std::unique_ptr<Launch> game;

    // A new start of the game; the last one ends first (it holds the store).
    void Start() {
        // The assignment below alone would build the new Launch before destroying the old one.
        game.reset();
        game = std::make_unique<Launch>(dir.Path(), Launch::Switches{}, &device, Launch::NoAds, nullptr, true,
                                        DevicePlatform::IOS);
    }
    void Tap(const std::string& name) {
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(game->TapNode(*game->Node(name))) << name;
        game->Step(40);
    }
    // Starts the level at displayed number `number`.
    void PlayLevel(int number) {
        // PlayLevel(5) stores 4, and the restart then begins that level.
        game->Record().level = number - 1;
        game->Controller().OnRestartClick();
        game->Step(10);
    }
};

TEST_F(IosLaunch, EveryStartBeforeTheRequestShowsThePrePromptWithTheDefaultTexts) {
    Start();
    game->Step(30);
    ASSERT_TRUE(game->PopupShows("PopupATT"));
    EXPECT_NE(game->Text<engine::Text>("Content1").text.find("would like permission to track you"), std::string::npos);
    EXPECT_EQ(game->Record().showAttPopupCount, 1);
    Tap("LaterBtn");
    EXPECT_FALSE(game->PopupShows("PopupATT"));
    // Showing the pre-prompt does not set this flag; only OkBtn does, as the next test checks.
    EXPECT_FALSE(game->Record().isShowATT);
    game->Quit();
    Start();
    game->Step(30);
    EXPECT_TRUE(game->PopupShows("PopupATT")) << "the next start asks again";
    EXPECT_EQ(game->Record().launchCount, 2);
}

TEST_F(IosLaunch, TheLevelMomentComesAtLevelFiveAtMostOncePerCoolDownAndNeverAfterOk) {
    fizzwell::testing::EngineLogCapture log;
    Start();
    game->Step(30);
    Tap("LaterBtn");  // the start's own prompt
    ASSERT_TRUE(game->TapNode(*game->Node("BtnStart")));
    game->Step(30);
    PlayLevel(4);
    EXPECT_FALSE(game->PopupShows("PopupATT")) << "before level 5";
    // The clock was not advanced since LaterBtn closed the start's prompt, so that prompt does not
    // hold this one back.
    PlayLevel(5);
    ASSERT_TRUE(game->PopupShows("PopupATT"));
    EXPECT_EQ(game->Text<engine::Text>("Content1").text,
              game::core::Pool::Get<game::core::Tarn::Game>().attConfig->popupMainContent);
    Tap("LaterBtn");
    EXPECT_TRUE(log.Contains("att_denied_fake"));
    PlayLevel(6);
    EXPECT_FALSE(game->PopupShows("PopupATT")) << "inside the cool-down";
    const int coolDown = game::core::Pool::Get<game::core::Tarn::Game>().attConfig->coolDownInMin;
    // Minutes to seconds, plus one to pass the limit: a cool-down of 10 would advance 601 seconds.
    device.Advance(coolDown * 60.0 + 1);
    // The same level as before, so only the elapsed time can explain the different result.
    PlayLevel(6);
    ASSERT_TRUE(game->PopupShows("PopupATT")) << "after the cool-down";
    Tap("OkBtn");
    EXPECT_TRUE(game->Record().isShowATT);
    EXPECT_TRUE(log.Contains("att_allowed_fake"));
    EXPECT_TRUE(log.Contains("att_shown"));
    // Passes the cool-down again, so that it cannot be what keeps the prompt away at level 7.
    device.Advance(coolDown * 60.0 + 1);
    PlayLevel(7);
    EXPECT_FALSE(game->PopupShows("PopupATT")) << "never after the request";
    game->Quit();
    Start();
    game->Step(30);
    EXPECT_FALSE(game->PopupShows("PopupATT")) << "nor at a later start";
}

}  // namespace
