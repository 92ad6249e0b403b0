// The motion settings of the shipped scene: "Reduced motion" and "Pour
// speed" in both settings popups, what they change on screen, and that the
// puzzle plays the same whatever they say; and the pour sound that rises as
// the receiving tube fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <string>
#include <thread>

#include "engine/input/widgets.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/text.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"
#include "tests/view/sound/recording_sound_player.h"
#include "view/effects/confetti.h"
#include "meta/end_level/group_game_over.h"

namespace {

using fizzwell::testing::Launch;
using nlohmann::json;

// Gives an empty string when the button, its "Value" child or the text on it is missing, so a
// broken layout fails a comparison with "1x" instead of crashing the test.
std::string ValueOn(Launch& game, const std::string& button) {
    engine::Node* node = game.Node(button);
    engine::Node* value = node ? node->Find("Value") : nullptr;
    return value && value->GetComponent<engine::Text>() ? value->GetComponent<engine::Text>()->text : "";
}

// A missing toggle reads as off, like one that is switched off. The tests therefore also tap the
// toggle or compare the saved settings next to it.
bool SwitchOn(Launch& game, const std::string& toggle) {
    engine::Node* node = game.Node(toggle);
    auto* widget = node ? node->GetComponent<engine::Toggle>() : nullptr;
    return widget && widget->IsOn();
}

TEST(MotionSettings, BothPopupsChangeTheRecordShowItAndTheNextLaunchKeepsIt) {
    engine::testing::TempDir dir;
    {
        Launch game(dir.Path());
        EXPECT_EQ(game.State()["settings"]["isReducedMotion"], false);
        EXPECT_EQ(game.State()["settings"]["pourSpeed"], 1.0);

        ASSERT_TRUE(game.TapNode("BtnSetting"));
        game.Step(40);
        ASSERT_EQ(game.State()["activePopups"], json::array({"PopupSettingMenu"}));
        EXPECT_FALSE(SwitchOn(game, "ToggleReducedMotion"));
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "1x");
        // The switch and the icon button each turn it over.
        ASSERT_TRUE(game.TapNode("ToggleReducedMotion"));
        game.Step();
        EXPECT_EQ(game.State()["settings"]["isReducedMotion"], true);
        ASSERT_TRUE(game.TapNode("BtnReducedMotion"));
        game.Step();
        EXPECT_FALSE(SwitchOn(game, "ToggleReducedMotion"));
        EXPECT_EQ(game.State()["settings"]["isReducedMotion"], false);
        // This is the third turn of the switch: on, off, and now on again. The test ends its menu
        // part with both settings away from their defaults, so what the play screen and the next
        // launch show cannot be a default.
        ASSERT_TRUE(game.TapNode("BtnReducedMotion"));
        ASSERT_TRUE(game.TapNode("BtnPourSpeed"));
        game.Step();
        EXPECT_TRUE(SwitchOn(game, "ToggleReducedMotion"));
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "1.5x");
        EXPECT_EQ(game.State()["settings"]["isReducedMotion"], true);
        EXPECT_EQ(game.State()["settings"]["pourSpeed"], 1.5);
        game.Key("escape");
        game.Step(40);

        // The play screen's popup shows what the menu's set, and cycles on.
        game.Screen().StartGame();
        game.Step(30);
        ASSERT_TRUE(game.TapNode("SettingBtn"));
        game.Step(40);
        ASSERT_EQ(game.State()["activePopups"], json::array({"PopupSetting"}));
        EXPECT_TRUE(SwitchOn(game, "ToggleReducedMotion"));
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "1.5x");
        ASSERT_TRUE(game.TapNode("BtnPourSpeedIcon")) << "the gauge cycles the speed as well";
        game.Step();
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "2x");
        // From 2x the first tap goes to 1x and the second to 1.5x. That leaves a value other than
        // the default for the next launch to prove.
        ASSERT_TRUE(game.TapNode("BtnPourSpeed"));
        ASSERT_TRUE(game.TapNode("BtnPourSpeed"));
        game.Step();
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "1.5x") << "2x wraps round to 1x";
        EXPECT_EQ(game.State()["settings"]["pourSpeed"], 1.5);
    }
    // The first launch is gone by now, and no Quit was called in it, so the settings must have
    // reached the directory without one.
    Launch again(dir.Path());
    EXPECT_EQ(again.State()["settings"]["isReducedMotion"], true);
    EXPECT_EQ(again.State()["settings"]["pourSpeed"], 1.5);
}

// The desktop's wish starts a new player with reduced motion once; the
// player's own choice then stays, whatever the desktop says.
TEST(MotionSettings, ADesktopWithoutAnimationsStartsReducedMotionOnceThenThePlayerDecides) {
    engine::testing::TempDir dir;
    // Set before the launch, as the new player's record is made there. The last argument replaces
    // a value the environment already has.
    setenv("FIZZWELL_REDUCED_MOTION", "1", 1);
    {
        Launch game(dir.Path());
        EXPECT_EQ(game.State()["settings"]["isReducedMotion"], true);
        ASSERT_TRUE(game.TapNode("BtnSetting"));
        game.Step(40);
        ASSERT_TRUE(game.TapNode("BtnReducedMotion"));
        game.Step();
        EXPECT_EQ(game.State()["settings"]["isReducedMotion"], false);
    }
    {
        // The variable is still 1 and the directory is the same, so only the player's saved choice
        // can make this false.
        Launch again(dir.Path());
        EXPECT_EQ(again.State()["settings"]["isReducedMotion"], false);
    }
    // The game's tests run with the variable at 0, as a desktop that animates.
    setenv("FIZZWELL_REDUCED_MOTION", "0", 1);
    // A fresh directory is needed because the first one already holds a choice, which would hide
    // what the variable does for a new player.
    engine::testing::TempDir other;
    Launch animated(other.Path());
    EXPECT_EQ(animated.State()["settings"]["isReducedMotion"], false);
}

}  // namespace

namespace {

// Returns false for an index outside the active tubes, for a tube without a button and for a tap
// that does not land. The range tests stand first in the chain, so the list is never indexed with
// a bad number.
bool TapTube(Launch& game, int index) {
    const auto& tubes = game.Controller().ListTubeActive();
    return index >= 0 && index < static_cast<int>(tubes.size()) && tubes[static_cast<std::size_t>(index)]->tubeBtn &&
           game.TapNode(tubes[static_cast<std::size_t>(index)]->tubeBtn->GetNode());
}

// The controller's lock, pours and hint replay are asked first, then each active tube, because a
// tube can still be animating after the controller has finished its part.
bool AtRest(Launch& game) {
    if (game.Controller().IsLockClick() || !game.Controller().isPouringAllDone() || game.Controller().IsHintRunning())
        return false;
    for (const view::Tube* tube : game.Controller().ListTubeActive())
        if (tube->IsAnimating()) return false;
    return true;
}

struct SpeedCase {
    const char* name;
    bool waterBall;
    bool byHint;  // the hint plays the moves instead of the player's taps
    // The share of the normal frames that 2x may take: the hint's replay
    // keeps a fixed safety margin after each of its taps.
    double mostShare;
};

// What one run leaves to compare: how many frames it took, and the board and move list as they
// stood at the end.
struct Played {
    int frames = 0;
    json tubes, moves;
};

// The level's first solving moves at a pour speed, from the first tap until
// every tube is at rest again, counted in frames.
Played PlayAtSpeed(const SpeedCase& c, float speed) {
    // A new directory for each call starts the 1x and 2x runs from equal records, which the
    // comparison of boards and moves depends on.
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [&c](game::core::Tarn::Game& switches) { switches.isWaterBall = c.waterBall; });
    // Speed and level are written before StartGame, so the whole level is set up and played under
    // them.
    game.Record().pourSpeed = speed;
    game.Record().level = 12;
    game.Screen().StartGame();
    game.Step(5);
    Played played;
    if (c.byHint) {
        game.Screen().hintBtn->Click();
        // The solver thinks in real time; the frames count only what is shown.
        const puzzle::Solve::AutoSolve* solver = game.Controller().Solver();
        EXPECT_NE(solver, nullptr);
        while (solver && solver->IsRunning() && !solver->IsHaveResult()) std::this_thread::yield();
    } else {
        const auto moves = fizzwell::testing::Solve(game);
        EXPECT_FALSE(moves.empty());
        if (moves.empty()) return played;
        // With water balls one pair of taps carries a single ball, so a move of three balls needs
        // three pairs. A normal pour carries its layers in one pair.
        const int pairs = c.waterBall ? moves.front().countBallMove : 1;
        for (int p = 0; p < pairs; ++p) {
            EXPECT_TRUE(TapTube(game, moves.front().x));
            // Each step is counted in the loop header. After the source tap only the click lock
            // has to open, since the tube stays lifted for the second tap; after the target tap
            // everything must come to rest. The cap of 600 frames, ten seconds, turns a game that
            // hangs into a failed test.
            for (int i = 0; i < 600 && game.Controller().IsLockClick(); ++i, ++played.frames) game.Step();
            EXPECT_TRUE(TapTube(game, moves.front().y));
            for (int i = 0; i < 600 && !AtRest(game); ++i, ++played.frames) game.Step();
        }
    }
    // This is where the hint's replay is played out and counted, hence the larger cap of 3000
    // frames. After taps the board is usually at rest already, and the loop adds nothing.
    for (int i = 0; i < 3000 && !AtRest(game); ++i, ++played.frames) game.Step();
    EXPECT_TRUE(AtRest(game));
    played.tubes = game.State()["tubes"];
    played.moves = game.State()["moves"];
    return played;
}

class PourSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(PourSpeed, TwiceAsFastTakesAboutHalfTheFramesAndLeavesTheSameBoard) {
    const Played normal = PlayAtSpeed(GetParam(), 1);
    const Played fast = PlayAtSpeed(GetParam(), 2);
    RecordProperty("framesAt1x", normal.frames);
    RecordProperty("framesAt2x", fast.frames);
    // A run of only a few frames would make the shares below meaningless, as a single frame of
    // rounding would decide them.
    ASSERT_GT(normal.frames, 20);
    // The lower bound catches a 2x that skips part of the animation. For a normal run of 100
    // frames the fast one may take 45 to 55, or up to 65 for the hint's replay.
    EXPECT_GE(fast.frames, normal.frames * 0.45) << "1x took " << normal.frames << " frames, 2x " << fast.frames;
    EXPECT_LE(fast.frames, normal.frames * GetParam().mostShare)
        << "1x took " << normal.frames << " frames, 2x " << fast.frames;
    // Two empty move lists would also be equal, so the comparison that follows needs at least one
    // move.
    EXPECT_FALSE(normal.moves.empty());
    EXPECT_EQ(fast.moves, normal.moves);
    EXPECT_EQ(fast.tubes, normal.tubes);
}

INSTANTIATE_TEST_SUITE_P(Modes, PourSpeed,
                         ::testing::Values(SpeedCase{"Pour", false, false, 0.55},
                                           SpeedCase{"WaterBall", true, false, 0.55},
                                           SpeedCase{"HintReplay", false, true, 0.65}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace

namespace {

// Every particle alive under the play field's win rain and tube bursts.
std::size_t ConfettiParticles(Launch& game) {
    // Counts only emitters that are active with all their parents, since particles held by a
    // hidden emitter are not seen on screen.
    std::size_t alive = 0;
    for (const engine::ParticleEmitter* emitter :
         game.Scene().Root().GetComponentsInChildren<engine::ParticleEmitter>())
        if (emitter->GetNode().ActiveInHierarchy() && emitter->GetNode().Name().starts_with("Confetti"))
            alive += emitter->Particles().size();
    return alive;
}

// Runs each test with reduced motion off and on. The directory is declared before the launch that
// uses it, so it is created first and removed last.
class ReducedMotion : public ::testing::TestWithParam<bool> {
protected:
    engine::testing::TempDir dir;
    Launch game{dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; }};

    ReducedMotion() {
        // The setting goes in before the level starts, so nothing begins to move under the other
        // value.
        game.Record().isReducedMotion = GetParam();
        game.Screen().StartGame();
        game.Step(5);
    }
};

TEST_P(ReducedMotion, TheShuffleShakesOnlyWithoutIt) {
    view::Tube* const candidate = fizzwell::testing::ArmShuffleOnAMixedTube(game);
    ASSERT_NE(candidate, nullptr);
    engine::Node& tube = candidate->GetNode();
    const engine::Vec2 rest = tube.WorldPosition();
    // A copy taken before the tap, so the shuffle cannot change it along with the tube.
    const std::vector<int> before = candidate->ListColorId();
    ASSERT_TRUE(game.TapNode(tube));
    // The shake ends where it began, so the final position would show nothing. The largest
    // distance and turn over 90 frames are kept instead.
    float furthest = 0, turned = 0;
    for (int frame = 0; frame < 90; ++frame) {
        game.Step();
        const engine::Vec2 at = tube.WorldPosition();
        furthest = std::max(furthest, std::hypot(at.x - rest.x, at.y - rest.y));
        turned = std::max(turned, std::abs(tube.transform.rotation));
    }
    game.StepSeconds(1);
    EXPECT_NE(candidate->ListColorId(), before) << "the shuffle itself still happens";
    if (GetParam()) {
        // Exact zero is right here: a tube that is not moved at all keeps the very same numbers,
        // with no rounding to allow for.
        EXPECT_EQ(furthest, 0.0f);
        EXPECT_EQ(turned, 0.0f);
    } else {
        EXPECT_GT(furthest + turned, 1.0f) << "no shake to see: the check above would prove nothing";
    }
}

TEST_P(ReducedMotion, AWinRainsNoConfettiWithIt) {
    // Particles live for a short time only, so the highest count over all frames is kept and not
    // the count at the end.
    std::size_t most = 0;
    for (const auto& move : fizzwell::testing::Solve(game)) {
        game.Controller().TubeClickAction(move.x);
        game.Settle();
        game.Controller().TubeClickAction(move.y);
        // Steps by hand instead of calling Settle, because a tube's burst can come and go during
        // the pour and has to be sampled in every frame.
        for (int i = 0; i < 600 && (game.Controller().IsLockClick() || !game.Controller().isPouringAllDone()); ++i) {
            game.Step();
            most = std::max(most, ConfettiParticles(game));
        }
    }
    ASSERT_TRUE(game.Controller().LevelWon());
    // Three more seconds after the win leave time for the rain to show itself in the run that has
    // it.
    for (int frame = 0; frame < 180; ++frame) {
        game.Step();
        most = std::max(most, ConfettiParticles(game));
    }
    if (GetParam())
        EXPECT_EQ(most, 0u);
    else
        EXPECT_GT(most, 0u);
}

// What the end screen pays is drawn from the scene's seeded source; the
// effects draw from their own. So with the scene's fixed seed a win pays the
// same with and without reduced motion, though the rain and the particles
// of the two runs draw different amounts of numbers.
TEST(ReducedMotionWin, PaysTheSameRewardWhateverTheEffectsDraw) {
    std::vector<std::int64_t> gifts;
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        engine::testing::TempDir dir;
        Launch game{dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; }};
        game.Record().isReducedMotion = reduced;
        game.Screen().StartGame();
        game.Step(5);
        fizzwell::testing::PlayByTaps(game, fizzwell::testing::Solve(game));
        ASSERT_TRUE(game.Controller().LevelWon());
        game.Step(180);
        auto* screen = game.Find<meta::GroupGameOver>();
        // Leaves the test if the end screen is not up. Both rewards are therefore present when the
        // two entries are compared below.
        ASSERT_TRUE(screen && screen->IsShown());
        gifts.push_back(screen->moneyLevelGift);
    }
    EXPECT_EQ(gifts[0], gifts[1]);
}

TEST_P(ReducedMotion, PulsesStandStillAndPopupsScaleInShortAndWithoutOvershoot) {
    engine::Node* badge = game.Screen().adIconUndo;
    ASSERT_NE(badge, nullptr);
    const float from = badge->transform.rotation;
    game.Step(20);
    // The angle must be unchanged exactly when reduced motion is on, so one line checks both
    // parameters: equal for true, different for false.
    EXPECT_EQ(badge->transform.rotation == from, GetParam()) << "the undo button's ad badge wobbles only without it";

    ASSERT_TRUE(game.TapNode("SettingBtn"));
    engine::Node* panel = game.Node("PopupSetting") ? game.Node("PopupSetting")->Find("Panel") : nullptr;
    ASSERT_NE(panel, nullptr);
    float biggest = 0;
    // Holds the first frame in which the scale comes within 0.001 of full size. Later frames, when
    // an overshoot swings back through 1, do not replace it.
    int framesToFull = -1;
    for (int frame = 1; frame <= 40; ++frame) {
        game.Step();
        biggest = std::max(biggest, panel->transform.scale.x);
        if (framesToFull < 0 && std::abs(panel->transform.scale.x - 1) < 1e-3f) framesToFull = frame;
    }
    if (GetParam()) {
        // Ten frames are a sixth of a second, while the normal scale-in has to take more than 20.
        EXPECT_LE(framesToFull, 10);
        EXPECT_LE(biggest, 1.0f + 1e-3f);
    } else {
        EXPECT_GT(framesToFull, 20);
        EXPECT_GT(biggest, 1.01f) << "the normal scale-in overshoots";
    }
}

// Bool supplies false and true, so every test of this fixture runs twice, with "Off" or "On" as
// its suffix.
INSTANTIATE_TEST_SUITE_P(Setting, ReducedMotion, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "On" : "Off"; });

}  // namespace

namespace {

TEST(PourSound, EachPourRisesFromTheReceivingTubesFillToItsFillWithTheArrivingLayers) {
    engine::testing::TempDir dir;
    fizzwell::testing::RecordingSoundPlayer sound;  // outlives the scene
    Launch game(dir.Path(), [](game::core::Tarn::Game& s) {
        s.isWaterBall = false;
        s.isHaveSound = true;
        s.soundVer = 2;
    });
    // The recorder is put in place before the level starts, so every pour goes to it.
    game.UseSoundPlayer(sound);
    game.Record().isSoundOn = true;
    game.Screen().StartGame();
    game.Step(5);
    // Kept as a float so that the fills below are fractions and not integer divisions.
    const float capacity = static_cast<float>(game.Controller().NumberLiquidPerTube());
    int pours = 0;
    for (const auto& move : fizzwell::testing::Solve(game)) {
        // Read before the first tap, while the receiving tube still has its old layers. With a
        // capacity of 4, a tube going from 1 layer to 3 must give a glide from 0.25 to 0.75.
        const float before = static_cast<float>(game.Tubes()[static_cast<std::size_t>(move.y)].size());
        // Empties the recorder for each move, so the one pitch expected below belongs to this pour
        // alone.
        sound.Clear();
        ASSERT_TRUE(TapTube(game, move.x));
        game.Settle();
        ASSERT_TRUE(TapTube(game, move.y));
        game.Settle();
        const float after = static_cast<float>(game.Tubes()[static_cast<std::size_t>(move.y)].size());
        // Stops the test unless exactly one glide was recorded, which also makes the call to
        // front() below valid.
        ASSERT_EQ(sound.pitches.size(), 1u) << "pour " << pours;
        const view::PourPitchGlide& glide = sound.pitches.front();
        EXPECT_FLOAT_EQ(glide.fromFill, before / capacity) << "pour " << pours;
        EXPECT_FLOAT_EQ(glide.toFill, after / capacity) << "pour " << pours;
        EXPECT_GT(glide.seconds, 0);
        ++pours;
    }
    EXPECT_TRUE(game.Controller().LevelWon());
    // With more than one pour, the fills are checked for different states of the board and not
    // just for the opening move.
    EXPECT_GT(pours, 1);
}

}  // namespace
