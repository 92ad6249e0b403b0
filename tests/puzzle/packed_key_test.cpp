// The packed position key and the visited set built on it: a key kept up to
// date move by move equals the key of the same position built afresh, and
// the set never merges two keys, whatever their hashes.
#include <gtest/gtest.h>

#include <random>

#include "puzzle/level_generator.h"
#include "puzzle/solver/packed_state_set.h"
#include "puzzle/solver/solver_state.h"

namespace puzzle::Solve {
namespace {

std::vector<std::uint64_t> Key(const SolverState& state) {
    return {state.PackedKey(), state.PackedKey() + state.PackedWords()};
}

// Widths of 2 to 6 bits a layer; fields that fit a word and straddle two;
// tubes too long for a word (16 layers of 5 bits).
TEST(PackedKey, MovesKeepTheKeyOfTheSamePositionBuiltAfresh) {
    struct Case {
        int colors;
        int capacity;
        int emptyTubes;
    };
    for (const Case& c :
         {Case{3, 4, 2}, Case{9, 4, 2}, Case{16, 4, 2}, Case{20, 5, 2}, Case{40, 4, 3}, Case{17, 16, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.colors << " colours of " << c.capacity);
        LevelData level = LevelGenerator::SimpleGenerateLevel(7, c.colors, c.capacity);
        level.numberTube = c.colors + c.emptyTubes;
        SolverState state = SolverState::FromLevel(level, c.capacity);
        std::mt19937 random(static_cast<unsigned>(c.colors));
        for (int step = 0; step < 400; ++step) {
            const int from = static_cast<int>(random() % static_cast<unsigned>(state.TubeCount()));
            const int to = static_cast<int>(random() % static_cast<unsigned>(state.TubeCount()));
            if (from == to || state.IsEmpty(from) || !state.IsHaveSlot(to)) continue;
            state.Move(from, to, state.GetTopColor(from), std::min(state.CountTopBall(from), state.SlotRemain(to)));
            const SolverState fresh = SolverState::FromLevel(state.ToLevel(), c.capacity);
            ASSERT_EQ(Key(state), Key(fresh)) << "after step " << step;
            ASSERT_EQ(state, fresh);
            ASSERT_EQ(std::vector<std::uint8_t>(state.KeyData(), state.KeyData() + state.KeySize()),
                      std::vector<std::uint8_t>(fresh.KeyData(), fresh.KeyData() + fresh.KeySize()));
        }
    }
}

TEST(PackedStateSet, KeepsEveryDistinctKeyOnceThroughGrowth) {
    for (const int words : {1, 3, 7}) {
        SCOPED_TRACE(words);
        PackedStateSet set;
        set.Reset(words);
        std::vector<std::uint64_t> key(static_cast<std::size_t>(words), 0);
        EXPECT_TRUE(set.Insert(key.data())) << "the all-zero key is a key like any other";
        EXPECT_FALSE(set.Insert(key.data()));
        // Keys one bit apart in the last word, far past the first capacity.
        for (std::uint64_t i = 1; i <= 50000; ++i) {
            key.back() = i;
            ASSERT_TRUE(set.Insert(key.data()));
        }
        for (std::uint64_t i = 0; i <= 50000; i += 7) {
            key.back() = i;
            ASSERT_FALSE(set.Insert(key.data()));
        }
        EXPECT_EQ(set.Size(), 50001u);
    }
}

}  // namespace
}  // namespace puzzle::Solve
