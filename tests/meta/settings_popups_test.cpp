/*
 * Exercises the three settings popups (pause, menu and play screen) against a running level. Taps
 * and clicks go through the real widgets, and the results are read from the player record, the
 * controller's state, the raised events, the recorded sounds and the analytics log. All popups
 * work on the one shared record, so tests reset it or set it before opening a popup. Hiding is
 * animated, so AfterHide must pass before a popup counts as closed.
 */
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "meta/settings/popup_pause.h"
#include "meta/settings/popup_setting.h"
#include "meta/settings/popup_setting_menu.h"
#include "meta/settings/setting_switches.h"
#include "meta/settings/settings_builder.h"
#include "tests/game/play/play_fixture.h"
#include "tests/view/sound/recording_sound_player.h"
#include "view/sound/audio_source.h"
#include "view/sound/sound_controller.h"
#include "view/sound/sound_data.h"

namespace {

using game::core::EventList;
using game::core::StateGame;

// Outlives the scene, whose audio source still stops its plays when torn down.
struct SoundHolder {
    // The fixture lists this holder as its first base, so it is built before PlayFixture and
    // destroyed after it. A member of the fixture class would be gone before the base that holds
    // the scene.
    fizzwell::testing::RecordingSoundPlayer player;
};

// A level in play (shown as level 7) under the real game controller, with
// the services in their placeholder run (analytics go to the log), a sound
// controller whose clips are named after their fields, and the three
// popups built under a popup layer. The record starts as a new player's:
// sound and haptics off, no default applied yet.
class SettingsPopupsTest : public SoundHolder, public game::play::testing::PlayFixture {
protected:
    // Counted from zero, so the analytics report level 7.
    static constexpr int kLevelIndex = 6;

    SettingsPopupsTest() {
        auto sounds = std::make_shared<view::SoundData>();
        // Fields pairs each name with a pointer to its member. Storing the name as the clip makes
        // a recorded play readable, such as "once audioClick".
        for (const auto& [name, member] : view::SoundData::Fields()) (*sounds).*member = std::string(name);
        game::core::Pool::Set(sounds);
        engine::Node& soundNode = bus->AddChild("SoundController");
        soundNode.AddComponent<view::AudioSource>(&player);
        soundNode.AddComponent<view::SoundController>();
        AddServices();
        Player().level = kLevelIndex;
        Start();
        Play(game::play::testing::Level({{1}, {1, 1, 1}, {2, 2, 2, 2}, {}}), kLevelIndex);
        // Comes after Start and Play, so the tests begin from these values whatever the start-up
        // wrote to the record.
        NewPlayerSettings();

        layer = &f.scene.Root().AddChild("PopupLayer");
        layer->transform.Stretch();
    }

    void NewPlayerSettings() {
        auto& record = Player();
        record.isSoundOn = record.isHapticFeedback = false;
        // With these two flags false, the play-screen popup still applies the build's defaults
        // when it first opens.
        record.isSetSoundDefault = record.isSetHapticDefault = false;
    }

    int Clicks() const {
        int clicks = 0;
        // Only a one-shot play of the click clip matches; other sounds are ignored. The count runs
        // from the last Clear of the player.
        for (const std::string& call : player.Started()) clicks += call == "once audioClick" ? 1 : 0;
        return clicks;
    }

    // The parameters logged with each push of `name`, in order.
    std::vector<std::string> Pushes(const std::string& name) {
        std::vector<std::string> found;
        // Without a log the answer is an empty list, the same as for an event that was never
        // pushed.
        if (!log) return found;
        std::istringstream lines(log->Text());
        // The closing colon and space end the name, so asking for one event cannot match a longer
        // name that begins the same way.
        const std::string key = "AnalyticMockEvent " + name + ": ";
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find(key);
            // Whatever the log writes before the key is dropped, and the rest of the line is the
            // parameters.
            if (at != std::string::npos) found.push_back(line.substr(at + key.size()));
        }
        return found;
    }

    // Past the panel's scale-out.
    void AfterHide() { Seconds(view::BasePopup::TIME_ANIM_SCALE + 0.1); }

    // Null counts as not shown, so a check for a hidden piece also passes if the builder never
    // made it.
    static bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }
    static bool Shown(const engine::Component* piece) { return piece && piece->GetNode().ActiveInHierarchy(); }
    static std::string TrackSprite(const engine::Toggle* toggle) {
        return toggle->GetNode().GetComponent<engine::Image>()->sprite;
    }

    engine::Node* layer = nullptr;
};

// --- pause popup ---

TEST_F(SettingsPopupsTest, PauseIsBuiltHiddenAndOpensOnThePauseFormWithTheRecordsSwitches) {
    meta::PopupPause& pause = meta::BuildPopupPause(*layer);
    EXPECT_EQ(pause.GetNode().Name(), "PopupPause");
    EXPECT_EQ(pause.GetNode().Parent(), layer);
    EXPECT_FALSE(pause.IsShown());

    struct Case {
        bool sound, haptic;
    };
    // One popup is reopened with all four combinations. Every round changes at least one switch
    // from the round before, so a popup that read the record only once would fail.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", haptic " << c.haptic);
        Player().isSoundOn = c.sound;
        Player().isHapticFeedback = c.haptic;
        pause.Show();
        Frames(1);
        EXPECT_TRUE(pause.IsShown());
        EXPECT_TRUE(Shown(pause.formPause));
        EXPECT_FALSE(Shown(pause.formConfirm));
        EXPECT_EQ(pause.toggleSound->IsOn(), c.sound);
        EXPECT_EQ(pause.toggleVibrate->IsOn(), c.haptic);
        EXPECT_EQ(TrackSprite(pause.toggleSound),
                  c.sound ? meta::settings::art::kToggleOn : meta::settings::art::kToggleOff);
        // The icon buttons follow their switches: usable when on, not when off.
        EXPECT_EQ(pause.btnSound->interactable, c.sound);
        EXPECT_EQ(pause.btnVibrate->interactable, c.haptic);
        // Opening only shows: the record stays and no switch handler clicks.
        EXPECT_EQ(Player().isSoundOn, c.sound);
        EXPECT_EQ(Player().isHapticFeedback, c.haptic);
        // The player is never cleared in this loop, so a click in any round would still be counted
        // here.
        EXPECT_EQ(Clicks(), 0);
        pause.Hide();
        AfterHide();
    }
}

TEST_F(SettingsPopupsTest, ResumeAndCloseBothResumeTheLevelOnlyResumeClicks) {
    meta::PopupPause& pause = meta::BuildPopupPause(*layer);
    // Sound must be on, or the click of the resume button would be silent and the two buttons
    // would look alike.
    Player().isSoundOn = true;
    struct Case {
        const char* name;
        engine::Button* button;
        int clicks;
    };
    for (const Case c : {Case{"resume", pause.btnResume, 1}, Case{"close", pause.buttonClose, 0}}) {
        SCOPED_TRACE(c.name);
        // Raised in every round, because the button of the round before has resumed the level.
        Raise(EventList::GamePlay::PAUSE_GAME);
        pause.Show();
        Frames(1);
        ASSERT_EQ(controller->stateGame, StateGame::Pause);
        player.Clear();
        // The event list is not cleared between rounds, so the test compares with the count before
        // the click: one more, not one in all.
        const int resumes = events->Count(EventList::GamePlay::RESUME_GAME);

        c.button->Click();
        AfterHide();
        EXPECT_EQ(events->Count(EventList::GamePlay::RESUME_GAME), resumes + 1);
        EXPECT_EQ(controller->stateGame, StateGame::Playing);
        EXPECT_FALSE(pause.IsShown());
        EXPECT_EQ(Clicks(), c.clicks);
    }
}

TEST_F(SettingsPopupsTest, QuitThenCloseReturnsToThePauseFormWithoutEndingTheLevel) {
    meta::PopupPause& pause = meta::BuildPopupPause(*layer);
    Player().isSoundOn = true;
    Raise(EventList::GamePlay::PAUSE_GAME);
    pause.Show();
    Frames(1);

    pause.btnQuit->Click();
    Frames(1);
    EXPECT_TRUE(Shown(pause.formConfirm));
    EXPECT_FALSE(Shown(pause.formPause));
    pause.btnCloseConfirm->Click();
    // A full second gives a wrongly started hide or level end time to show before the checks.
    Seconds(1);
    EXPECT_TRUE(pause.IsShown());
    EXPECT_TRUE(Shown(pause.formPause));
    EXPECT_FALSE(Shown(pause.formConfirm));
    EXPECT_TRUE(screen.endScreens.empty());
    EXPECT_EQ(controller->stateGame, StateGame::Pause);
    EXPECT_EQ(events->Count(EventList::GamePlay::RESUME_GAME), 0);
    // One click came from the quit button and one from closing the confirm form.
    EXPECT_EQ(Clicks(), 2);

    // Reopened later, it starts on the pause form even if left on the confirm one.
    pause.btnQuit->Click();
    // Hidden here while the confirm form is up, so the next Show has to put the pause form back
    // itself.
    pause.Hide();
    AfterHide();
    pause.Show();
    EXPECT_TRUE(Shown(pause.formPause));
    EXPECT_FALSE(Shown(pause.formConfirm));
}

TEST_F(SettingsPopupsTest, ConfirmEndsTheLevelAsLostAndHides) {
    meta::PopupPause& pause = meta::BuildPopupPause(*layer);
    Raise(EventList::GamePlay::PAUSE_GAME);
    pause.Show();
    pause.btnQuit->Click();
    pause.btnConfirm->Click();
    AfterHide();
    ASSERT_EQ(screen.endScreens.size(), 1u);
    // The flag passed with the end screen tells won from lost, and here it must be false.
    EXPECT_FALSE(screen.endScreens.front().second);
    EXPECT_EQ(controller->stateGame, StateGame::GameOver);
    EXPECT_FALSE(pause.IsShown());
    // Hiding after the confirmation must not resume the level, unlike the close button, which does
    // raise RESUME_GAME.
    EXPECT_EQ(events->Count(EventList::GamePlay::RESUME_GAME), 0);
}

// The pause and menu switches alike: a tap flips the record, the switch's
// look and its icon button; a click sounds when sound is (still) on.
TEST_F(SettingsPopupsTest, SwitchTapsChangeTheRecordInBothSwitchPopups) {
    meta::PopupPause& pause = meta::BuildPopupPause(*layer);
    meta::menu::PopupSetting& menu = meta::BuildPopupSettingMenu(*layer);
    // The two popups are unrelated types, so their widgets are gathered in one struct to run the
    // same checks on both.
    struct Popup {
        const char* name;
        engine::Toggle* sound;
        engine::Toggle* vibrate;
        engine::Button* soundButton;
        engine::Button* vibrateButton;
    };
    for (const Popup p : {Popup{"pause", pause.toggleSound, pause.toggleVibrate, pause.btnSound, pause.btnVibrate},
                          Popup{"menu", menu.toggleSound, menu.toggleVibrate, menu.btnSound, menu.btnVibrate}}) {
        SCOPED_TRACE(p.name);
        Player().isSoundOn = false;
        Player().isHapticFeedback = false;
        // Both popups share the record but keep their own switches, so record and look are brought
        // back to off together before each round; otherwise the first tap might not turn the sound
        // on.
        meta::settings::ShowSwitch(p.sound, false);
        meta::settings::ShowSwitch(p.vibrate, false);
        player.Clear();

        p.sound->OnTap({});
        EXPECT_TRUE(Player().isSoundOn);
        EXPECT_TRUE(p.soundButton->interactable);
        EXPECT_EQ(TrackSprite(p.sound), meta::settings::art::kToggleOn);
        // Sound was off before this tap, so hearing the click proves that the record changes first
        // and the click plays second.
        EXPECT_EQ(Clicks(), 1);

        p.vibrate->OnTap({});
        EXPECT_TRUE(Player().isHapticFeedback);
        EXPECT_TRUE(p.vibrateButton->interactable);
        EXPECT_EQ(Clicks(), 2);
        p.vibrate->OnTap({});
        EXPECT_FALSE(Player().isHapticFeedback);
        EXPECT_FALSE(p.vibrateButton->interactable);
        EXPECT_EQ(TrackSprite(p.vibrate), meta::settings::art::kToggleOff);
        EXPECT_EQ(Clicks(), 3);

        // Sound off: the click that follows is already silent.
        p.sound->OnTap({});
        EXPECT_FALSE(Player().isSoundOn);
        EXPECT_FALSE(p.soundButton->interactable);
        // The same order works the other way here: the record is off before the click would play,
        // so the count stays at 3.
        EXPECT_EQ(Clicks(), 3);
    }
}

// --- menu settings popup ---

TEST_F(SettingsPopupsTest, MenuSettingsShowTheRecordAtStartAndOnEveryOpening) {
    // Set before the popup is built, because the switches must already match the record while it
    // is still hidden.
    Player().isSoundOn = true;
    meta::menu::PopupSetting& menu = meta::BuildPopupSettingMenu(*layer);
    EXPECT_EQ(menu.GetNode().Name(), "PopupSettingMenu");
    EXPECT_FALSE(menu.IsShown());
    EXPECT_TRUE(menu.toggleSound->IsOn());
    EXPECT_FALSE(menu.toggleVibrate->IsOn());

    // The record changes behind the popup's back, so Show has to read it again instead of keeping
    // the look from the start.
    Player().isSoundOn = false;
    Player().isHapticFeedback = true;
    menu.Show();
    EXPECT_TRUE(menu.IsShown());
    EXPECT_FALSE(menu.toggleSound->IsOn());
    EXPECT_TRUE(menu.toggleVibrate->IsOn());
    EXPECT_FALSE(Player().isSoundOn);  // opening never writes the record
    menu.buttonClose->Click();
    AfterHide();
    EXPECT_FALSE(menu.IsShown());
}

TEST_F(SettingsPopupsTest, MenuSwitchesPushTheirAnalyticsByNewValue) {
    meta::menu::PopupSetting& menu = meta::BuildPopupSettingMenu(*layer);
    menu.Show();
    // The record starts with sound off, so the first tap turns it on and the second off, giving
    // one push of each event. Vibration is tapped once and pushes only its "on" event.
    menu.toggleSound->OnTap({});
    menu.toggleSound->OnTap({});
    menu.toggleVibrate->OnTap({});
    Frames(1);
    // Under the events' own names, with the level.
    ASSERT_EQ(Pushes("setting_sound_on").size(), 1u);
    EXPECT_NE(Pushes("setting_sound_on").front().find("\"level\":"), std::string::npos);
    EXPECT_EQ(Pushes("setting_sound_off").size(), 1u);
    EXPECT_EQ(Pushes("setting_haptic_feedback_on").size(), 1u);
    EXPECT_TRUE(Pushes("setting_haptic_feedback_off").empty());
    EXPECT_TRUE(Pushes("SettingSoundOn").empty()) << "never under the class name";
}

// --- play-screen settings popup ---

TEST_F(SettingsPopupsTest, FirstOpeningAppliesTheBuildsDefaultsOnceAndLaterChoicesStay) {
    struct Case {
        const char* name;
        bool soundDefault, hapticDefault;
    };
    for (const Case c : {Case{"sound default", true, false}, Case{"haptic default", false, true},
                         Case{"both defaults", true, true}, Case{"no default", false, false}}) {
        SCOPED_TRACE(c.name);
        // Clears the marks that defaults were applied; without this only the first case would
        // receive its defaults.
        NewPlayerSettings();
        Switches().isSoundDefaultOn = c.soundDefault;
        Switches().isHapticFeedbackDefaultOn = c.hapticDefault;
        meta::PopupSetting& popup = meta::BuildPopupSetting(*layer);
        EXPECT_EQ(popup.GetNode().Name(), "PopupSetting");
        EXPECT_FALSE(popup.IsShown());

        popup.Show();
        EXPECT_EQ(Player().isSoundOn, c.soundDefault);
        EXPECT_EQ(Player().isHapticFeedback, c.hapticDefault);
        // The cross marks an option as off, so it is shown exactly when the default is false.
        EXPECT_EQ(Shown(popup.m_CancelSound), !c.soundDefault);
        EXPECT_EQ(Shown(popup.m_CancelVibrate), !c.hapticDefault);

        // The player turns whatever came on back off; it stays off.
        if (Player().isSoundOn) popup.ButtonSound->Click();
        // A click flips the flag, so it is sent only when the option is on; otherwise it would
        // switch on what should stay off.
        if (Player().isHapticFeedback) popup.buttonVibrate->Click();
        // Reopening twice shows that a default of true does not come back over the player's
        // choice.
        for (int opening = 0; opening < 2; ++opening) {
            popup.Hide();
            AfterHide();
            popup.Show();
            EXPECT_FALSE(Player().isSoundOn);
            EXPECT_FALSE(Player().isHapticFeedback);
            EXPECT_TRUE(Shown(popup.m_CancelSound));
            EXPECT_TRUE(Shown(popup.m_CancelVibrate));
        }
        // Each case builds its own popup, so the old one is removed, and a frame runs, before the
        // next is added under the same layer.
        popup.GetNode().Destroy();
        Frames(1);
    }
}

TEST_F(SettingsPopupsTest, OptionButtonsFlipTheRecordTheirCrossesAndPushWithTheLevel) {
    Switches().isSoundDefaultOn = false;
    meta::PopupSetting& popup = meta::BuildPopupSetting(*layer);
    popup.Show();
    Frames(1);

    struct Case {
        const char* name;
        engine::Button* button;
        // A pointer to the record's member lets one loop body check either option.
        bool game::core::PlayerSecret::*flag;
        engine::Node* cross;
        const char* onEvent;
        const char* offEvent;
    };
    for (const Case c : {Case{"sound", popup.ButtonSound, &game::core::PlayerSecret::isSoundOn, popup.m_CancelSound,
                              "setting_sound_on", "setting_sound_off"},
                         Case{"vibrate", popup.buttonVibrate, &game::core::PlayerSecret::isHapticFeedback,
                              popup.m_CancelVibrate, "setting_haptic_feedback_on", "setting_haptic_feedback_off"}}) {
        SCOPED_TRACE(c.name);
        // The order of events below depends on starting from off: the first click pushes the "on"
        // event and the second the "off" one.
        ASSERT_FALSE(Player().*c.flag);
        c.button->Click();
        EXPECT_TRUE(Player().*c.flag);
        EXPECT_FALSE(Shown(c.cross));
        c.button->Click();
        EXPECT_FALSE(Player().*c.flag);
        EXPECT_TRUE(Shown(c.cross));
        Frames(1);
        const auto on = Pushes(c.onEvent);
        const auto off = Pushes(c.offEvent);
        ASSERT_EQ(on.size(), 1u);
        ASSERT_EQ(off.size(), 1u);
        // The pushed level is the shown number: stored index 6 gives 7.
        EXPECT_NE(on.front().find("\"level\":7"), std::string::npos) << on.front();
        EXPECT_NE(off.front().find("\"level\":7"), std::string::npos) << off.front();
    }
}

TEST_F(SettingsPopupsTest, EveryOpeningPushesItsShowEventAndPlacesTheLevelListButton) {
    meta::PopupSetting& popup = meta::BuildPopupSetting(*layer);
    // The switch goes on and off again between openings of the same popup, so the button must be
    // both shown and hidden anew from the current value.
    for (const bool haveList : {false, true, false}) {
        SCOPED_TRACE(haveList);
        Switches().isHaveLevelList = haveList;
        popup.Show();
        EXPECT_EQ(Shown(popup.buttonLvl), haveList);
        popup.Hide();
        AfterHide();
    }
    const auto shows = Pushes("setting_popup_show");
    // Three openings give three pushes; hiding adds none.
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_NE(shows.back().find("\"level\":7"), std::string::npos) << shows.back();
}

TEST_F(SettingsPopupsTest, ShopHidesBeforeOpeningTheShopFeedbackAsksForTheMail) {
    meta::PopupSetting& popup = meta::BuildPopupSetting(*layer);
    int shops = 0;
    int mails = 0;
    // Starts as true and is overwritten by the hook, so it means something only together with the
    // check that the shop opened once.
    bool shownWhenShopOpened = true;
    popup.openShop = [&] {
        ++shops;
        // A panel still at full scale means that the hide animation has not shrunk it yet when the
        // hook runs.
        shownWhenShopOpened = popup.panel->transform.scale.x >= 1;
    };
    popup.sendFeedback = [&] { ++mails; };
    popup.Show();
    // Lets the opening animation finish, so the panel stands at full scale before the shop button
    // is tried.
    Seconds(1);

    popup.buttonFeedback->Click();
    Seconds(1);
    EXPECT_EQ(mails, 1);
    // Feedback leaves the popup open, while the shop button closes it.
    EXPECT_TRUE(popup.IsShown());

    popup.buttonShop->Click();
    AfterHide();
    EXPECT_EQ(shops, 1);
    EXPECT_TRUE(shownWhenShopOpened);  // the hide has only started
    EXPECT_FALSE(popup.IsShown());

    // Without hooks the buttons do nothing harmful.
    popup.openShop = nullptr;
    popup.sendFeedback = nullptr;
    // With both hooks empty, feedback has no effect to check, but the shop button must still hide
    // the popup.
    popup.Show();
    popup.buttonFeedback->Click();
    popup.buttonShop->Click();
    AfterHide();
    EXPECT_FALSE(popup.IsShown());
}

}  // namespace
