// The motion settings of the shipped scene: "Reduced motion" and "Pour
// speed" in both settings popups, what they change on screen, and that the
// puzzle plays the same whatever they say.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/text.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::Launch;
using nlohmann::json;

std::string ValueOn(Launch& game, const std::string& button) {
    engine::Node* node = game.Node(button);
    engine::Node* value = node ? node->Find("Value") : nullptr;
    return value && value->GetComponent<engine::Text>() ? value->GetComponent<engine::Text>()->text : "";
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
        EXPECT_EQ(ValueOn(game, "BtnReducedMotion"), "Off");
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "1x");
        ASSERT_TRUE(game.TapNode("BtnReducedMotion"));
        ASSERT_TRUE(game.TapNode("BtnPourSpeed"));
        game.Step();
        EXPECT_EQ(ValueOn(game, "BtnReducedMotion"), "On");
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
        EXPECT_EQ(ValueOn(game, "BtnReducedMotion"), "On");
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "1.5x");
        ASSERT_TRUE(game.TapNode("BtnPourSpeed"));
        game.Step();
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "2x");
        ASSERT_TRUE(game.TapNode("BtnPourSpeed"));
        ASSERT_TRUE(game.TapNode("BtnPourSpeed"));
        game.Step();
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "1.5x") << "2x wraps round to 1x";
        EXPECT_EQ(game.State()["settings"]["pourSpeed"], 1.5);
    }
    Launch again(dir.Path());
    EXPECT_EQ(again.State()["settings"]["isReducedMotion"], true);
    EXPECT_EQ(again.State()["settings"]["pourSpeed"], 1.5);
}

}  // namespace

namespace {

bool TapTube(Launch& game, int index) {
    const auto& tubes = game.Controller().ListTubeActive();
    return index >= 0 && index < static_cast<int>(tubes.size()) && tubes[static_cast<std::size_t>(index)]->tubeBtn &&
           game.TapNode(tubes[static_cast<std::size_t>(index)]->tubeBtn->GetNode());
}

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

struct Played {
    int frames = 0;
    json tubes, moves;
};

// The level's first solving moves at a pour speed, from the first tap until
// every tube is at rest again, counted in frames.
Played PlayAtSpeed(const SpeedCase& c, float speed) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [&c](game::core::Tarn::Game& switches) { switches.isWaterBall = c.waterBall; });
    game.Record().pourSpeed = speed;
    game.Record().level = 12;
    game.Screen().StartGame();
    game.Step(5);
    Played played;
    if (c.byHint) {
        game.Screen().hintBtn->Click();
        auto* solver = game::core::Pool::Get<view::GamePlayGroup>().autoSolve;
        // The solver thinks in real time; the frames count only what is shown.
        while (solver && solver->IsRunning() && !solver->IsHaveResult()) std::this_thread::yield();
    } else {
        const auto moves = fizzwell::testing::Solve(game);
        EXPECT_FALSE(moves.empty());
        if (moves.empty()) return played;
        const int pairs = c.waterBall ? moves.front().countBallMove : 1;
        for (int p = 0; p < pairs; ++p) {
            EXPECT_TRUE(TapTube(game, moves.front().x));
            for (int i = 0; i < 600 && game.Controller().IsLockClick(); ++i, ++played.frames) game.Step();
            EXPECT_TRUE(TapTube(game, moves.front().y));
            for (int i = 0; i < 600 && !AtRest(game); ++i, ++played.frames) game.Step();
        }
    }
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
    ASSERT_GT(normal.frames, 20);
    EXPECT_GE(fast.frames, normal.frames * 0.45) << "1x took " << normal.frames << " frames, 2x " << fast.frames;
    EXPECT_LE(fast.frames, normal.frames * GetParam().mostShare)
        << "1x took " << normal.frames << " frames, 2x " << fast.frames;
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
