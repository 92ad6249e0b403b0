#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "view/skins/tube_image.h"
#include "view/tube/node_space.h"
#include "tests/view/tube/tube_fixture.h"

namespace view::testing {
namespace {

class TubePour : public TubeFixture {
protected:
    // Lifts the source, as the game controller does before a pour.
    void Lift(Tube& tube) {
        tube.AnimChooseTube({});
        Seconds(0.3);
    }
};

TEST_F(TubePour, APourMovesTheTopRunAsFarAsTheReceiverHasRoom) {
    struct Case {
        bool isPourAllWater;
        std::vector<int> source, receiver;
        int moved;
    };
    const Case cases[] = {
        {true, {1, 1, 1, 2}, {1, 2}, 2},  // two free slots
        {false, {1, 1, 1, 2}, {1, 2}, 1},   {true, {1, 1, 1, 2}, {}, 3},
        {true, {1, 1, 1, 2}, {1, 2, 2}, 1}, {true, {1, 2, 2}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.source) + " into " + ::testing::PrintToString(c.receiver));
        Switches().isPourAllWater = c.isPourAllWater;
        Tube& source = Make(c.source, 4, {-300, 0});
        Tube& receiver = Make(c.receiver, 4, {300, 0});
        Lift(source);
        bool ended = false;
        source.LiquidOut(false, receiver, [&] { ended = true; });
        EXPECT_EQ(receiver.GetTubeData().colors.size(), c.receiver.size() + static_cast<std::size_t>(c.moved));
        Seconds(0.5 + c.moved * 1.0 + 0.5 + 0.1);
        EXPECT_TRUE(ended);
        EXPECT_EQ(source.liquidCount(), static_cast<int>(c.source.size()) - c.moved);
        EXPECT_EQ(receiver.liquidCount(), static_cast<int>(c.receiver.size()) + c.moved);
        EXPECT_EQ(receiver.TopLiquidColorId(), 1);
        EXPECT_EQ(receiver.GetTubeData().colors.size(), c.receiver.size() + static_cast<std::size_t>(c.moved));
    }
}

// The receiver gains the layers when the pourer arrives over it, the pourer
// loses them when the flow ends, and the end action runs once it is back.
TEST_F(TubePour, APourChangesEachStackAtItsMomentAndReportsInOrder) {
    Tube& source = Make({1, 1, 2}, 4, {-300, 0});
    Tube& receiver = Make({1, 3}, 4, {300, 0});
    std::vector<std::string> reports;
    receiver.onFillEnd = [&](Tube& t) { reports.push_back("fill end " + std::to_string(t.Id())); };
    Lift(source);
    source.LiquidOut(false, receiver, [&] { reports.push_back("pour end"); });

    // Already promised: only red, and no more room once the two land.
    EXPECT_EQ(receiver.ColorLiquidInComing(), 1);
    EXPECT_FALSE(receiver.IsCanTakeLiquid(3));
    EXPECT_FALSE(receiver.IsCanTakeLiquid(1));
    EXPECT_EQ(receiver.GetTubeData().colors, (std::vector<int>{1, 1, 1, 3}));
    EXPECT_EQ(receiver.liquidCount(), 2);

    Frames(27);  // the flight lasts 30 frames
    EXPECT_EQ(receiver.liquidCount(), 2);
    EXPECT_FALSE(receiver.IsFilling());
    Frames(5);
    EXPECT_EQ(receiver.ListColorId(), (std::vector<int>{3, 1, 1, 1}));
    EXPECT_TRUE(receiver.IsFilling());
    EXPECT_EQ(receiver.GetTubeData().colors.size(), 4u) << "landed layers are not counted twice";
    EXPECT_EQ(source.liquidCount(), 3);
    EXPECT_TRUE(source.waterStream->GetNode().ActiveSelf());

    Frames(150 - 32 - 3);  // two layers flow for 120 frames
    EXPECT_EQ(source.liquidCount(), 3);
    EXPECT_TRUE(reports.empty());
    Frames(6);
    EXPECT_EQ(source.ListColorId(), (std::vector<int>{2}));
    EXPECT_EQ(source.ColorLiquidInComing(), 2);
    EXPECT_FALSE(source.waterStream->GetNode().ActiveSelf());
    EXPECT_EQ(reports, (std::vector<std::string>{"fill end 1"}));

    Frames(180 - 156 - 3);  // back in 30 frames
    EXPECT_EQ(reports.size(), 1u);
    Frames(6);
    EXPECT_EQ(reports, (std::vector<std::string>{"fill end 1", "pour end"}));
    const engine::RectTransform& at = source.GetNode().transform;
    EXPECT_NEAR(at.anchoredPosition.x, -300, 1e-3);
    EXPECT_NEAR(at.anchoredPosition.y, 0, 1e-3);
    EXPECT_NEAR(at.rotation, 0, 1e-3);
    EXPECT_EQ(at.pivot, Tube::DEFAULT_PIVOT);
    EXPECT_FALSE(receiver.IsFilling());
    EXPECT_FALSE(receiver.IsCanTakeLiquid(1));
}

// Over the left lip: the pouring corner waits 400 units above the
// receiver's centre, and the tilts bring first the top layer's level, then
// the level of the highest layer that stays, to the lip.
TEST_F(TubePour, ALeftPourTiltsFromTheLipAboveTheReceiver) {
    Tube& source = Make({4, 4, 5}, 4, {300, 0});
    Tube& receiver = Make({}, 4, {-300, 0});
    Lift(source);
    const auto [firstTilt, secondTilt] = source.PourAngles(true, 2);
    engine::Node& lip = *source.GetNode().FindDeep("TubeTopLeft");
    engine::RectTransform& turn = source.GetNode().transform;
    turn.rotation = -firstTilt;
    EXPECT_NEAR(LevelWorldY(source, 2), lip.WorldPosition().y, 1e-2);
    turn.rotation = -secondTilt;
    EXPECT_NEAR(LevelWorldY(source, 0), lip.WorldPosition().y, 1e-2);
    turn.rotation = 0;
    EXPECT_GT(secondTilt, firstTilt);
    EXPECT_LT(firstTilt, 90);

    source.LiquidOut(true, receiver, {});
    Frames(32);
    const engine::Vec2 corner = source.GetNode().WorldCorners()[0];
    const engine::Vec2 above = WorldCentre(receiver.GetNode()) + engine::Vec2{0, -400};
    EXPECT_NEAR(corner.x, above.x, 1e-2);
    EXPECT_NEAR(corner.y, above.y, 1e-2);
    EXPECT_NEAR(turn.rotation, -firstTilt, 1.5);
    Frames(60);  // halfway through the flow, turning about that corner
    EXPECT_NEAR(source.GetNode().WorldCorners()[0].x, above.x, 1e-2);
    EXPECT_NEAR(source.GetNode().WorldCorners()[0].y, above.y, 1e-2);
    EXPECT_NEAR(turn.rotation, -(firstTilt + secondTilt) / 2, 1.5);
    // The leaving layer's level runs through the lip and stays level on screen.
    EXPECT_NEAR(LevelWorldY(source, 2), lip.WorldPosition().y, 1e-2);
    Frames(57);  // the flow's last frame
    EXPECT_NEAR(turn.rotation, -secondTilt, 1.5);
}

// A second pour into a tube that is still filling extends the running fill:
// one fill end, at the later of the two finish times, at the height of every
// arrived layer.
TEST_F(TubePour, ASecondPourExtendsARunningMultiFill) {
    struct Case {
        int first, second;
        double endsAfter;  // seconds after the first fill started
    };
    const Case cases[] = {{1, 2, 2.5}, {3, 1, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Tube& tube = Make({});
        int ends = 0;
        tube.onFillEnd = [&](Tube&) { ++ends; };
        tube.LiquidInMulti(2, 1, c.first);
        Frames(30);
        tube.LiquidInMulti(2, 1, c.second);
        EXPECT_EQ(tube.liquidCount(), c.first + c.second);
        const float target = tube.SurfaceY(static_cast<float>(c.first + c.second));
        const int endFrame = static_cast<int>(std::lround(c.endsAfter * 60));
        Frames(endFrame - 30 - 3);
        EXPECT_EQ(ends, 0);
        EXPECT_GT(tube.Layer(0)->LevelPoint().y, target) << "still rising";
        EXPECT_LT(tube.Layer(0)->LevelPoint().y, target + 10);
        Frames(6);
        EXPECT_EQ(ends, 1);
        EXPECT_FLOAT_EQ(tube.Layer(c.first + c.second - 1)->LevelPoint().y, target);
        EXPECT_EQ(tube.ListColorId(), std::vector<int>(static_cast<std::size_t>(c.first + c.second), 2));
        Seconds(1);
        EXPECT_EQ(ends, 1);
    }
}

// A fill that ends while another pour is still flying towards the tube must
// keep counting that pour, or the tube would accept more than it can hold.
TEST_F(TubePour, AFinishedFillKeepsCountingAPourStillOnItsWay) {
    Tube& first = Make({1}, 4, {-300, 0});
    Tube& second = Make({1}, 4, {0, 0});
    Tube& receiver = Make({1, 1}, 4, {300, 0});
    Lift(first);
    first.LiquidOut(false, receiver, {});
    Seconds(0.6);
    Lift(second);
    Seconds(0.3);
    second.LiquidOut(false, receiver, {});
    Seconds(0.4);  // the first fill has ended, the second pour is in the air
    ASSERT_FALSE(receiver.IsFilling());
    EXPECT_EQ(receiver.liquidCount(), 3);
    EXPECT_FALSE(receiver.IsCanTakeLiquid(1));
    EXPECT_EQ(receiver.GetTubeData().colors, (std::vector<int>{1, 1, 1, 1}));
    Seconds(2);
    EXPECT_EQ(receiver.liquidCount(), 4);
    EXPECT_TRUE(receiver.IsSealTube());
    EXPECT_EQ(receiver.GetTubeData().colors.size(), 4u);
}

// A tube completed by a multi-style fill bursts, ticks and is sealed; after
// a single-style fill it only bursts.
TEST_F(TubePour, CompletingATubeCelebratesByFillStyle) {
    int haptics = 0;
    game::core::PlayerSecret::SetHapticPlayer([&] { ++haptics; });
    game::core::Pool::Get<game::core::PlayerSecret>().isHapticFeedback = true;
    Switches().isHaveSealCompletedTube = true;
    struct Case {
        bool isMultiTube;
        int haptics;
        bool sealed;
    };
    for (const Case c : {Case{true, 1, true}, Case{false, 0, false}}) {
        SCOPED_TRACE(c.isMultiTube);
        Switches().isMultiTube = c.isMultiTube;
        haptics = 0;
        Tube& source = Make({1}, 4, {-300, 0});
        Tube& receiver = Make({1, 1, 1}, 4, {300, 0});
        std::vector<engine::Vec2> bursts;
        receiver.confettiAt = [&](engine::Vec2 at) { bursts.push_back(at); };
        Lift(source);
        source.LiquidOut(false, receiver, {});
        Seconds(2.2);
        EXPECT_TRUE(receiver.IsSealTube());
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0], receiver.tubeBot->WorldPosition());
        EXPECT_EQ(haptics, c.haptics);
        ASSERT_FALSE(receiver.tubeImage->sealTube.empty());
        EXPECT_EQ(receiver.tubeImage->sealTube[0]->GetNode().ActiveSelf(), c.sealed);
    }
    game::core::PlayerSecret::SetHapticPlayer({});
}

TEST_F(TubePour, ASingleStyleFillRisesToItsTargetWhileItsStackIsAlreadyFull) {
    Switches().isMultiTube = false;
    Tube& tube = Make({3});
    int ends = 0;
    tube.onFillEnd = [&](Tube&) { ++ends; };
    tube.LiquidIn(2, 1, 2);
    EXPECT_EQ(tube.ListColorId(), (std::vector<int>{3, 2, 2}));
    EXPECT_EQ(tube.ColorLiquidInComing(), 2);
    EXPECT_TRUE(tube.waterStream->GetNode().ActiveSelf());
    Frames(60);
    EXPECT_NEAR(tube.Layer(1)->LevelPoint().y, tube.SurfaceY(2), 2);
    Frames(63);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(tube.waterStream->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(tube.Layer(2)->LevelPoint().y, tube.SurfaceY(3));
}

// The split-it-right style turns the tube about its centre, starts the fill
// late (ending on time) with the faded stream, and flies back to the rest
// position in a straight line or along a curve.
TEST_F(TubePour, TheSplitStyleTurnsAboutTheCentreAndFillsLate) {
    Switches().isSplitItRight = true;
    timings.timeRotateBack = 0.2f;
    timings.timeDelayLiquidIn = 0.3f;
    for (const bool curved : {false, true}) {
        SCOPED_TRACE(curved);
        Switches().isTubeGoBackUpperPos = curved;
        Tube& source = Make({1}, 4, {-300, 0});
        Tube& receiver = Make({}, 4, {300, 0});
        const engine::Vec2 rest = source.GetNode().WorldPosition();
        Lift(source);
        bool ended = false;
        int fills = 0;
        receiver.onFillEnd = [&](Tube&) { ++fills; };
        source.LiquidOut(false, receiver, [&] { ended = true; });
        Frames(15);
        EXPECT_EQ(source.GetNode().transform.pivot, Tube::DEFAULT_PIVOT);
        EXPECT_GT(source.GetNode().transform.rotation, 0) << "turning clockwise, over the right lip";
        Frames(15 + 12);  // arrived, the fill waits 18 frames
        EXPECT_EQ(receiver.liquidCount(), 1);
        EXPECT_FLOAT_EQ(receiver.Layer(0)->LevelPoint().y, receiver.SurfaceY(0));
        EXPECT_FALSE(source.waterStream->GetNode().ActiveSelf());
        EXPECT_FALSE(receiver.waterStreamFade->GetNode().ActiveSelf());
        Frames(12);
        EXPECT_LT(receiver.Layer(0)->LevelPoint().y, receiver.SurfaceY(0));
        EXPECT_TRUE(receiver.waterStreamFade->GetNode().ActiveSelf());
        EXPECT_EQ(receiver.waterStreamFade->color, palette.GetColor(1, false));
        Frames(90 - 54 - 3);  // the fill ends a layer's time after the arrival
        EXPECT_EQ(fills, 0);
        Frames(6);
        EXPECT_EQ(fills, 1);
        Frames(132 - 93 - 3);  // back: 12 frames of turning, 30 of flight
        EXPECT_FALSE(ended);
        Frames(6);
        EXPECT_TRUE(ended);
        EXPECT_NEAR(source.GetNode().WorldPosition().x, rest.x, 1e-2);
        EXPECT_NEAR(source.GetNode().WorldPosition().y, rest.y, 1e-2);
        EXPECT_NEAR(source.GetNode().transform.rotation, 0, 1e-3);
    }
}

class TubeWaterBall : public TubeFixture {
protected:
    engine::Image& NewBall() {
        engine::Node& node = field->AddChild("Ball");
        node.transform.sizeDelta = {80, 80};
        return node.AddComponent<engine::Image>();
    }
};

TEST_F(TubeWaterBall, ABallLeavesTheTopAndDropsIntoAnotherTube) {
    Tube& source = Make({2, 1}, 4, {-300, 0});
    Tube& receiver = Make({}, 4, {300, 0});
    engine::Image& ball = NewBall();
    const std::weak_ptr<void> ballLife = ball.GetNode().LifeToken();
    int lifted = 0;
    source.AnimChooseTubeWaterBall(&ball, [&] { ++lifted; });
    EXPECT_EQ(ball.color, palette.GetColor(2, false));
    EXPECT_FALSE(source.Layer(1)->IsShown());
    Seconds(0.3);
    EXPECT_EQ(lifted, 1);
    const engine::Vec2 ballAt = ball.GetNode().WorldPosition(), above = source.topTubePos->WorldPosition();
    EXPECT_NEAR(ballAt.x, above.x, 1e-3);
    EXPECT_NEAR(ballAt.y, above.y, 1e-3);

    bool dropped = false;
    receiver.LiquidInWaterBall2(
        &ball, 2, [&] { dropped = true; }, false);
    EXPECT_EQ(receiver.ListColorId(), (std::vector<int>{2}));
    EXPECT_FALSE(receiver.IsCanTakeLiquid(1)) << "an empty tube that got a ball takes only its colour";
    EXPECT_FALSE(receiver.Layer(0)->IsShown());
    Seconds(0.35);
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(receiver.Layer(0)->IsShown());
    Frames(1);
    EXPECT_TRUE(ballLife.expired());
    source.RemoveTopLiquid();
    EXPECT_EQ(source.ListColorId(), (std::vector<int>{1}));
    EXPECT_TRUE(source.IsCanTakeLiquid(1));
    EXPECT_FALSE(source.IsCanTakeLiquid(2));
}

TEST_F(TubeWaterBall, ABallDroppedBackShowsItsLayerAgain) {
    Tube& tube = Make({2, 1});
    engine::Image& ball = NewBall();
    tube.AnimChooseTubeWaterBall(&ball, {});
    Seconds(0.3);
    bool dropped = false;
    tube.LiquidInWaterBall2(
        &ball, 2, [&] { dropped = true; }, true);
    EXPECT_EQ(tube.ListColorId(), (std::vector<int>{1, 2}));
    Seconds(0.35);
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(tube.Layer(1)->IsShown());
    EXPECT_EQ(tube.Layer(1)->colorId, 2);
    EXPECT_FLOAT_EQ(tube.Layer(1)->LevelPoint().y, tube.SurfaceY(2));
}

}  // namespace
}  // namespace view::testing
