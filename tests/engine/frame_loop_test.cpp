// The windowed loop's passes: input is never lost, however short a pass.
#include "engine/app/frame_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::FrameLoop;
using engine::InputEvent;

// The name becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores.
struct Rate {
    const char* name;
    double passesPerSecond;
};

class LoopAtRate : public ::testing::TestWithParam<Rate> {};

// Every pass brings a key and a tap; one second of passes must hand over
// all of them, in order, and still run 60 logic steps.
TEST_P(LoopAtRate, HandsOverEveryEventAndKeepsSixtyStepsASecond) {
    std::vector<std::string> handed;
    int steps = 0;
    // The first callback receives events, the second runs one logic step and returns false to
    // quit. Pointer events carry no key, so they are noted under a fixed word.
    FrameLoop loop({[&](const InputEvent& e) { handed.push_back(e.type == InputEvent::Type::Key ? e.key : "pointer"); },
                    [&] {
                        ++steps;
                        return true;
                    }});
    // The rates are whole numbers, so the cast loses nothing and the passes add up to one second.
    const int passes = static_cast<int>(GetParam().passesPerSecond);
    std::vector<std::string> sent;
    for (int i = 0; i < passes; ++i) {
        const std::string key = "k" + std::to_string(i);
        const std::vector<InputEvent> events{{InputEvent::Type::Key, {}, key},
                                             {InputEvent::Type::Down, {10, 10}, {}},
                                             {InputEvent::Type::Up, {10, 10}, {}}};
        sent.insert(sent.end(), {key, "pointer", "pointer"});
        loop.Pass(events, 1.0 / GetParam().passesPerSecond);
    }
    EXPECT_EQ(handed, sent);
    // A step lasts 1/60 s, about 16.7 ms. At 30 passes a second each pass owes two steps, at 1000
    // only about every 17th pass owes one. The tolerance of one allows for rounding in the summed
    // time.
    EXPECT_NEAR(steps, 60, 1);
}

INSTANTIATE_TEST_SUITE_P(PassRates, LoopAtRate,
                         ::testing::Values(Rate{"At30", 30}, Rate{"At60", 60}, Rate{"At63", 63}, Rate{"At124", 124},
                                           Rate{"At240", 240}, Rate{"At1000", 1000}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FrameLoop, EventsOfAPassComeBeforeItsStepsAndAQuittingStepEndsThePass) {
    std::vector<std::string> order;
    FrameLoop loop({[&](const InputEvent& e) { order.push_back(e.key); },
                    [&] {
                        order.push_back("step");
                        // The event makes the size 1 and the first step makes it 2, which goes on;
                        // the second makes it 3 and returns false.
                        return order.size() < 3;  // the second step quits
                    }});
    const std::vector<InputEvent> events{{InputEvent::Type::Key, {}, "a"}};
    // The pass lasts four steps, and the tiny extra keeps rounding from making it three. The
    // result 2 shows that the quitting step is counted and the other two are not run.
    EXPECT_EQ(loop.Pass(events, 4.0 / 60 + 1e-9), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "step", "step"}));
}

TEST(FrameLoop, SleepsOutTheRestOfAStepUnlessThePresentWaitedForTheDisplay) {
    // Empty callbacks are enough here, as only the timing methods are called.
    const FrameLoop loop({});
    const double step = loop.Step();
    EXPECT_NEAR(loop.SleepAfter(0.002, false), step - 0.002, 1e-12) << "no vsync: a sleeping cap";
    // About 0.7 ms of the step is left, but the display already sets the pace, so sleeping on top
    // could miss the next refresh.
    EXPECT_EQ(loop.SleepAfter(0.016, true), 0) << "the present waited for the refresh";
    EXPECT_NEAR(loop.SleepAfter(0.001, true), step - 0.001, 1e-12) << "a present that came back at once did not wait";
    // The 50 ms exceed the step, so the difference would be negative; the result stops at zero.
    EXPECT_EQ(loop.SleepAfter(0.05, false), 0) << "a slow pass does not sleep";
}

}  // namespace
