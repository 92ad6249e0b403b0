// What the player sees and hears in the shipped scene: a completed tube's
// burst in every tap mode, the shuffle's shake, one lose sound, the theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/config/game.h"
#include "engine/render/graphic.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/scene_renderer.h"
#include "meta/end_level/effect_coin_claim.h"
#include "meta/end_level/group_game_over.h"
#include "view/shell/group_popup.h"
#include "meta/end_level/popup_first_end_game.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"
#include "tests/view/sound/recording_sound_player.h"
#include "view/effects/confetti.h"
#include "view/playfield/background_canvas_ui.h"
#include "view/playfield/game_play_group.h"
#include "view/skins/game_resources.h"
#include "view/sound/sound_data.h"

namespace {

using fizzwell::testing::Launch;
using fizzwell::testing::Solve;

// One row of the tap-mode table. The name also becomes the suffix of the generated test name, so
// it must be unique and hold nothing but letters, digits or underscores.
struct Mode {
    const char* name;
    bool waterBall, multi;
};

class CompletedTube : public ::testing::TestWithParam<Mode> {};

// Reads the emitters' own active flags. A scene without a ConfettiDirection counts as no burst
// rather than crashing, so a missing component shows up as a failed expectation.
bool AnyBurst(Launch& game) {
    const auto* bursts = game.Find<view::ConfettiDirection>();
    return bursts && std::any_of(bursts->confettiList.begin(), bursts->confettiList.end(),
                                 [](const engine::ParticleEmitter* e) { return e->GetNode().ActiveSelf(); });
}

int CompleteTubes(Launch& game) {
    const auto tubes = game.Controller().ListTubeActive();
    return static_cast<int>(
        std::count_if(tubes.begin(), tubes.end(), [](const view::Tube* t) { return t->IsComplete(); }));
}

// Plays the solver's moves until one raises the number of complete tubes, then judges the burst
// right there and returns. Running out of moves is therefore a failure of its own and not a silent
// pass.
TEST_P(CompletedTube, BurstsIntoConfetti) {
    engine::testing::TempDir dir;
    const Mode mode = GetParam();
    // The launch copies this function into a scene hook and runs it again on top of the A/B
    // groups. It holds `mode` by reference, which is why `mode` is declared before `game`.
    Launch game(dir.Path(), [&mode](game::core::Tarn::Game& s) {
        s.isWaterBall = mode.waterBall;
        s.isMultiTube = mode.multi;
    });
    game.Screen().StartGame();
    game.Step(5);
    // The baseline: a burst already active here would make the later check pass without any tube
    // being completed.
    ASSERT_FALSE(AnyBurst(game));
    for (const auto& move : Solve(game)) {
        const int before = CompleteTubes(game);
        // A move whose countBallMove is 3 needs three tap pairs in water-ball mode and one pair in
        // the others. The taps are written out here because the tube count has to be compared
        // after each move.
        for (int p = 0; p < (mode.waterBall ? move.countBallMove : 1); ++p) {
            game.Controller().TubeClickAction(move.x);
            game.Settle();
            game.Controller().TubeClickAction(move.y);
            game.Settle();
        }
        // Settle has already stepped at least two frames past the unlock, so the burst must last
        // long enough to be still active here.
        if (CompleteTubes(game) > before) {
            EXPECT_TRUE(AnyBurst(game)) << mode.name;
            return;
        }
    }
    FAIL() << "no tube was completed";
}

INSTANTIATE_TEST_SUITE_P(TapModes, CompletedTube,
                         ::testing::Values(Mode{"waterBall", true, true}, Mode{"multi", false, true},
                                           Mode{"single", false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Asks the renderer's own walk whether the node is drawn, since a shown screen can still be
// undrawn. It matches a graphic on this very node; graphics on its children do not count.
bool Drawn(Launch& game, const engine::Node& node) {
    bool drawn = false;
    engine::VisitDrawn(game.Scene().Root(), engine::CanvasFit::Compute(1080, 1920), [&](const engine::DrawnGraphic& d) {
        if (&d.graphic->GetNode() == &node) drawn = true;
    });
    return drawn;
}

TEST(Win, TheSolvedBoardStaysInViewABeatBeforeTheEndScreenCoversIt) {
    engine::testing::TempDir dir;
    // With water balls off, one tap pair plays a whole move, which is what PlayByTaps does by
    // default.
    Launch game(dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; });
    game.Screen().StartGame();
    game.Step(5);
    fizzwell::testing::PlayByTaps(game, Solve(game));
    ASSERT_TRUE(game.Controller().LevelWon());
    auto* screen = game.Find<meta::GroupGameOver>();
    ASSERT_TRUE(screen && screen->IsShown()) << "the screen and the win are there at once";
    // The record counts levels from zero, so 1 means that the second level is next.
    EXPECT_EQ(game.Record().level, 1) << "the win is stored at once";
    engine::Node* backdrop = screen->GetNode().Find("Dim");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FALSE(Drawn(game, *backdrop)) << "the end screen covers the board at once";
    // Thirty frames. With the second half second below, this brackets the delay: the backdrop must
    // still be absent after 0.5 s and drawn by 1 s, both counted from the last settled tap.
    game.StepSeconds(0.5);
    EXPECT_FALSE(Drawn(game, *backdrop));
    EXPECT_FALSE(game.CanTap(screen->buttonNext->GetNode())) << "a hidden screen takes taps";
    game.StepSeconds(0.5);
    EXPECT_TRUE(Drawn(game, *backdrop)) << "the end screen never came";
}

TEST(WinConfetti, FallsOverTheEndScreensBackdrop) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; });
    game.Screen().StartGame();
    game.Step(5);
    fizzwell::testing::PlayByTaps(game, Solve(game));
    ASSERT_TRUE(game.Controller().LevelWon());
    // One second of frames, the time by which the end screen's backdrop must be drawn.
    game.Step(60);
    auto* screen = game.Find<meta::GroupGameOver>();
    ASSERT_TRUE(screen && screen->IsShown());
    engine::Node* backdrop = screen->GetNode().Find("Dim");
    ASSERT_NE(backdrop, nullptr);
    const auto* confetti = game.Find<view::Confetti>();
    ASSERT_NE(confetti, nullptr);
    // Drawing order: the backdrop first, then the falling confetti.
    int order = 0, backdropAt = -1, lastConfettiAt = -1;
    // Positions count from 1, so -1 still means "never drawn" afterwards. The confetti position is
    // overwritten by each later emitter, which leaves the topmost one to compare with the
    // backdrop.
    engine::VisitDrawn(game.Scene().Root(), engine::CanvasFit::Compute(1080, 1920), [&](const engine::DrawnGraphic& d) {
        ++order;
        if (&d.graphic->GetNode() == backdrop) backdropAt = order;
        // Climbs from the graphic to the root, because an emitter may sit at any depth below the
        // confetti's node. The cast leaves out graphics there that are not particles.
        for (const engine::Node* n = &d.graphic->GetNode(); n; n = n->Parent())
            if (n == &confetti->GetNode() && dynamic_cast<const engine::ParticleEmitter*>(d.graphic))
                lastConfettiAt = order;
    });
    ASSERT_GT(backdropAt, 0);
    ASSERT_GT(lastConfettiAt, 0) << "no confetti falling at the end screen";
    EXPECT_GT(lastConfettiAt, backdropAt) << "the confetti falls under the end screen's backdrop";
}

// With the default switches the coin bar is hidden; the end screen's coins
// must still fly to a counter the player sees.
TEST(CoinFlight, LandsInACoinBarThatShowsForTheFlight) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; });
    game.Screen().StartGame();
    game.Step(5);
    fizzwell::testing::PlayByTaps(game, Solve(game));
    game.Step(90);
    auto* screen = game.Find<meta::GroupGameOver>();
    ASSERT_TRUE(screen && screen->IsShown());
    view::CoinBarUI* bar = game::core::Pool::Get<view::UIGroup>().coinBarUI;
    ASSERT_NE(bar, nullptr);
    // The bar has to start hidden, or the flight would prove nothing about showing it.
    ASSERT_FALSE(bar->GetNode().ActiveSelf()) << "the switches hide the coin bar";
    auto* coins = game.Find<meta::EffectCoinClaim>();
    ASSERT_NE(coins, nullptr);
    // A true result says just that the button's node was active; that the tap had its effect is
    // shown by `flew` below.
    ASSERT_TRUE(game.TapNode(screen->buttonNext->GetNode()));
    // `seen` starts true and drops for good at the first playing frame whose destination is
    // missing or hidden. Without `flew`, a flight that never started would pass as seen.
    bool flew = false, seen = true;
    // Four seconds of frames, which must cover the whole flight and the hiding of the bar, since
    // both are checked after the loop.
    for (int i = 0; i < 240; ++i) {
        game.Step();
        if (coins->IsPlaying()) {
            flew = true;
            seen = seen && coins->coinDes && coins->coinDes->ActiveInHierarchy();
        }
    }
    EXPECT_TRUE(flew) << "no coins flew";
    EXPECT_TRUE(seen) << "the coins flew to a hidden counter";
    EXPECT_EQ(bar->txtCoin->text, std::to_string(game.Record().money)) << "the bar ends on the purse";
    EXPECT_FALSE(bar->GetNode().ActiveSelf()) << "the bar stays after the flight";
}

// The game closed after hints played: the scene comes down without the
// hint runner reaching screens that are already gone (it crashed here).
TEST(Quit, AfterHintsEndsCleanly) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    // Set before StartGame so that the start reads this level from the record.
    game.Record().level = 30;
    game.Screen().StartGame();
    game.Step(60);
    for (int i = 0; i < 3; ++i) {
        game.Key("h");
        game.StepSeconds(2);
    }
    // Makes sure hints really moved something; otherwise the quit below would test an untouched
    // board.
    EXPECT_GT(game.State()["countMove"].get<int>(), 0) << "the hints played";
    // Quitting here rather than in the destructor puts the teardown inside the test body. The
    // destructor then finds no scene and does not quit twice.
    game.Quit();
}

// The game closed while a hint's search is still on the worker: the play
// field's solver goes with the scene, its worker asked to end and joined,
// and nothing reaches it after (a colour short of a full tube leaves the
// search millions of positions to try before it gives up).
TEST(Quit, WhileAHintSearchesEndsCleanly) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    game.Record().level = 6;
    // The same level as the line above, written as a number instead of an index: index 6 is level
    // 7.
    game.Record().lastLevelHint = 7;
    // Colour 0 appears three times and colours 1 to 6 four times each, 27 layers in all. Colour 0
    // can never fill a tube of four, so no solution ends the search early.
    game.Record().lastLevelHintData = puzzle::LevelData{
        9,
        {{{2, 5, 1, 5}}, {{2, 2, 0, 1}}, {{4, 3, 6, 6}}, {{3, 0, 4, 2}}, {{6, 4, 3, 1}}, {{0, 1, 5}}, {{4, 6, 5, 3}}}};
    game.Screen().StartGame();
    game.Step(5);
    game.Screen().hintBtn->Click();
    const puzzle::Solve::AutoSolve* solver = game.Controller().Solver();
    ASSERT_NE(solver, nullptr);
    // The precondition of the whole test: with an answer already in, the quit would not meet a
    // working search. The solver belongs to the scene, so the pointer must not be used after Quit.
    ASSERT_TRUE(solver->IsRunning() && !solver->IsHaveResult()) << "the search ended in the frame of the press";
    game.Step();
    game.Quit();
}

TEST(Shuffle, ShakesWithItsLoopedSoundUntilTheTubeSettles) {
    engine::testing::TempDir dir;
    fizzwell::testing::RecordingSoundPlayer sound;  // outlives the scene
    Launch game(dir.Path());
    game.UseSoundPlayer(sound);
    game.Screen().StartGame();
    game.Step(5);
    // Arming comes first and the tube is chosen after it, so the tap below is the one that starts
    // the shuffle.
    view::Tube* const candidate = fizzwell::testing::ArmShuffleOnAMixedTube(game);
    ASSERT_NE(candidate, nullptr);
    ASSERT_TRUE(game.TapNode(candidate->GetNode()));
    game.Step(10);
    const std::string shake = game::core::Pool::Get<view::SoundData>().audioShake;
    // Compares the full list, so another sound still playing beside the shake fails the test too.
    EXPECT_EQ(sound.Playing(), std::vector<std::string>{shake});
    game.StepSeconds(2);
    EXPECT_TRUE(sound.Playing().empty()) << "the shake goes on after the shuffle";
}

TEST(PlainEndScreen, ALossPlaysTheLoseSoundOnce) {
    engine::testing::TempDir dir;
    fizzwell::testing::RecordingSoundPlayer sound;  // outlives the scene
    Launch game(dir.Path(), [](game::core::Tarn::Game& s) {
        s.isHaveLevelGift = false;
        s.isWaterBall = false;
    });
    game.UseSoundPlayer(sound);
    auto& gc = game.Controller();
    gc.modeGame = game::core::ModeGame::Move;
    game.Screen().StartGame();
    game.Step(5);
    // One move left: the next pour loses the level.
    auto& switches = game::core::Pool::Get<game::core::Tarn::Game>();
    // Set after the level has started and relative to the moves already counted: with countMove at
    // 0 the limit becomes 1, and the first pour uses it up.
    switches.levelMove = switches.countMove + 1;
    // The solver's first move is a legal pour, so it is sure to count as a move; an arbitrary pair
    // of tubes might be refused.
    const auto moves = Solve(game);
    ASSERT_FALSE(moves.empty());
    gc.TubeClickAction(moves.front().x);
    game.Settle();
    gc.TubeClickAction(moves.front().y);
    game.Settle();
    game.StepSeconds(2);
    auto* offer = game.Find<meta::PopupFirstEndGame>();
    ASSERT_TRUE(offer && offer->IsShown()) << "the continue offer comes first";
    // Forgets what played up to the offer, so the count below covers just what follows its
    // closing.
    sound.Clear();
    ASSERT_TRUE(game.TapNode(offer->buttonClose->GetNode()));
    game.StepSeconds(2);
    const std::string lose = game::core::Pool::Get<view::SoundData>().audioLose;
    const auto started = sound.Started();
    // The recorder lists a one-shot start as "once " plus the clip. Exactly one entry rules out
    // both a silent loss and a doubled sound.
    EXPECT_EQ(std::count(started.begin(), started.end(), "once " + lose), 1);
}

TEST(Themes, TheDayThemeColoursTheLevelTextTheShellBackgroundAndTheCamera) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& s) { s.isDefaultThemeDay = true; });
    game.Screen().StartGame();
    game.Step(5);
    // Expected colours come from the theme data itself, so the test checks that the theme is
    // applied and not particular colour values.
    const view::ThemeParam* day = game::core::Pool::Get<view::GameResources>().themeData.GetThemeParamByType(
        game::core::ThemeType::Day);
    ASSERT_NE(day, nullptr);
    // If the record held another theme, the comparisons below would be against the wrong colours.
    ASSERT_EQ(game.Record().currentThemeType, game::core::ThemeType::Day);
    const auto& field = game::core::Pool::Get<view::GamePlayGroup>();
    ASSERT_NE(game.Screen().levelTxt, nullptr);
    EXPECT_EQ(game.Screen().levelTxt->color, day->textMainColor) << "LEVEL n stays white on the light theme";
    // The exact size also keeps the loop below from passing on an empty list.
    ASSERT_EQ(field.menuTexts.size(), 2u) << "the menu's title and level caption";
    for (const engine::Text* text : field.menuTexts) EXPECT_EQ(text->color, day->textMainColor) << text->text;
    ASSERT_NE(field.cameraFill, nullptr);
    EXPECT_EQ(field.cameraFill->color, day->cameraColor);
    auto* shellBackground = game::core::Pool::Get<view::UIGroup>().backgroundTheme;
    ASSERT_NE(shellBackground, nullptr);
    ASSERT_NE(shellBackground->backgroundSimple, nullptr);
    EXPECT_EQ(shellBackground->backgroundSimple->sprite, day->backgroundSimple);
}

}  // namespace
