#include "puzzle/solver/packed_state_set.h"

#include <algorithm>
#include <bit>

namespace puzzle::Solve {

namespace {

constexpr int kSegmentBits = 6;
constexpr std::uint32_t kFirstCapacity = 16;

// Never zero; bits of the hash the slot position does not use.
std::uint8_t Tag(std::uint64_t hash) { return static_cast<std::uint8_t>(0x80 | (hash >> 32 & 0x7F)); }

// The probe loop for a key length known when compiled (the common lengths),
// or read at run time (kWords 0): the slot of the key, or the free slot
// where it would go.
template <int kWords>
std::uint32_t Probe(const std::uint64_t* slots, const std::uint8_t* tags, std::uint32_t mask, int words,
                    const std::uint64_t* key, std::uint64_t hash) {
    const int n = kWords > 0 ? kWords : words;
    const std::uint8_t tag = Tag(hash);
    std::uint32_t at = static_cast<std::uint32_t>(hash) & mask;
    while (true) {
        const std::uint8_t here = tags[at];
        if (here == 0) {
            return at;
        }
        if (here == tag) {
            const std::uint64_t* slot = slots + static_cast<std::size_t>(at) * static_cast<std::size_t>(n);
            std::uint64_t differ = 0;
            for (int i = 0; i < n; ++i) {
                differ |= slot[i] ^ key[i];
            }
            if (differ == 0) {
                return at;
            }
        }
        at = (at + 1) & mask;
    }
}

}  // namespace

template <int kWords>
std::uint64_t PackedStateSet::Hash(const std::uint64_t* key, int words) {
    const int n = kWords > 0 ? kWords : words;
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < n; ++i) {
        h = std::rotl((h ^ key[i]) * 0xBF58476D1CE4E5B9ull, 27);
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

void PackedStateSet::Reset(int words) {
    const bool sameLength = words == m_Words;
    m_Words = words;
    m_Count = 0;
    m_Segments.resize(std::size_t{1} << kSegmentBits);
    for (Segment& segment : m_Segments) {
        // A segment kept from the last search is only cleared: a run of
        // searches of one size then allocates nothing.
        if (sameLength && segment.slots && segment.mask + 1 == kFirstCapacity) {
            std::fill_n(segment.tags.get(), kFirstCapacity, std::uint8_t{0});
            segment.count = 0;
        } else {
            Allocate(segment, kFirstCapacity);
        }
    }
}

void PackedStateSet::Allocate(Segment& segment, std::uint32_t capacity) const {
    const std::size_t words = static_cast<std::size_t>(std::max(m_Words, 1));
    // The keys are written before they are read, so only the tags start zero.
    segment.slots = std::make_unique_for_overwrite<std::uint64_t[]>(static_cast<std::size_t>(capacity) * words);
    segment.tags = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(capacity));
    segment.mask = capacity - 1;
    segment.count = 0;
}

template <int kWords>
bool PackedStateSet::InsertWords(const std::uint64_t* key) {
    const int words = kWords > 0 ? kWords : m_Words;
    const std::uint64_t hash = Hash<kWords>(key, words);
    Segment& segment = m_Segments[hash >> (64 - kSegmentBits)];
    const std::uint32_t at = Probe<kWords>(segment.slots.get(), segment.tags.get(), segment.mask, words, key, hash);
    if (segment.tags[at] != 0) {
        return false;
    }
    segment.tags[at] = Tag(hash);
    std::uint64_t* slot = segment.slots.get() + static_cast<std::size_t>(at) * static_cast<std::size_t>(words);
    for (int i = 0; i < words; ++i) {
        slot[i] = key[i];
    }
    ++m_Count;
    // Grown at three quarters: linear probing slows sharply past that.
    if (++segment.count * 4 > (segment.mask + 1) * 3) {
        Grow(segment);
    }
    return true;
}

bool PackedStateSet::Insert(const std::uint64_t* key) {
    switch (m_Words) {
        case 1: return InsertWords<1>(key);
        case 2: return InsertWords<2>(key);
        case 3: return InsertWords<3>(key);
        case 4: return InsertWords<4>(key);
        case 5: return InsertWords<5>(key);
        case 6: return InsertWords<6>(key);
        default: return InsertWords<0>(key);
    }
}

void PackedStateSet::Grow(Segment& segment) {
    Segment old = std::move(segment);
    Allocate(segment, (old.mask + 1) * 2);
    const auto words = static_cast<std::size_t>(std::max(m_Words, 1));
    for (std::uint32_t i = 0; i <= old.mask; ++i) {
        if (old.tags[i] != 0) {
            const std::uint64_t* key = old.slots.get() + i * words;
            const std::uint64_t hash = Hash<0>(key, m_Words);
            auto at = static_cast<std::uint32_t>(hash) & segment.mask;
            while (segment.tags[at] != 0) {
                at = (at + 1) & segment.mask;
            }
            segment.tags[at] = Tag(hash);
            std::copy_n(key, words, segment.slots.get() + at * words);
        }
    }
    segment.count = old.count;
}

std::size_t PackedStateSet::MemoryBytes() const {
    std::size_t bytes = 0;
    for (const Segment& segment : m_Segments) {
        bytes += (static_cast<std::size_t>(segment.mask) + 1) *
                 (static_cast<std::size_t>(std::max(m_Words, 1)) * 8 + 1);
    }
    return bytes;
}

}  // namespace puzzle::Solve
