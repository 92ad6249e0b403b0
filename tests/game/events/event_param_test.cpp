/*
 * Checks how an event parameter carries a sender and up to kArgumentCount arguments of mixed
 * types. Reads go by index and exact type, and a read that doesn't fit gives a null pointer or
 * false instead of a conversion, which is what lets receivers probe an argument before using it.
 */
#include "game/core/events/event_param.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

using game::core::EventParam;

struct Tube {
    int index = 0;
};

// Argument i holds i + 1, so a value landing in the wrong slot shows up. Counts above five also
// end in default, so raising kArgumentCount fails the test until a case is added here.
EventParam WithArguments(int count, Tube* sender) {
    switch (count) {
        case 0: return EventParam(sender);
        case 1: return EventParam(sender, 1);
        case 2: return EventParam(sender, 1, 2);
        case 3: return EventParam(sender, 1, 2, 3);
        case 4: return EventParam(sender, 1, 2, 3, 4);
        default: return EventParam(sender, 1, 2, 3, 4, 5);
    }
}

TEST(EventParamTest, EachConstructorFillsTheLeadingArgumentsAndLeavesTheRestAbsent) {
    Tube tube;
    for (int count = 0; count <= EventParam::kArgumentCount; ++count) {
        SCOPED_TRACE(count);
        const EventParam param = WithArguments(count, &tube);
        EXPECT_EQ(param.GetSender<Tube>(), &tube);
        for (int i = 0; i < EventParam::kArgumentCount; ++i) {
            EXPECT_EQ(param.Has(i), i < count) << "p" << i;
            if (i < count) {
                EXPECT_EQ(*param.Get<int>(i), i + 1);
            }
        }
    }
    const EventParam empty;
    EXPECT_FALSE(empty.HasSender());
    // The range runs one past both ends, so -1 and kArgumentCount itself must read as absent too.
    for (int i = -1; i <= EventParam::kArgumentCount; ++i) EXPECT_FALSE(empty.Has(i));
}

TEST(EventParamTest, NumbersKeepTheirTypesAndAWrongTypeReadsAsAbsent) {
    // The first number doesn't fit a 32-bit int, so narrowing on the way in would change it.
    const EventParam param(nullptr, std::int64_t{5'000'000'000}, 0.25f);
    ASSERT_NE(param.Get<std::int64_t>(0), nullptr);
    EXPECT_EQ(*param.Get<std::int64_t>(0), 5'000'000'000);
    EXPECT_EQ(param.Get<int>(0), nullptr);
    ASSERT_NE(param.Get<float>(1), nullptr);
    EXPECT_FLOAT_EQ(*param.Get<float>(1), 0.25f);
    EXPECT_EQ(param.Get<double>(1), nullptr);
    EXPECT_EQ(param.Get<float>(7), nullptr);
    // nullptr stands for an absent sender, and a sender of another type reads as absent.
    EXPECT_FALSE(param.HasSender());
    Tube tube;
    EXPECT_EQ(EventParam(&tube).GetSender<int>(), nullptr);
}

TEST(EventParamTest, CallablesTravelAsCallbacksAndEmptyOnesAsAbsent) {
    int paid = 0, tooPoor = 0;
    // One callable is a bare lambda and the other a std::function; both must be found as
    // callbacks. The number takes index 0, so they sit at 1 and 2.
    const EventParam param(
        nullptr, std::int64_t{10}, [&paid] { ++paid; }, std::function<void()>([&tooPoor] { ++tooPoor; }));
    ASSERT_NE(param.GetCallback(1), nullptr);
    EXPECT_TRUE(param.RunCallback(1));
    EXPECT_TRUE(param.RunCallback(2));
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(tooPoor, 1);

    // A copy carries the same callbacks.
    const EventParam copy = param;  // NOLINT(performance-unnecessary-copy-initialization): the copy is under test
    EXPECT_TRUE(copy.RunCallback(1));
    EXPECT_EQ(paid, 2);

    // An empty std::function and a plain nullptr must both count as absent, so a sender can pass
    // an optional callback without testing it first.
    const EventParam absent(nullptr, std::int64_t{10}, std::function<void()>(), nullptr);
    EXPECT_FALSE(absent.Has(1));
    EXPECT_FALSE(absent.Has(2));
    EXPECT_FALSE(absent.RunCallback(1));
    EXPECT_FALSE(absent.RunCallback(0));  // a number is not a callback
}

}  // namespace
