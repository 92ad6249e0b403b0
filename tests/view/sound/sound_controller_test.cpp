/*
 * Drives the sound controller through bus events and direct calls, and checks the plays and stops
 * that reach a recording player. The controller plays through the audio source on its own node,
 * which passes clips to the player; timed pours are cut as frames are stepped. Bus events need
 * both the run's switch and the player's setting, while direct calls need the player's setting
 * alone. The switches and the record come from a shared pool, so tests change them in place. A
 * last test takes the same path over the engine's audio without a device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "game/core/config/game.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "tests/game/events/bus_test_support.h"
#include "tests/game/support/engine_log_capture.h"
#include "tests/view/sound/recording_sound_player.h"
#include "view/sound/sound_controller.h"

namespace {

using game::core::Controllers;
using game::core::EventController;
using game::core::EventList;
using game::core::EventParam;
using game::core::Pool;
using Clips = std::vector<std::string>;

// Every field holds its own name as its clip, so a recorded call such as "once pourWaterV2" tells
// which field the controller read.
std::shared_ptr<view::SoundData> NamedClips() {
    auto sounds = std::make_shared<view::SoundData>();
    for (const auto& [name, member] : view::SoundData::Fields()) (*sounds).*member = std::string(name);
    return sounds;
}

// The sound controller and its source on one object below a bus.
struct SoundObject {
    engine::Node* node = nullptr;
    view::AudioSource* source = nullptr;
    view::SoundController* sound = nullptr;
};

// Builds the tree the controller is tested in: the event bus on the parent node, the source and
// the controller together on its child. `player` is passed by address and must outlive the nodes.
SoundObject AddSoundController(engine::Node& root, view::ISoundPlayer& player) {
    engine::Node& bus = root.AddChild("EventController");
    SoundObject made;
    made.node = &bus.AddChild("SoundController");
    made.source = &made.node->AddComponent<view::AudioSource>(&player);
    made.sound = &made.node->AddComponent<view::SoundController>();
    bus.AddComponent<EventController>();
    return made;
}

game::core::Tarn::Game& Switches() { return Pool::Get<game::core::Tarn::Game>(); }
game::core::PlayerSecret& Record() { return Pool::Get<game::core::PlayerSecret>(); }

// Outlives the scene of the fixture, whose sources still stop their plays
// when they are torn down.
struct PlayerHolder {
    fizzwell::testing::RecordingSoundPlayer player;
};

// A started bus with the sound controller, sound on for the run and the
// player, sound set 2. Clips are named after their fields ("pourWaterV2").
class SoundControllerTest : public PlayerHolder, public fizzwell::testing::BusFixture, public SoundObject {
public:
    SoundControllerTest() {
        Pool::Set(NamedClips());
        Switches().isHaveSound = true;
        Switches().soundVer = 2;
        Record().isSoundOn = true;
        // Fills the fixture's own `SoundObject` base, so tests can use `node`, `source` and
        // `sound` as plain members.
        static_cast<SoundObject&>(*this) = AddSoundController(Root(), player);
        Step();
    }

    void Pour(float seconds) { EventController::RaiseEvent(EventList::Sound::POUR_WATER, EventParam(node, seconds)); }
    void Complete() { EventController::RaiseEvent(EventList::Sound::COMPLETE_TUBE); }
    // Steps whole frames at 60 to the second, rounded: 0.95 s becomes 57 frames.
    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60))); }
};

TEST_F(SoundControllerTest, RegistersAtStartUpAndTakesTheSourceOfItsObject) {
    EXPECT_EQ(Controllers::Get<view::SoundController>(), sound);
    EXPECT_EQ(sound->Source(), source);

    // The calls come both in the frame of the removal and after a step, so neither a source just
    // taken away nor one long absent may lead to a play.
    node->RemoveComponent(*source);
    sound->PlayClick();
    sound->PlayAudio("pourWater", 1.0f);
    Step();
    EXPECT_EQ(sound->Source(), nullptr) << "a removed source reads as absent";
    sound->PlayClick();
    sound->PlayShake();
    Seconds(1.5);
    EXPECT_TRUE(player.calls.empty());
}

TEST_F(SoundControllerTest, EventsPlayBySoundSetAndSwitches) {
    struct Case {
        const char* what;
        int soundVer;
        bool splitItRightSound;
        bool haveSound;
        bool soundOn;
        std::function<void(SoundControllerTest&)> raise;
        Clips started;
    };
    const auto pour = [](SoundControllerTest& t) { t.Pour(0.5f); };
    const auto complete = [](SoundControllerTest& t) { t.Complete(); };
    // The columns after the name are the sound set, the split-it-right switch, the run's sound,
    // the player's sound, the event and the plays expected. The split-it-right switch matters in
    // set 1, where it swaps the timed pour for one splash, and not in set 2.
    const std::vector<Case> cases = {
        {"set 2 pours the second pour, timed", 2, false, true, true, pour, {"once pourWaterV2"}},
        {"set 2 ignores the split-it-right switch", 2, true, true, true, pour, {"once pourWaterV2"}},
        {"set 1 pours the first pour, timed", 1, false, true, true, pour, {"once pourWater"}},
        {"set 1 split-it-right splashes once", 1, true, true, true, pour, {"once waterInSound"}},
        {"set 0 has no pour", 0, false, true, true, pour, {}},
        {"set 3 has no pour", 3, true, true, true, pour, {}},
        {"set 2 chimes", 2, false, true, true, complete, {"once completeTube"}},
        {"set 1 has no chime", 1, false, true, true, complete, {}},
        {"a run without sound: no pour", 2, false, false, true, pour, {}},
        {"a run without sound: no chime", 2, false, false, true, complete, {}},
        {"the player's sound off: no pour", 2, false, true, false, pour, {}},
        {"the player's sound off: no splash", 1, true, true, false, pour, {}},
        {"the player's sound off: no chime", 2, false, true, false, complete, {}},
        {"a duration that is no float",
         2,
         false,
         true,
         true,
         [](SoundControllerTest& t) {
             // `0.5` is a double, unlike the float that `Pour` sends, and the event is expected to
             // be ignored instead of converted.
             EventController::RaiseEvent(EventList::Sound::POUR_WATER, EventParam(t.node, 0.5));
         },
         {}},
        {"a pour without a duration",
         2,
         false,
         true,
         true,
         [](SoundControllerTest&) { EventController::RaiseEvent(EventList::Sound::POUR_WATER); },
         {}},
        {"other events",
         2,
         false,
         true,
         true,
         [](SoundControllerTest&) { EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Switches().soundVer = c.soundVer;
        Switches().isSplitItRightSound = c.splitItRightSound;
        Switches().isHaveSound = c.haveSound;
        Record().isSoundOn = c.soundOn;
        c.raise(*this);
        EXPECT_EQ(player.Started(), c.started);
        // Clears up between cases: the source drops its plays, one second outlasts the 0.5 s pour
        // so that no timing reaches the next case, and the recorded calls are emptied last, after
        // the stops have been noted.
        source->Stop();
        Seconds(1);
        player.Clear();
    }
}

TEST_F(SoundControllerTest, ThePourIsCutWhenItsTimeIsUp) {
    Pour(1.0f);
    EXPECT_TRUE(sound->IsTimedSoundRunning());
    Seconds(0.9);
    EXPECT_EQ(player.Playing(), Clips{"pourWaterV2"});
    Seconds(0.2);
    EXPECT_EQ(player.Playing(), Clips{});
    EXPECT_EQ(player.calls, (Clips{"once pourWaterV2", "stop pourWaterV2"}));
    EXPECT_FALSE(sound->IsTimedSoundRunning());
}

TEST_F(SoundControllerTest, ThePourIsCutInGameTime) {
    // At half speed the 1 s pour needs 2 s of frames; 1.5 + 0.6 = 2.1 s passes that.
    clock.SetTimeScale(0.5);
    Pour(1.0f);
    Seconds(1.5);
    EXPECT_EQ(player.Playing(), Clips{"pourWaterV2"}) << "0.75 s of game time so far";
    Seconds(0.6);
    EXPECT_EQ(player.Playing(), Clips{});
}

TEST_F(SoundControllerTest, ASecondPourTakesOverAndItsCutEndsBoth) {
    Pour(1.0f);
    Seconds(0.5);
    // Starts at 0.5 s and moves the end from 1.0 s to 1.5 s for both plays: both still sound at
    // 1.2 s and both are gone at 1.6 s.
    Pour(1.0f);
    Seconds(0.7);  // past the first pour's own end
    EXPECT_EQ(player.Playing(), (Clips{"pourWaterV2", "pourWaterV2"}));
    Seconds(0.4);
    EXPECT_EQ(player.Playing(), Clips{});
}

TEST_F(SoundControllerTest, AChimeOrAClickDuringThePourPlaysOutAfterTheCut) {
    Pour(1.0f);
    Seconds(0.95);
    Complete();  // the pour completed the tube
    sound->PlayClick();
    // Passes the cut at 1.0 s, reaching 1.15 s. The cut has to stop the pour's own play and not
    // silence the whole source, or the chime and the click would go with it.
    Seconds(0.2);
    EXPECT_EQ(player.Playing(), (Clips{"audioClick", "completeTube"}));
}

TEST_F(SoundControllerTest, TurningSoundOffMidPourStillCutsIt) {
    Pour(1.0f);
    // The setting decides whether a play starts; a cut already under way must not depend on it, or
    // the pour would sound on.
    Record().isSoundOn = false;
    Seconds(1.2);
    EXPECT_EQ(player.Playing(), Clips{});
}

TEST_F(SoundControllerTest, BrokenDurationsEndAtTheNextFrame) {
    // NaN and infinity need care: a countdown by subtraction from either never reaches zero, so
    // they have to count as already over.
    for (float time : {-1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(time);
        Pour(time);
        EXPECT_EQ(player.Playing(), Clips{"pourWaterV2"});
        Step(2);
        EXPECT_EQ(player.Playing(), Clips{});
    }
}

TEST_F(SoundControllerTest, DeactivatingTheObjectSilencesItAndEndsTheTiming) {
    Pour(1.0f);
    sound->PlayShake();
    node->SetActive(false);
    EXPECT_EQ(player.Playing(), Clips{});
    EXPECT_FALSE(sound->IsTimedSoundRunning());
}

TEST_F(SoundControllerTest, DirectPlaysFollowThePlayersSettingAlone) {
    struct Case {
        const char* clip;
        void (view::SoundController::*play)();
    };
    const std::vector<Case> cases = {
        {"audioClick", &view::SoundController::PlayClick}, {"audioSelect", &view::SoundController::PlaySelect},
        {"audioSkill", &view::SoundController::PlaySkill}, {"audioClickSkill", &view::SoundController::PlayClickSkill},
        {"audioBuy", &view::SoundController::PlayBuy},     {"audioWin", &view::SoundController::PlayWin},
        {"audioLose", &view::SoundController::PlayLose},   {"audioCorrect", &view::SoundController::PlayCorrect},
    };
    Switches().isHaveSound = false;  // gates the bus's sounds only
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        (sound->*c.play)();
        (sound->*c.play)();
        EXPECT_EQ(player.Playing(), (Clips{c.clip, c.clip})) << "one-shots overlap";
        player.Clear();
    }

    Record().isSoundOn = false;
    fizzwell::testing::EngineLogCapture log;
    for (const Case& c : cases) (sound->*c.play)();
    sound->PlayShake();
    EXPECT_TRUE(player.calls.empty());
    const std::string text = log.Text();
    // Nine lines are expected: the eight one-shots and the shake. Each search resumes one
    // character after the last find.
    std::size_t logged = 0;
    for (auto at = text.find("Play audio"); at != std::string::npos; at = text.find("Play audio", at + 1)) ++logged;
    EXPECT_EQ(logged, cases.size() + 1) << "every call still logs";
}

TEST_F(SoundControllerTest, TheSourcesOwnClipLoopsAndIsReplacedAndStopped) {
    sound->PlayShake();
    EXPECT_EQ(player.calls, Clips{"loop audioShake"});
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->clip, "audioShake");

    sound->PlayAudio("audioCorrect", false);
    EXPECT_EQ(player.calls, (Clips{"loop audioShake", "stop audioShake", "once audioCorrect"}))
        << "the source has one own clip";

    // `StopLoop` ends the click as well as the loop, as the empty list below shows, so a one-shot
    // on this source does not outlast it.
    sound->PlayShake();
    sound->PlayClick();
    sound->StopLoop();
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(player.Playing(), Clips{});
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundControllerTest, ClipLengthsComeFromThePlayer) {
    player.lengths["pourWaterV2"] = 2.6f;
    EXPECT_FLOAT_EQ(sound->GetSoundLength("pourWaterV2"), 2.6f);
    EXPECT_FLOAT_EQ(sound->GetSoundLength("unknown"), 0.0f);
}

// `player` is built on `audio`, so `audio` is declared first and destroyed last. As the first base
// of the fixture below, this holder also outlives the scene that uses it.
struct SilentAudioHolder {
    engine::Audio audio{FIZZWELL_ASSETS_DIR, false};
    view::EngineSoundPlayer player{audio, FIZZWELL_ASSETS_DIR};
};

// The engine's audio without a device: everything runs and nothing sounds.
class SilentSoundControllerTest : public SilentAudioHolder, public fizzwell::testing::BusFixture {};

TEST_F(SilentSoundControllerTest, RunsOverTheEnginesSilentAudio) {
    Pool::Set(NamedClips());
    Switches().isHaveSound = true;
    Record().isSoundOn = true;
    const SoundObject made = AddSoundController(Root(), player);
    Step();
    EventController::RaiseEvent(EventList::Sound::POUR_WATER, EventParam(made.node, 0.5f));
    EventController::RaiseEvent(EventList::Sound::COMPLETE_TUBE);
    made.sound->PlayShake();
    EXPECT_FALSE(made.source->IsPlaying());
    // 40 frames are about 0.67 s, past the 0.5 s pour, so its timing has run out even though
    // nothing sounded.
    Step(40);
    EXPECT_FALSE(made.sound->IsTimedSoundRunning());
    made.sound->StopLoop();
}

}  // namespace
