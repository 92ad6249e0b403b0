#include "puzzle/solver/packed_state_set.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace puzzle::Solve {

// Keys are stored as the first bytes of their words, and a group's tags are
// read as one word: both assume the low byte of a word comes first.
static_assert(std::endian::native == std::endian::little, "the visited set reads words as little-endian bytes");

namespace {

constexpr int kSegmentBits = 6;
constexpr std::uint32_t kGroupSlots = 16;
constexpr std::uint32_t kFirstGroups = 1;

// Never zero; bits of the hash neither the segment nor the group uses.
std::uint8_t Tag(std::uint64_t hash) { return static_cast<std::uint8_t>(0x80 | (hash >> 32 & 0x7F)); }

std::uint32_t SegmentOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> (64 - kSegmentBits)); }

// The hash's low half scaled to the group count: any count, not only powers
// of two.
std::uint32_t HomeGroup(std::uint64_t hash, std::uint32_t groups) {
    return static_cast<std::uint32_t>(((hash & 0xFFFFFFFFull) * groups) >> 32);
}

std::size_t WordOffset(int word) { return static_cast<std::size_t>(word) * sizeof(std::uint64_t); }

std::uint64_t Load(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Writes a key's bytes; the last word is merged into what follows it, which
// may be the next slot's key or the padding past the last one.
template <int kWords>
void Store(std::uint8_t* slot, const std::uint64_t* key, int words, std::uint64_t lastMask) {
    const int n = kWords > 0 ? kWords : words;
    for (int i = 0; i + 1 < n; ++i) {
        std::memcpy(slot + WordOffset(i), &key[i], sizeof key[i]);
    }
    if (n > 0) {
        std::uint8_t* last = slot + WordOffset(n - 1);
        const std::uint64_t merged = (Load(last) & ~lastMask) | key[n - 1];
        std::memcpy(last, &merged, sizeof merged);
    }
}

// A group's sixteen tags, read at once; masks with bit i for slot i.
class GroupTags {
public:
    explicit GroupTags(const std::uint8_t* tags) {
#if defined(__SSE2__)
        std::memcpy(&m_Bytes, tags, sizeof m_Bytes);
#else
        m_Low = Load(tags);
        m_High = Load(tags + 8);
#endif
    }
    std::uint32_t Matching(std::uint8_t tag) const {
#if defined(__SSE2__)
        return static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(m_Bytes, _mm_set1_epi8(static_cast<char>(tag)))));
#else
        const std::uint64_t every = std::uint64_t{tag} * 0x0101010101010101ull;
        return Gather(ZeroBytes(m_Low ^ every)) | Gather(ZeroBytes(m_High ^ every)) << 8;
#endif
    }
    // Tags have their high bit set; a free slot's byte is zero.
    std::uint32_t Free() const {
#if defined(__SSE2__)
        return static_cast<std::uint32_t>(_mm_movemask_epi8(m_Bytes)) ^ 0xFFFFu;
#else
        return Gather(~m_Low & kHighBits) | Gather(~m_High & kHighBits) << 8;
#endif
    }

private:
#if defined(__SSE2__)
    __m128i m_Bytes;
#else
    static constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Full;
    static constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    // A high bit in every byte of the word that is zero, and nowhere else.
    static std::uint64_t ZeroBytes(std::uint64_t word) { return ~(((word & kLowBits) + kLowBits) | word | kLowBits); }
    // The high bits of the eight bytes as the low eight bits.
    static std::uint32_t Gather(std::uint64_t highBits) {
        return static_cast<std::uint32_t>(((highBits >> 7) * 0x0102040810204080ull) >> 56);
    }
    std::uint64_t m_Low = 0;
    std::uint64_t m_High = 0;
#endif
};

constexpr std::array<std::uint64_t, PackedStateSet::kMaxWords> MakeMultipliers() {
    std::array<std::uint64_t, PackedStateSet::kMaxWords> multipliers{};
    std::uint64_t state = 0x243F6A8885A308D3ull;
    for (std::uint64_t& multiplier : multipliers) {
        // splitmix64: well spread, and odd, so that no bit of a word is lost.
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        multiplier = (z ^ (z >> 31)) | 1;
    }
    return multipliers;
}

// The slot of the key in the segment, or the free slot where it would go.
template <int kWords>
std::uint32_t Probe(const std::uint8_t* tags, const std::uint8_t* keys, std::uint32_t groups, int words, int bytes,
                    std::uint64_t lastMask, const std::uint64_t* key, std::uint64_t hash, bool& found) {
    const int n = kWords > 0 ? kWords : words;
    const std::uint8_t tag = Tag(hash);
    std::uint32_t group = HomeGroup(hash, groups);
    while (true) {
        const GroupTags here(tags + static_cast<std::size_t>(group) * kGroupSlots);
        for (std::uint32_t match = here.Matching(tag); match != 0; match &= match - 1) {
            const std::uint32_t slot = group * kGroupSlots + static_cast<std::uint32_t>(std::countr_zero(match));
            const std::uint8_t* stored = keys + static_cast<std::size_t>(slot) * static_cast<std::size_t>(bytes);
            std::uint64_t differ = 0;
            for (int i = 0; i + 1 < n; ++i) {
                differ |= Load(stored + WordOffset(i)) ^ key[i];
            }
            if (n > 0) {
                differ |= (Load(stored + WordOffset(n - 1)) & lastMask) ^ key[n - 1];
            }
            if (differ == 0) {
                found = true;
                return slot;
            }
        }
        const std::uint32_t free = here.Free();
        if (free != 0) {
            found = false;
            return group * kGroupSlots + static_cast<std::uint32_t>(std::countr_zero(free));
        }
        group = group + 1 == groups ? 0 : group + 1;
    }
}

}  // namespace

const std::array<std::uint64_t, PackedStateSet::kMaxWords> PackedStateSet::kMultipliers = MakeMultipliers();

std::uint64_t PackedStateSet::Hash(const std::uint64_t* key) const {
    std::uint64_t sum = 0;
    for (int i = 0; i < m_Shape.words; ++i) {
        sum += WordTerm(i, key[i]);
    }
    return Mix(sum);
}

void PackedStateSet::Reset(const PackedKeyShape& shape, std::size_t maxCount) {
    const bool sameShape = shape.bytes == m_Shape.bytes && shape.words == m_Shape.words;
    m_Shape = shape;
    m_MaxCount = maxCount;
    const int lastBytes = shape.bytes - 8 * (std::max(shape.words, 1) - 1);
    m_LastWordMask = lastBytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * lastBytes)) - 1;
    m_Count = 0;
    m_Segments.resize(std::size_t{1} << kSegmentBits);
    for (Segment& segment : m_Segments) {
        // A segment kept from the last search is only cleared: a run of
        // searches of one size then allocates nothing.
        if (sameShape && segment.memory && segment.groups == kFirstGroups) {
            std::fill_n(segment.Tags(), kFirstGroups * kGroupSlots, std::uint8_t{0});
            segment.count = 0;
        } else {
            Allocate(segment, kFirstGroups);
        }
    }
}

std::size_t PackedStateSet::SegmentBytes(std::uint32_t groups) const {
    const std::size_t slots = std::size_t{groups} * kGroupSlots;
    return slots + slots * static_cast<std::size_t>(m_Shape.bytes) + sizeof(std::uint64_t);
}

void PackedStateSet::Allocate(Segment& segment, std::uint32_t groups) const {
    const std::size_t slots = std::size_t{groups} * kGroupSlots;
    // The keys are written before they are read, so only the tags start zero;
    // the word past the last key lets its last word be read whole.
    segment.memory = std::make_unique_for_overwrite<std::uint8_t[]>(SegmentBytes(groups));
    std::fill_n(segment.memory.get(), slots, std::uint8_t{0});
    segment.keys = segment.memory.get() + slots;
    segment.groups = groups;
    segment.count = 0;
    segment.limit = static_cast<std::uint32_t>(slots / 8 * 7);
}

template <int kWords>
bool PackedStateSet::InsertWords(const std::uint64_t* key, std::uint64_t hash) {
    Segment& segment = m_Segments[SegmentOf(hash)];
    bool found = false;
    const std::uint32_t at = Probe<kWords>(segment.Tags(), segment.keys, segment.groups, m_Shape.words, m_Shape.bytes,
                                           m_LastWordMask, key, hash, found);
    if (found) {
        return false;
    }
    segment.Tags()[at] = Tag(hash);
    Store<kWords>(segment.keys + static_cast<std::size_t>(at) * static_cast<std::size_t>(m_Shape.bytes), key,
                  m_Shape.words, m_LastWordMask);
    ++m_Count;
    if (++segment.count >= segment.limit) {
        Grow(segment);
    }
    return true;
}

bool PackedStateSet::Insert(const std::uint64_t* key, std::uint64_t hash) {
    switch (m_Shape.words) {
        case 1: return InsertWords<1>(key, hash);
        case 2: return InsertWords<2>(key, hash);
        case 3: return InsertWords<3>(key, hash);
        case 4: return InsertWords<4>(key, hash);
        case 5: return InsertWords<5>(key, hash);
        case 6: return InsertWords<6>(key, hash);
        case 7: return InsertWords<7>(key, hash);
        case 8: return InsertWords<8>(key, hash);
        default: return InsertWords<0>(key, hash);
    }
}

template <int kWords>
void PackedStateSet::Rehash(const Segment& from, Segment& to) const {
    const int n = kWords > 0 ? kWords : m_Shape.words;
    const auto bytes = static_cast<std::size_t>(m_Shape.bytes);
    std::vector<std::uint64_t> key(static_cast<std::size_t>(std::max(n, 1)), 0);
    const std::uint32_t slots = from.groups * kGroupSlots;
    std::uint8_t* tags = to.Tags();
    for (std::uint32_t i = 0; i < slots; ++i) {
        if (from.Tags()[i] == 0) {
            continue;
        }
        const std::uint8_t* stored = from.keys + i * bytes;
        std::uint64_t sum = 0;
        for (int w = 0; w < n; ++w) {
            key[static_cast<std::size_t>(w)] = Load(stored + WordOffset(w)) &
                                               (w + 1 == n ? m_LastWordMask : ~std::uint64_t{0});
            sum += WordTerm(w, key[static_cast<std::size_t>(w)]);
        }
        const std::uint64_t hash = Mix(sum);
        std::uint32_t group = HomeGroup(hash, to.groups);
        std::uint32_t free = 0;
        while ((free = GroupTags(tags + static_cast<std::size_t>(group) * kGroupSlots).Free()) == 0) {
            group = group + 1 == to.groups ? 0 : group + 1;
        }
        const std::uint32_t at = group * kGroupSlots + static_cast<std::uint32_t>(std::countr_zero(free));
        tags[at] = Tag(hash);
        Store<kWords>(to.keys + at * bytes, key.data(), n, m_LastWordMask);
    }
    to.count = from.count;
}

std::uint32_t PackedStateSet::NextGroups(const Segment& segment) const {
    const std::uint32_t doubled = segment.groups * 2;
    // Keys spread evenly over the segments: the expected share of the
    // largest count, with room for its spread, is as far as one needs to
    // grow.
    const double share = static_cast<double>(m_MaxCount) / static_cast<double>(std::size_t{1} << kSegmentBits);
    const double enough = (share + 4 * std::sqrt(share) + 16) * 8 / 7;
    if (enough >= static_cast<double>(doubled) * kGroupSlots) {
        return doubled;
    }
    const auto groups = static_cast<std::uint32_t>(std::ceil(enough / kGroupSlots));
    // Past the expected share, a segment grows as it would without a bound.
    return groups > segment.groups && groups * kGroupSlots / 8 * 7 > segment.count ? groups : doubled;
}

void PackedStateSet::Grow(Segment& segment) {
    Segment old = std::move(segment);
    Allocate(segment, NextGroups(old));
    switch (m_Shape.words) {
        case 1: Rehash<1>(old, segment); break;
        case 2: Rehash<2>(old, segment); break;
        case 3: Rehash<3>(old, segment); break;
        case 4: Rehash<4>(old, segment); break;
        case 5: Rehash<5>(old, segment); break;
        case 6: Rehash<6>(old, segment); break;
        case 7: Rehash<7>(old, segment); break;
        case 8: Rehash<8>(old, segment); break;
        default: Rehash<0>(old, segment); break;
    }
}

std::size_t PackedStateSet::MemoryBytes() const {
    std::size_t bytes = 0;
    for (const Segment& segment : m_Segments) {
        bytes += SegmentBytes(segment.groups);
    }
    return bytes;
}

}  // namespace puzzle::Solve
