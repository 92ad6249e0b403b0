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
            const int color = state.GetTopColor(from);
            const int k = std::min(state.CountTopBall(from), state.SlotRemain(to));
            const std::uint64_t foreseen = state.TubesFitWords()
                                               ? state.KeyHashWith(from, state.LayersAfterTaking(from, k), to,
                                                                   state.LayersAfterPouring(to, color, k))
                                               : 0;
            state.Move(from, to, color, k);
            const SolverState fresh = SolverState::FromLevel(state.ToLevel(), c.capacity);
            ASSERT_EQ(Key(state), Key(fresh)) << "after step " << step;
            ASSERT_EQ(state, fresh);
            // The hash kept move by move is the set's hash of the key, and
            // the one foreseen before the move.
            PackedStateSet set;
            set.Reset(state.KeyShape());
            ASSERT_EQ(state.KeyHash(), set.Hash(state.PackedKey())) << "after step " << step;
            ASSERT_EQ(state.KeyHash(), fresh.KeyHash());
            if (state.TubesFitWords()) {
                ASSERT_EQ(foreseen, state.KeyHash()) << "after step " << step;
            }
            ASSERT_EQ(std::vector<std::uint8_t>(state.KeyData(), state.KeyData() + state.KeySize()),
                      std::vector<std::uint8_t>(fresh.KeyData(), fresh.KeyData() + fresh.KeySize()));
        }
    }
}

// Keys stored in fewer bytes than their words hold, side by side: a key
// written must not spill into its neighbour's bytes.
TEST(PackedStateSet, KeepsEveryDistinctKeyOnceThroughGrowth) {
    for (const PackedKeyShape shape : {PackedKeyShape{1, 8}, PackedKeyShape{3, 21}, PackedKeyShape{4, 28},
                                       PackedKeyShape{7, 50}, PackedKeyShape{7, 56}}) {
        SCOPED_TRACE(::testing::Message() << shape.words << " words, " << shape.bytes << " bytes");
        PackedStateSet set;
        set.Reset(shape);
        const int lastBytes = shape.bytes - 8 * (shape.words - 1);
        const std::uint64_t lastMask = lastBytes == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * lastBytes)) - 1;
        std::vector<std::uint64_t> key(static_cast<std::size_t>(shape.words), 0);
        EXPECT_TRUE(set.Insert(key.data())) << "the all-zero key is a key like any other";
        EXPECT_FALSE(set.Insert(key.data()));
        // Keys one bit apart in the last word, and keys of random bits in
        // every byte, far past the first capacity.
        std::mt19937_64 random(static_cast<unsigned>(shape.bytes));
        std::vector<std::vector<std::uint64_t>> keys;
        for (std::uint64_t i = 1; i <= 30000; ++i) {
            key.assign(key.size(), 0);
            key.back() = i;
            keys.push_back(key);
            for (std::uint64_t& word : key) {
                word = random();
            }
            key.back() &= lastMask;
            keys.push_back(key);
        }
        for (const auto& k : keys) {
            ASSERT_TRUE(set.Insert(k.data()));
        }
        for (std::size_t i = 0; i < keys.size(); i += 7) {
            ASSERT_FALSE(set.Insert(keys[i].data())) << "key " << i;
        }
        EXPECT_EQ(set.Size(), keys.size() + 1);
    }
}

}  // namespace
}  // namespace puzzle::Solve
