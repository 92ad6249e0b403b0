/*
 * Tests the rules of a Board: which pours are legal, how many layers they move, and how undo,
 * winning and being stuck follow from the tubes. PourFor works out a pour from two tube indices,
 * and Apply checks it again before changing tubes, move count and log. Undo takes back the latest
 * applied pour. Tubes are listed top layer first, so the first number is the one that pours.
 */
#include "puzzle/board.h"

#include <gtest/gtest.h>

namespace puzzle {
namespace {

using Tubes = std::vector<std::vector<int>>;  // top first

TEST(Board, APourIsLegalAndMovesTheTopRunAsFarAsThereIsRoom) {
    struct Case {
        const char* name;
        Tubes tubes;
        int from, to;
        // Default options pour the whole run. Switching the first flag off limits the pour to one
        // layer, and switching the second on does the same even while the first stays on.
        PourOptions options;
        std::optional<int> layers;  // none: refused
    };
    const Case cases[] = {
        {"the whole run onto the same colour", {{1, 1, 2}, {1}}, 0, 1, {}, 2},
        {"no more than the room left", {{1, 1, 1}, {1, 2, 2}}, 0, 1, {}, 1},
        {"anything into an empty tube", {{3, 1}, {}}, 0, 1, {}, 1},
        {"one layer without pour-all", {{1, 1}, {}}, 0, 1, {false, false}, 1},
        {"one layer in water-ball mode", {{1, 1}, {}}, 0, 1, {true, true}, 1},
        {"not onto another colour", {{1}, {2}}, 0, 1, {}, std::nullopt},
        {"not into a full tube", {{1}, {1, 1, 1, 1}}, 0, 1, {}, std::nullopt},
        {"not from an empty tube", {{}, {1}}, 0, 1, {}, std::nullopt},
        {"not onto itself", {{1}, {}}, 0, 0, {}, std::nullopt},
        {"not to a tube that is not there", {{1}, {}}, 0, 5, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(c.tubes, 4);
        const auto pour = board.PourFor(c.from, c.to, c.options);
        ASSERT_EQ(pour.has_value(), c.layers.has_value());
        if (!pour) {
            // PourFor gave nothing to apply, so a hand-made pour shows that Apply refuses by
            // itself, even for tube index 5 on a board of two.
            EXPECT_FALSE(board.Apply({c.from, c.to, 1}));
            EXPECT_EQ(board.Tubes(), c.tubes) << "a refused pour changes nothing";
            continue;
        }
        EXPECT_EQ(pour->layers, *c.layers);
        EXPECT_TRUE(board.Apply(*pour));
        EXPECT_EQ(board.Moves(), 1);
        EXPECT_EQ(board.Log(), std::vector<Pour>{*pour});
    }
}

TEST(Board, APourOfMoreLayersThanTheRunOrTheRoomIsRefused) {
    Board board({{1, 1, 2}, {1, 3}}, 4);
    // The top run of colour 1 is two layers, so three are refused, and so is a count of zero on
    // the next line.
    EXPECT_FALSE(board.Apply({0, 1, 3})) << "more than the run";
    EXPECT_FALSE(board.Apply({0, 1, 0}));
    // Here the run is two layers but the target holds three of four, so one layer fits and two do
    // not. Apply refuses the larger count instead of trimming it.
    Board full({{1, 1}, {1, 3, 3}}, 4);
    EXPECT_FALSE(full.Apply({0, 1, 2})) << "more than the room";
    EXPECT_TRUE(full.Apply({0, 1, 1}));
    EXPECT_EQ(full.Tubes(), (Tubes{{1}, {1, 1, 3, 3}}));
}

// Two pours into one tube, one undo: only the second pour's two tubes go
// back; a shuffle in between is not undone.
TEST(Board, UndoGoesBackToThePositionBeforeTheLastPour) {
    Board board({{2, 1}, {2, 3}, {2}, {}}, 4);
    ASSERT_TRUE(board.Apply({0, 2, 1}));
    ASSERT_TRUE(board.Apply({1, 2, 1}));
    EXPECT_EQ(board.Tubes(), (Tubes{{1}, {3}, {2, 2, 2}, {}}));
    board.SetTube(3, {});
    EXPECT_TRUE(board.Undo());
    // Tube 1 gets its 2 back and tube 2 shrinks from three layers to two, which keeps the layer
    // from the first pour.
    EXPECT_EQ(board.Tubes(), (Tubes{{1}, {2, 3}, {2, 2}, {}}));
    EXPECT_EQ(board.Moves(), 1);
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(board.Tubes(), (Tubes{{2, 1}, {2, 3}, {2}, {}}));
    EXPECT_FALSE(board.Undo()) << "nothing left to undo";
    EXPECT_EQ(board.Moves(), 0);
}

TEST(Board, IsWonWhenEveryTubeIsEmptyOrFullOfOneColourAndStuckWithoutAPour) {
    EXPECT_TRUE(Board({{1, 1, 1, 1}, {}, {2, 2, 2, 2}}, 4).IsWon());
    EXPECT_FALSE(Board({{1, 1, 1}, {1}}, 4).IsWon()) << "one colour but not full";
    EXPECT_FALSE(Board({{1, 2, 1, 2}, {2, 1, 2, 1}}, 4).IsWon());
    EXPECT_TRUE(Board({{1, 2, 1, 2}, {2, 1, 2, 1}}, 4).IsStuck());
    // The 1 on top of the first tube can still go onto the lone 1 in the second.
    EXPECT_FALSE(Board({{1, 2}, {1}}, 4).IsStuck());
    Board board({{1, 2, 1, 2}, {2, 1, 2, 1}}, 4);
    board.AddEmptyTube();
    EXPECT_FALSE(board.IsStuck()) << "the extra tube takes any colour";
}

TEST(Board, ComesFromALevelAndGoesBackToOne) {
    LevelData level;
    level.numberTube = 4;
    level.tubes = {{{1, 2}}, {{2, 1}}};
    const Board board = Board::FromLevel(level, 4);
    EXPECT_EQ(board.Tubes(), (Tubes{{1, 2}, {2, 1}, {}, {}})) << "the missing tubes are empty";
    const LevelData back = board.ToLevelData();
    EXPECT_EQ(back.numberTube, 4);
    // The capacity is a separate argument of FromLevel, so the round trip has to pass 4 again to
    // get an equal board.
    EXPECT_EQ(Board::FromLevel(back, 4), board);
}

}  // namespace
}  // namespace puzzle
