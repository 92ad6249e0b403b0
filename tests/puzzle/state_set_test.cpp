// The visited set with hashes given by its caller: keys that share a hash
// stay apart, and each is found again under its own index.
#include "puzzle/solver/state_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <vector>

namespace puzzle::Solve {
namespace {

using Key = std::vector<std::uint8_t>;

TEST(StateSet, KeysSharingAHashStayApartThroughGrowth) {
    constexpr int kKeySize = 13;  // not a multiple of a word
    // One hash for every key, then one of three values: probes walk past
    // long runs of entries with the key's hash and must compare each.
    const std::function<std::uint32_t(const Key&)> hashes[] = {
        [](const Key&) { return 0u; },
        [](const Key& key) { return key[0] * 0x9E3779B9u; },
    };
    for (const auto& hashOf : hashes) {
        std::mt19937 random(5);
        StateSet set;
        set.Reset(kKeySize);
        std::map<Key, std::uint32_t> expected;
        for (int i = 0; i < 3000; ++i) {
            // Few values a byte: many keys differ in one byte only, and some repeat.
            Key key(kKeySize);
            for (std::uint8_t& byte : key) {
                byte = static_cast<std::uint8_t>(random() % (i % 2 == 0 ? 3 : 2));
            }
            const StateSet::Slot slot = set.FindOrInsert(key.data(), hashOf(key));
            const auto [known, inserted] = expected.emplace(key, static_cast<std::uint32_t>(expected.size()));
            ASSERT_EQ(slot.inserted, inserted) << "key " << i;
            ASSERT_EQ(slot.index, known->second) << "key " << i;
        }
        EXPECT_EQ(set.Size(), expected.size());
        EXPECT_LT(expected.size(), 3000u) << "some keys should repeat";
        for (const auto& [key, index] : expected) {
            ASSERT_EQ(std::memcmp(set.Key(index), key.data(), kKeySize), 0) << "index " << index;
        }
    }
}

}  // namespace
}  // namespace puzzle::Solve
