/*
 * Checks that Dispatcher collects tasks from any thread and runs them inside Drain, on the thread
 * that calls it. Drain returns how many tasks it took, and Pending tells how many still wait.
 */
#include "engine/core/dispatcher.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Dispatcher, RunsPostsFromManyThreadsOnTheDrainingThread) {
    engine::Dispatcher dispatcher;
    const auto main = std::this_thread::get_id();
    int ran = 0;
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                dispatcher.Post([&] {
                    // Tasks touch these plain variables without a lock, which is correct only
                    // because they all run on the draining thread.
                    ++ran;
                    allOnMain &= std::this_thread::get_id() == main;
                });
        });
    // After the joins all 4 * 100 posts are queued, so a single Drain must find exactly 400.
    for (auto& t : threads) t.join();
    EXPECT_EQ(dispatcher.Drain(), 400u);
    EXPECT_EQ(ran, 400);
    EXPECT_TRUE(allOnMain);
}

TEST(Dispatcher, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    engine::Dispatcher dispatcher;
    int second = 0;
    // If Drain also ran work added meanwhile, a task that posts itself again would keep it from
    // ever returning.
    dispatcher.Post([&] { dispatcher.Post([&] { ++second; }); });
    EXPECT_EQ(dispatcher.Drain(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(dispatcher.Pending(), 1u);
    dispatcher.Drain();
    EXPECT_EQ(second, 1);
}

TEST(Dispatcher, AThrowingTaskDoesNotStopTheOthers) {
    engine::Dispatcher dispatcher;
    int ran = 0;
    dispatcher.Post([] { throw std::runtime_error("boom"); });
    dispatcher.Post([&] { ++ran; });
    dispatcher.Drain();
    EXPECT_EQ(ran, 1);
}

}  // namespace
