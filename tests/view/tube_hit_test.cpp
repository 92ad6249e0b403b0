#include "view/layout/tube_hit.h"

#include <gtest/gtest.h>

#include <vector>

#include "view/layout/tube_layout.h"

namespace {

// The resting centres of `count` tubes as the play field lays them out.
std::vector<engine::Vec2> LaidOut(int count, bool threeRows) {
    const std::vector<int> rows = view::GetLineUpTube(count, threeRows);
    std::vector<engine::Vec2> centres;
    for (int i = 0; i < count; ++i) centres.push_back(view::GetPosByLineCount(rows, i, count, false));
    return centres;
}

// Field positions, y up, on a 1080 x 1920 screen centred on 0.
TEST(TubeHit, ATapSelectsTheTubeOfItsColumnAndTheNearestBetweenColumns) {
    struct Case {
        const char* name;
        int count;
        bool threeRows;
        int nearTube;  // the tap is placed relative to this tube's centre
        float dx, dy;
        int expected;
    };
    // Five in a row are 202.7 apart: halfway is 101.3 from either centre.
    // Nine are rows at y 240 and -440 (bands meet at -100); fourteen in
    // three rows at 396, -37 and -470 (bands meet at 179.5 and -253.5).
    const Case cases[] = {
        {"on the tube", 5, false, 2, 0, 0, 2},
        {"at the top of the screen in its column", 5, false, 2, 0, 950, 2},
        {"at the bottom of the screen in its column", 5, false, 2, 0, -950, 2},
        {"between two columns, nearer the left one", 5, false, 0, 90, 300, 0},
        {"between two columns, nearer the right one", 5, false, 0, 112, -300, 1},
        {"beyond the leftmost tube, at the screen's edge", 5, false, 0, -130, 0, 0},
        {"beyond the rightmost tube, at the screen's edge", 5, false, 4, 130, 0, 4},
        {"one tube owns the whole screen", 1, false, 0, 500, -900, 0},
        {"two rows: above the top row", 9, false, 0, 0, 700, 0},
        {"two rows: just above where the bands meet", 9, false, 0, 0, -330, 0},
        {"two rows: just below where the bands meet", 9, false, 0, 0, -350, 5},
        {"two rows: below the bottom row, between its columns", 9, false, 7, 100, -500, 7},
        {"two rows: between columns of the bottom row", 9, false, 7, 135, 0, 8},
        {"three rows: the middle row just under the top band", 14, true, 5, 0, 210, 5},
        {"three rows: the top row just over the middle band", 14, true, 5, 0, 225, 0},
        {"three rows: the middle row just over the bottom band", 14, true, 7, 0, -210, 7},
        {"three rows: the bottom row, shorter, at the screen's foot", 14, true, 13, 40, -480, 13},
        {"three rows: a middle-row gap", 14, true, 8, -110, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<engine::Vec2> centres = LaidOut(c.count, c.threeRows);
        const engine::Vec2 near = centres[static_cast<std::size_t>(c.nearTube)];
        const engine::Vec2 tap{near.x + c.dx, near.y + c.dy};
        ASSERT_LE(std::abs(tap.x), view::kPlayFieldWidth / 2 + 1) << "the tap is on the screen";
        ASSERT_LE(std::abs(tap.y), 960.0f) << "the tap is on the screen";
        EXPECT_EQ(view::TubeAtTap(centres, tap), c.expected) << "tap at " << tap.x << ", " << tap.y;
    }
}

TEST(TubeHit, NoTubesSelectNothing) { EXPECT_EQ(view::TubeAtTap({}, {0, 0}), -1); }

}  // namespace
