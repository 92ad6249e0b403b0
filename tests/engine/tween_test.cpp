/*
 * Drives tweens frame by frame through a scene and checks the animated values, the order of
 * callbacks and how many tweens stay alive. Fixture tests create tweens on the scene's manager,
 * advance the clock with Step, then read the values and the events list, whose entries look like
 * done@60. A default step is a sixtieth of a second, so 30 steps cover half of a one-second tween.
 * The Easing tests call the curves directly, without a scene.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Vec2;
using engine::testing::SceneFixture;

// SceneFixture is a base class, so its scene already exists when the members below bind references
// into it.
struct TweenFixture : ::testing::Test, SceneFixture {
    Node& node = scene.Root().AddChild("n");
    engine::TweenManager& tweens = scene.Tweens();
    std::vector<std::string> events;
    // Records an event with the frame it happened in.
    std::function<void()> Mark(const std::string& name) {
        // The name is copied because the callback outlives this call, while the frame count is
        // read when the callback runs.
        return [this, name] { events.push_back(name + "@" + std::to_string(clock.FrameCount())); };
    }
};

TEST_F(TweenFixture, AMoveReachesItsTargetOnTimeAndCompletesOnce) {
    node.transform.anchoredPosition = {0, 0};
    tweens.Move(node, {120, -60}, 1.0)->SetEase(Ease::Linear).OnComplete(Mark("done"));
    Step(30);
    EXPECT_NEAR(node.transform.anchoredPosition.x, 60, 1e-3);
    EXPECT_NEAR(node.transform.anchoredPosition.y, -30, 1e-3);
    // Runs ten frames past the end at frame 60, so a second completion would show up in events.
    Step(40);
    EXPECT_EQ(node.transform.anchoredPosition, (Vec2{120, -60}));
    EXPECT_EQ(events, (std::vector<std::string>{"done@60"}));
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, ADelayHoldsTheStartValueUntilItEnds) {
    node.transform.rotation = 10;
    auto t = tweens.Rotate(node, 100, 0.5);
    t->SetDelay(0.5).SetEase(Ease::Linear);
    node.transform.rotation = 20;  // read when the tween starts, not when made
    Step(30);
    EXPECT_FLOAT_EQ(node.transform.rotation, 20);
    // Half of the 0.5 s tween: the middle between 20 and 100 is 60. A start value read at creation
    // would give 55.
    Step(15);
    EXPECT_NEAR(node.transform.rotation, 60, 1e-3);
}

TEST_F(TweenFixture, SequenceCallbacksRunAtTheirTimesAroundAppendedAndJoinedTweens) {
    float a = 0, b = 0;
    auto seq = tweens.NewSequence();
    // Join runs its tween beside the one appended before it and adds no length, so the total is
    // 1.0 + 0.5 + 0.5 = 2.0 s. Inserted callbacks count from the sequence's start: 0.25 s lands on
    // frame 15, and time 0 fires in the first frame.
    seq->Append(tweens.Float(0, 1, 1.0, [&](float v) { a = v; }))
        .Join(tweens.Float(0, 1, 0.5, [&](float v) { b = v; }))
        .AppendCallback(Mark("after-first"))
        .AppendInterval(0.5)
        .Append(tweens.Float(1, 0, 0.5, [&](float v) { a = v; }))
        .InsertCallback(0.25, Mark("quarter"))
        .InsertCallback(0, Mark("start"));
    seq->OnComplete(Mark("complete"));
    EXPECT_DOUBLE_EQ(seq->Duration(), 2.0);
    Step(30);
    EXPECT_FLOAT_EQ(b, 1.0f);  // the joined tween ran alongside and finished
    Step(150);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "quarter@15", "after-first@60", "complete@120"}));
}

TEST_F(TweenFixture, OneLongStepRunsEveryCallbackInTimeOrder) {
    auto seq = tweens.NewSequence();
    // The callbacks are added as c, a, b, so the order expected below can come only from their
    // times.
    seq->InsertCallback(1.5, Mark("c")).InsertCallback(0.5, Mark("a")).InsertCallback(1.0, Mark("b"));
    seq->OnComplete(Mark("end"));
    Step(1, 10.0);
    EXPECT_EQ(events, (std::vector<std::string>{"a@1", "b@1", "c@1", "end@1"}));
}

TEST_F(TweenFixture, YoyoLoopsGoThereAndBack) {
    float v = 0;
    auto t = tweens.Float(0, 10, 0.5, [&](float x) { v = x; });
    // Three yoyo loops run 0 to 10, back to 0 and up to 10 again, so an odd count ends on the
    // target. The last loop reports its step before the completion, both in frame 90.
    t->SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnStepComplete(Mark("step")).OnComplete(Mark("done"));
    Step(30);
    EXPECT_FLOAT_EQ(v, 10);
    Step(15);
    EXPECT_NEAR(v, 5, 1e-3);
    Step(15);
    EXPECT_NEAR(v, 0, 1e-3);
    Step(30);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"step@30", "step@60", "step@90", "done@90"}));
}

TEST_F(TweenFixture, RestartingSequencesRunTheirCallbacksEveryLoop) {
    float v = 0;
    auto ramp = tweens.Float(0, 1, 0.5, [&](float x) { v = x; });
    ramp->SetEase(Ease::Linear);
    auto seq = tweens.NewSequence();
    seq->Append(ramp).InsertCallback(0, Mark("loop"));
    seq->SetLoops(-1);
    // 75 frames are 1.25 s: two loops of 0.5 s and half of a third. After frame 1 the callback
    // fires in the frames that cross into a new loop, 30 and 60.
    Step(75);
    EXPECT_NEAR(v, 0.5f, 1e-3);  // half way through the third loop
    EXPECT_EQ(events, (std::vector<std::string>{"loop@1", "loop@30", "loop@60"}));
    seq->Kill();
    Step(60);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TweenFixture, KillStopsInPlaceAndKillWithCompletionJumpsToTheEnd) {
    node.transform.scale = {1, 1};
    auto stop = tweens.Scale(node, {3, 3}, 1.0);
    stop->SetEase(Ease::Linear).OnComplete(Mark("never")).OnKill(Mark("killed"));
    Step(30);
    // A plain Kill leaves the scale where half the time brought it, 1 + 2 * 0.5 = 2, and fires
    // OnKill but not OnComplete.
    stop->Kill();
    Step(60);
    EXPECT_NEAR(node.transform.scale.x, 2, 1e-3);

    float v = 0;
    auto seq = tweens.NewSequence();
    seq->Append(tweens.Float(0, 5, 1.0, [&](float x) { v = x; })).AppendCallback(Mark("landed"));
    seq->OnComplete(Mark("finished"));
    Step(10);
    // Kill(true) sets the end value and runs the callbacks still ahead before it returns. The
    // clock stands at 30 + 60 + 10 = 100 frames, so both events carry that number.
    seq->Kill(true);
    EXPECT_FLOAT_EQ(v, 5);
    Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"killed@30", "landed@100", "finished@100"}));
}

TEST_F(TweenFixture, TheGlobalTimeScaleSpeedsTweensAndTheEngineScaleSparesUnscaledOnes) {
    float scaled = 0, unscaled = 0;
    tweens.Float(0, 1, 1.0, [&](float x) { scaled = x; })->SetEase(Ease::Linear);
    tweens.Float(0, 1, 1.0, [&](float x) { unscaled = x; })->SetEase(Ease::Linear).SetUnscaled();
    // Both scales change after the tweens were made, so they must be applied as time advances, not
    // fixed at creation.
    tweens.SetTimeScale(2);
    clock.SetTimeScale(0.5);
    Step(30);
    EXPECT_NEAR(scaled, 0.5, 1e-4);    // 0.5 s real * 0.5 engine * 2 global
    EXPECT_NEAR(unscaled, 1.0, 1e-4);  // 0.5 s real * 2 global
}

TEST_F(TweenFixture, ATweenDiesWithItsNodeWithoutCompleting) {
    Node& doomed = scene.Root().AddChild("doomed");
    auto seq = tweens.NewSequence();
    seq->Append(tweens.Move(doomed, {100, 0}, 1.0)).AppendCallback(Mark("landed"));
    seq->SetLink(doomed).OnComplete(Mark("done"));
    Step(10);
    doomed.Destroy();
    Step(120);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, ACallbackMayKillEveryTweenMidUpdate) {
    float a = 0, b = 0;
    // Completes around frame 6 and empties the manager while it is still updating, so the second
    // tween must stop early, well below 0.2.
    tweens.Float(0, 1, 0.1, [&](float v) { a = v; })->OnComplete([this] { tweens.KillAll(); });
    tweens.Float(0, 1, 1.0, [&](float v) { b = v; });
    Step(30);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_LT(b, 0.2f);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, MovePathFollowsTheCurveAtEvenSpeed) {
    node.transform.anchoredPosition = {0, 0};
    // One straight segment whose control points crowd the start: a naive
    // parameter walk would crawl first; the length table keeps the pace even.
    auto t = tweens.MovePath(node, {{1, 0}, {2, 0}, {100, 0}}, 1.0, 50);
    t->SetEase(Ease::Linear);
    Step(30);
    // At parameter 0.5 the cubic itself gives 0.375 * 1 + 0.375 * 2 + 0.125 * 100, about 13.6.
    // Even speed needs 50.
    EXPECT_NEAR(node.transform.anchoredPosition.x, 50, 1.0);
    Step(30);
    EXPECT_NEAR(node.transform.anchoredPosition.x, 100, 1e-3);

    // A curved path through two segments ends on the last point.
    node.transform.anchoredPosition = {0, 0};
    tweens.MovePath(node, {{0, 50}, {50, 100}, {100, 100}, {150, 100}, {200, 50}, {200, 0}}, 0.5);
    Step(31);
    EXPECT_NEAR(node.transform.anchoredPosition.x, 200, 1e-3);
    EXPECT_NEAR(node.transform.anchoredPosition.y, 0, 1e-3);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast relies on the Ease values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(engine::Evaluate(e, 0), 0) << engine::EaseName(e);
        EXPECT_EQ(engine::Evaluate(e, 1), 1) << engine::EaseName(e);
        const float mid = engine::Evaluate(e, 0.5f);
        EXPECT_TRUE(mid > -0.5f && mid < 1.5f) << engine::EaseName(e);
    }
}

TEST(Easing, KnownPointsOfTheCurves) {
    // Each row is curve, input and expected output. For example, InOutCubic at 0.25 is 4 * 0.25^3
    // = 0.0625, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, 0.7071f},   {Ease::InExpo, 0.5f, 0.03125f},     {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBounce, 0.5f, 0.7656f}, {Ease::InBack, 0.5f, -0.0877f},     {Ease::InQuint, 0.5f, 0.03125f},
    };
    for (const auto& [ease, t, expected] : cases)
        EXPECT_NEAR(engine::Evaluate(ease, t), expected, 1e-3) << engine::EaseName(ease);
    // Back and Elastic overshoot their target on the way.
    float peak = 0;
    for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, engine::Evaluate(Ease::OutBack, t));
    EXPECT_GT(peak, 1.05f);
}

}  // namespace
