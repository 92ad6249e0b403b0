/*
 * Checks the rules for pouring between two tubes, and the books a tube keeps while a pour is under
 * way. A pour is first announced to the receiver with ExpectPour, which reserves room and fixes
 * the colour; ReceiveLayers then turns reserved layers into real ones, and ReleaseLayers takes
 * layers off the source. The last tests cover the win rule and levels that list fewer tubes than
 * they have.
 */
#include "puzzle/tube_liquids.h"

#include <gtest/gtest.h>

namespace puzzle {
namespace {

TubeLiquids Tube(std::vector<int> topFirst, int capacity = 4) {
    TubeLiquids tube(capacity);
    tube.SetUp(std::move(topFirst));
    return tube;
}

TEST(PourRule, LegalPours) {
    struct Case {
        std::vector<int> from;
        std::vector<int> to;
        bool legal;
    };
    const Case cases[] = {
        {{1}, {}, true},             // anything into an empty tube
        {{1, 2}, {1, 0, 0}, true},   // same colour with room
        {{1}, {2}, false},           // other colour
        {{1}, {1, 1, 1, 1}, false},  // full
        {{}, {}, false},             // nothing to pour
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanPour(Tube(c.from), Tube(c.to)), c.legal);
    }
}

// The source has a run of three 3s. Room for one gives 1 and an empty tube gives 3. Without
// pour-all it is 1, and water-ball mode gives 1 even with pour-all set.
TEST(PourRule, LayersMovedAreTheRunCappedByRoom) {
    const TubeLiquids from = Tube({3, 3, 3, 1});
    EXPECT_EQ(CountLiquidOut(from, Tube({3, 0, 0}), {}), 1);
    EXPECT_EQ(CountLiquidOut(from, Tube({}), {}), 3);
    EXPECT_EQ(CountLiquidOut(from, Tube({}), {.isPourAllWater = false}), 1);
    EXPECT_EQ(CountLiquidOut(from, Tube({}), {.isPourAllWater = true, .isWaterBall = true}), 1);
}

TEST(PourRule, PourOnItsWayReservesRoomAndColour) {
    TubeLiquids receiver = Tube({2, 0});
    receiver.ExpectPour(2, 1);
    EXPECT_EQ(receiver.IncomingColor(), 2);
    // Four places less two layers held and one reserved leaves one.
    EXPECT_EQ(receiver.FreeRoom(), 1);
    EXPECT_TRUE(receiver.IsCanTakeLiquid(2));
    EXPECT_FALSE(receiver.IsCanTakeLiquid(0));
    // A second pour of the same colour only gets the room left.
    EXPECT_EQ(CountLiquidOut(Tube({2, 2, 2}), receiver, {}), 1);
    receiver.ExpectPour(2, 1);
    // Two held and two reserved fill the tube, so even the matching colour is refused before any
    // layer has landed.
    EXPECT_FALSE(receiver.IsCanTakeLiquid(2));

    // Each call lands one layer and takes it off the count on the way, so two calls settle the two
    // reservations above.
    receiver.ReceiveLayers(2, 1);
    receiver.ReceiveLayers(2, 1);
    EXPECT_EQ(receiver.Liquids(), (std::vector<int>{2, 2, 2, 0}));
    EXPECT_EQ(receiver.LayersOnTheWay(), 0);
    EXPECT_TRUE(receiver.IsTubeFull());
}

TEST(PourRule, EmptyReceiverTakesTheFirstPoursColourOnly) {
    TubeLiquids receiver = Tube({});
    EXPECT_EQ(receiver.IncomingColor(), kNoColor);
    receiver.ExpectPour(5, 2);
    EXPECT_TRUE(receiver.IsCanTakeLiquid(5));
    EXPECT_FALSE(receiver.IsCanTakeLiquid(1));
}

TEST(PourRule, SourceIncomingColourFollowsItsNewTop) {
    TubeLiquids source = Tube({4, 4, 1});
    source.ReleaseLayers(2);
    EXPECT_EQ(source.Liquids(), std::vector<int>{1});
    EXPECT_EQ(source.IncomingColor(), 1);
    source.ReleaseLayers(1);
    EXPECT_EQ(source.IncomingColor(), kNoColor);
    // An empty tube reports 0 as its top colour, and 0 is also a real colour. Use IncomingColor,
    // which gives kNoColor, to tell the two apart.
    EXPECT_EQ(source.TopColor(), 0);
}

TEST(WinTest, EveryTubeEmptyOrFullOfOneColour) {
    EXPECT_TRUE(IsLevelWon(LevelData{4, {{{1, 1, 1, 1}}, {{0, 0, 0, 0}}}}, 4));
    EXPECT_FALSE(IsLevelWon(LevelData{4, {{{1, 1, 1}}, {{1, 0, 0, 0}}}}, 4));
    EXPECT_FALSE(IsLevelWon(LevelData{3, {{{2, 2, 2}}}}, 4));  // one colour but not full
    // The capacity comes from the caller: five layers of one colour win at 5, while the three
    // layers above do not win at 4.
    EXPECT_TRUE(IsLevelWon(LevelData{3, {{{2, 2, 2, 2, 2}}}}, 5));
}

TEST(LevelData, UnlistedTubesAreShownEmpty) {
    const LevelData level{5, {{{1, 0}}, {{0, 1}}}};
    const auto shown = level.ShownTubes();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_TRUE(shown[2].liquids.empty());
    EXPECT_TRUE(shown[4].liquids.empty());
    EXPECT_EQ(level.LayerCount(), 4);
}

}  // namespace
}  // namespace puzzle
