// Taps on the play field reach the tube of their column, wherever in the
// column they land, and never the tube under a button.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::Launch;

// A level of `count` tubes: a saved position for level 41.
void StartWithTubes(Launch& game, int count) {
    game.Record().level = 40;
    game.Record().lastLevelHint = 41;
    puzzle::LevelData level;
    level.numberTube = count;
    for (int i = 0; i < count; ++i) level.tubes.push_back({{i % 7, (i + 3) % 7}});
    game.Record().lastLevelHintData = level;
    game.Screen().StartGame();
    game.Step(30);
    game.Settle();
}

// The tube a tap lifted, as its index in play, or -1; the lifted ball goes
// back afterwards.
int LiftedBy(Launch& game, engine::Vec2 tap) {
    game.TapAt(tap);
    game.Step(3);
    const auto& tubes = game.Controller().ListTubeActive();
    int lifted = -1;
    for (std::size_t i = 0; i < tubes.size(); ++i)
        if (tubes[i] == game.Controller().TubeOut()) lifted = static_cast<int>(i);
    if (lifted >= 0) {
        game.Settle();
        game.Controller().TubeClickAction(lifted);
    }
    game.Settle();
    return lifted;
}

struct Layout {
    const char* name;
    int count;
    bool threeRows;
};

class TapTargets : public ::testing::TestWithParam<Layout> {};

// Canvas units, y down: on a tube, above and below its sprite, and between
// two columns.
TEST_P(TapTargets, ATapAnywhereInAColumnSelectsItsTube) {
    const Layout layout = GetParam();
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [&layout](game::core::Tarn::Game& s) { s.isCanShow3Row = layout.threeRows; });
    StartWithTubes(game, layout.count);
    const auto tubes = game.Controller().ListTubeActive();
    ASSERT_EQ(static_cast<int>(tubes.size()), layout.count);
    std::vector<engine::Vec2> middles;
    for (view::Tube* tube : tubes) middles.push_back(game.CanvasMiddle(tube->GetNode()));
    const float halfHeight = tubes.front()->GetNode().Size().y * tubes.front()->GetNode().transform.scale.y / 2;
    for (int i = 0; i < layout.count; ++i) {
        const engine::Vec2 at = middles[static_cast<std::size_t>(i)];
        SCOPED_TRACE("tube " + std::to_string(i));
        EXPECT_EQ(LiftedBy(game, at), i) << "its middle";
        EXPECT_EQ(LiftedBy(game, {at.x + 40, at.y - halfHeight - 40}), i) << "over its mouth";
        // Under the last row are the play screen's buttons.
        if (at.y < middles.back().y - 1) {
            EXPECT_EQ(LiftedBy(game, {at.x - 40, at.y + halfHeight + 40}), i) << "under its foot";
        }
    }
    // Between the first two columns of the first row: the nearer one.
    const engine::Vec2 a = middles[0], b = middles[1];
    const float mid = (a.x + b.x) / 2;
    EXPECT_EQ(LiftedBy(game, {mid - 8, a.y}), 0);
    EXPECT_EQ(LiftedBy(game, {mid + 8, a.y}), 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TapTargets,
                         ::testing::Values(Layout{"OneRow", 5, false}, Layout{"TwoRows", 9, false},
                                           Layout{"ThreeRows", 14, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// A button over a tube's column keeps its taps: the settings button opens
// its popup and no tube rises.
TEST(TapTargets, AButtonInAColumnTakesItsTapsFirst) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    StartWithTubes(game, 5);
    engine::Node* settings = game.Node("SettingBtn");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(LiftedBy(game, game.CanvasMiddle(*settings)), -1);
    game.Step(40);
    EXPECT_TRUE(game.PopupShows("PopupSetting"));
}

}  // namespace
