/*
 * Pins down where tubes stand on the field, in two stages that callers chain. The tube count is
 * first split into row sizes, and those sizes with a tube's index then give its centre. Indexes
 * run on from row to row, and x depends only on the row's size and the column. The last test
 * checks the slots against the field's edges at -540 and 540.
 */
#include "view/layout/tube_layout.h"

#include <gtest/gtest.h>

namespace {

using view::GetLineUpTube;
using view::GetPosByLineCount;

TEST(TubeLayout, RowSizesForEveryTubeCount) {
    // The position in this table is the tube count, so 7 tubes give {4, 3}; an odd tube goes to
    // the top row.
    const std::vector<std::vector<int>> twoRows = {{},     {1},    {2},    {3},    {4},    {5},    {3, 3}, {4, 3},
                                                   {4, 4}, {5, 4}, {5, 5}, {6, 5}, {6, 6}, {7, 6}, {7, 7}, {8, 7}};
    for (int n = 0; n <= 15; ++n) EXPECT_EQ(GetLineUpTube(n, false), twoRows[static_cast<std::size_t>(n)]) << n;
    // Even with three rows allowed, 11 tubes stay in two; the third row starts at 12.
    EXPECT_EQ(GetLineUpTube(11, true), (std::vector<int>{6, 5}));
    EXPECT_EQ(GetLineUpTube(12, true), (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(GetLineUpTube(13, true), (std::vector<int>{5, 4, 4}));
    EXPECT_EQ(GetLineUpTube(14, true), (std::vector<int>{5, 5, 4}));
    EXPECT_EQ(GetLineUpTube(15, true), (std::vector<int>{5, 5, 5}));
    EXPECT_TRUE(GetLineUpTube(16, true).empty());
    EXPECT_TRUE(GetLineUpTube(-1, false).empty());
}

TEST(TubeLayout, SevenTubesInTwoRows) {
    const auto rows = GetLineUpTube(7, false);
    // Gaps are equal, also at the edges: (1080 + 136) / (4 + 1) = 243.2 between centres here, and
    // 1216 / 4 = 304 in the row of three.
    const float top[] = {-364.8f, -121.6f, 121.6f, 364.8f};
    const float bottom[] = {-304, 0, 304};
    for (int i = 0; i < 4; ++i) {
        const auto at = GetPosByLineCount(rows, i, 7, false);
        EXPECT_NEAR(at.x, top[i], 1e-3);
        EXPECT_FLOAT_EQ(at.y, 240);
    }
    for (int i = 0; i < 3; ++i) {
        const auto at = GetPosByLineCount(rows, 4 + i, 7, false);
        EXPECT_NEAR(at.x, bottom[i], 1e-3);
        EXPECT_FLOAT_EQ(at.y, -440);
    }
    // With the last argument true the two rows move closer together, from 680 apart to 590.
    EXPECT_FLOAT_EQ(GetPosByLineCount(rows, 0, 7, true).y, 300);
    EXPECT_FLOAT_EQ(GetPosByLineCount(rows, 6, 7, true).y, -290);
}

TEST(TubeLayout, OneRowAndThreeRows) {
    EXPECT_FLOAT_EQ(GetPosByLineCount({1}, 0, 1, false).x, 0);
    EXPECT_FLOAT_EQ(GetPosByLineCount({1}, 0, 1, false).y, 0);
    EXPECT_NEAR(GetPosByLineCount({2}, 0, 2, false).x, -202.667, 1e-3);
    EXPECT_NEAR(GetPosByLineCount({2}, 1, 2, false).x, 202.667, 1e-3);
    // While a tube is added the one row spreads over the active tubes.
    EXPECT_NEAR(GetPosByLineCount({4}, 4, 5, false).x, view::GetTubeAnchorPosX(5, 4), 1e-4);

    const auto rows = GetLineUpTube(12, true);
    const float rowY[] = {396, -37, -470};
    for (int i = 0; i < 12; ++i) {
        const auto at = GetPosByLineCount(rows, i, 12, false);
        EXPECT_FLOAT_EQ(at.y, rowY[i / 4]) << i;
        EXPECT_NEAR(at.x, view::GetTubeAnchorPosX(4, i % 4), 1e-4) << i;
    }
}

TEST(TubeLayout, SlotsUpToSevenPerRowNeverOverlapAndStayOnTheField) {
    // Eight slots of 136 are wider than the field: that row's gaps go
    // slightly negative, and the tube art is narrower than its slot.
    for (int n = 1; n <= 7; ++n) {
        // Starting at the left edge makes the first slot's check also prove that it lies on the
        // field.
        float previousRight = -540;
        for (int j = 0; j < n; ++j) {
            const float x = view::GetTubeAnchorPosX(n, j);
            EXPECT_GT(x - view::TUBE_SIZE_X / 2, previousRight - 1e-3f) << n << " tubes, slot " << j;
            previousRight = x + view::TUBE_SIZE_X / 2;
        }
        EXPECT_LE(previousRight, 540 + 1e-3f);
    }
}

}  // namespace
