/*
 * Checks the tube as a stack of colours, apart from its pouring. Colours go in top first and are
 * kept bottom first, and the tests compare that stack with the layers shown, the answers to rule
 * questions and the data handed out. Others cover layer heights, scale, anchor positions and taps,
 * and that a copied tube has its own state and child nodes.
 */
#include <gtest/gtest.h>

#include "engine/input/widgets.h"
#include "tests/view/tube/tube_fixture.h"

namespace view::testing {
namespace {

using TubeModel = TubeFixture;

TEST_F(TubeModel, InitTakesColoursTopFirstAndStacksThemBottomFirst) {
    Tube& tube = Make({1, 2, 3});
    // ListColorId reads from the bottom, so {1, 2, 3} comes back reversed, while GetTubeData keeps
    // the order that was passed in.
    EXPECT_EQ(tube.ListColorId(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(tube.TopLiquidColorId(), 1);
    EXPECT_EQ(tube.GetTubeData().colors, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tube.GetTubeData().id, 0);
    EXPECT_EQ(tube.ColorLiquidInComing(), 1);
    // What shows matches: the list's last colour in the bottom slot.
    ASSERT_EQ(tube.LayerCount(), 4);
    EXPECT_EQ(tube.Layer(0)->colorId, 3);
    EXPECT_EQ(tube.Layer(2)->colorId, 1);
    EXPECT_EQ(tube.Layer(0)->GetMesh()->color, palette.GetColor(3, false));
    // Three colours fill slots 0 to 2 of four; slot 3 still has a layer, but it is hidden.
    EXPECT_TRUE(tube.Layer(2)->IsShown());
    EXPECT_FALSE(tube.Layer(3)->IsShown());

    // Set up again with fewer colours: the old layers go away, none are added.
    tube.SetUndoData({7, {4}});
    EXPECT_EQ(tube.ListColorId(), (std::vector<int>{4}));
    EXPECT_EQ(tube.Id(), 0) << "the tube keeps its own index";
    EXPECT_EQ(tube.LayerCount(), 4);
    EXPECT_FALSE(tube.Layer(1)->IsShown());
}

TEST_F(TubeModel, RuleQuestionsFollowTheStack) {
    struct Case {
        std::vector<int> colors;
        bool complete, sealed, oneColor, full;
        std::vector<int> takes, refuses;
    };
    // Tubes here hold four. An empty one counts as complete but not sealed and takes either tested
    // colour; {2, 2, 2} is one colour but not full, so it is neither complete nor sealed; a full
    // tube refuses even the colour on its top.
    const Case cases[] = {
        {{}, true, false, true, false, {0, 3}, {}},      {{2, 2, 2}, false, false, true, false, {2}, {1}},
        {{2, 2, 2, 2}, true, true, true, true, {}, {2}}, {{1, 2, 2, 2}, false, false, false, true, {}, {1, 2}},
        {{1, 2}, false, false, false, false, {1}, {2}},
    };
    for (const Case& c : cases) {
        Tube& tube = Make(c.colors);
        SCOPED_TRACE(::testing::PrintToString(c.colors));
        EXPECT_EQ(tube.IsComplete(), c.complete);
        EXPECT_EQ(tube.IsSealTube(), c.sealed);
        EXPECT_EQ(tube.OneColor(), c.oneColor);
        EXPECT_EQ(tube.IsTubeFull(), c.full);
        for (int color : c.takes) EXPECT_TRUE(tube.IsCanTakeLiquid(color)) << color;
        for (int color : c.refuses) EXPECT_FALSE(tube.IsCanTakeLiquid(color)) << color;
    }
}

TEST_F(TubeModel, LayersStackByTheHeightOfTheCapacity) {
    // Pairs of capacity and layer height. With 4 layers slot 0 has its level at 212.5 - 100 =
    // 112.5 and slot 3 at -187.5; 5 layers of 80 end at the same -187.5, while 3 of 80 stop at
    // -27.5.
    const std::pair<int, float> cases[] = {{4, 100}, {5, 80}, {3, 80}};
    for (const auto& [capacity, height] : cases) {
        Tube& tube = Make(std::vector<int>(static_cast<std::size_t>(capacity), 1), capacity);
        SCOPED_TRACE(capacity);
        ASSERT_EQ(tube.LayerCount(), capacity);
        for (int slot = 0; slot < capacity; ++slot)
            EXPECT_FLOAT_EQ(tube.Layer(slot)->LevelPoint().y, kBottom - static_cast<float>(slot + 1) * height);
    }
}

// Tubes shrink in steps while the streams' own scale grows: in the cases without three rows, 9
// tubes give 0.9 and 1.08, and 13 give 0.7 and 1.28.
TEST_F(TubeModel, ScaleFollowsTheLevelsTubeCount) {
    struct Case {
        int tubes;
        bool threeRows;
        float tube, stream;
    };
    // Three rows take the smaller tubes from 12 on, to fit under the top row.
    const Case cases[] = {{8, false, 1, 1},         {9, false, 0.9f, 1.08f},  {12, false, 0.9f, 1.08f},
                          {12, true, 0.7f, 1.28f},  {13, false, 0.7f, 1.28f}, {14, false, 0.7f, 1.28f},
                          {15, false, 0.7f, 1.28f}, {15, true, 0.7f, 1.28f}};
    // One tube goes through the cases in turn, so each call must set the scale outright and not
    // multiply the last one.
    Tube& tube = Make({1});
    for (const Case& c : cases) {
        tube.SetScaleTube(c.tubes, c.threeRows);
        EXPECT_EQ(tube.GetNode().transform.scale, (engine::Vec2{c.tube, c.tube})) << c.tubes;
        EXPECT_EQ(tube.waterStream->GetNode().transform.scale, (engine::Vec2{c.stream, c.stream})) << c.tubes;
        EXPECT_EQ(tube.waterStreamFade->GetNode().transform.scale, (engine::Vec2{c.stream, c.stream})) << c.tubes;
    }
}

TEST_F(TubeModel, AnchorPositionOfAPivot) {
    Tube& tube = Make({1}, 4, {100, 50});
    EXPECT_EQ(tube.GetAnchorPos(Tube::DEFAULT_PIVOT), (engine::Vec2{100, 50}));
    // Half the tube's size is 68 by 239.5. The default pivot is the centre, and (0, 0) is the top
    // left corner because y grows downwards.
    EXPECT_EQ(tube.GetAnchorPos({0, 0}), (engine::Vec2{100 - 68, 50 - 239.5f}));
    EXPECT_EQ(tube.GetAnchorPos({1, 1}), (engine::Vec2{100 + 68, 50 + 239.5f}));
}

TEST_F(TubeModel, TheTapTargetReportsItsTube) {
    Tube& tube = Make({1});
    Tube* tapped = nullptr;
    tube.onClick = [&](Tube& t) { tapped = &t; };
    tube.tubeBtn->Click();
    EXPECT_EQ(tapped, &tube);
    EXPECT_EQ(tube.tubeBtn->GetNode().Name(), "TubeBtn");
}

// A level slide copies the tube container: the copy must work on its own
// child nodes and answer its own taps.
TEST_F(TubeModel, ACopiedTubeDrawsAndAnswersForItself) {
    Tube& original = Make({1, 2});
    std::vector<Tube*> tapped;
    // The handler is set before the copy is made, so the copy carries it along. Storing the tube
    // it is given shows which of the two was tapped.
    original.onClick = [&](Tube& t) { tapped.push_back(&t); };
    engine::Node& copyNode = original.GetNode().Instantiate(*field);
    Tube& copy = *copyNode.GetComponent<Tube>();

    EXPECT_EQ(copy.ListColorId(), original.ListColorId());
    ASSERT_EQ(copy.LayerCount(), 4);
    for (int slot = 0; slot < copy.LayerCount(); ++slot) EXPECT_NE(copy.Layer(slot), original.Layer(slot));
    EXPECT_EQ(copy.liquidParent->Parent(), &copyNode);

    // Three colours on the copy would change the original's stack or show its slot 2 if the two
    // shared layers.
    copy.SetUndoData({0, {3, 3, 3}});
    EXPECT_EQ(original.ListColorId(), (std::vector<int>{2, 1}));
    EXPECT_EQ(original.Layer(0)->colorId, 2);
    EXPECT_EQ(copy.Layer(2)->colorId, 3);
    EXPECT_FALSE(original.Layer(2)->IsShown());

    copy.tubeBtn->Click();
    EXPECT_EQ(tapped, (std::vector<Tube*>{&copy}));
    copy.HighLightTube(false);
    // Walking two parents up from the image must end at the copied node, which shows that the
    // copy's pointer leads into its own tree.
    EXPECT_EQ(copy.tubeImage->tube->GetNode().Parent()->Parent(), &copyNode);
    EXPECT_EQ(original.tubeImage->tube->color, (engine::Color{1, 1, 1, 1}))
        << "dimming the copy left the original alone";
}

}  // namespace
}  // namespace view::testing
