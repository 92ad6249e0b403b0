#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace puzzle::Solve {

// How a packed key is laid out: `words` 64-bit words of which the first
// `bytes` bytes carry it (the bits past them are zero).
struct PackedKeyShape {
    int words = 0;
    int bytes = 0;

    static PackedKeyShape OfWords(int words) { return {words, words * 8}; }
};

// The visited set of the hint's search: fixed-length packed keys stored in
// the table itself at byte granularity, with open addressing over groups of
// sixteen slots, compared whole, so two positions never merge. A byte per
// slot holds seven bits of the key's hash (0 = free); a probe reads a
// group's sixteen bytes at once and looks at a stored key only where its
// byte matches, so the table fills to seven eighths before it grows.
//
// The hash is a sum of one term per word, mixed at the end: a caller that
// keeps the sum of a key it changes a few bits at a time (the solver's
// position) gets the hash of a changed key from a term or two, without
// building the key.
//
// The table is cut into segments by the top bits of the hash; each grows on
// its own, so a growth copies a small part of the keys and the memory held
// never nears twice what the keys need.
class PackedStateSet {
public:
    // Words a key may have: 64 tubes of 64 layers of 8 bits.
    static constexpr int kMaxWords = 512;

    PackedStateSet() = default;
    PackedStateSet(const PackedStateSet&) = delete;
    PackedStateSet& operator=(const PackedStateSet&) = delete;
    PackedStateSet(PackedStateSet&&) = default;
    PackedStateSet& operator=(PackedStateSet&&) = default;

    // Forgets every key; keys from now on have this shape. Where the caller
    // knows how many keys it may add at most, the segments grow no further
    // than that many keys need.
    void Reset(const PackedKeyShape& shape, std::size_t maxCount = SIZE_MAX);
    void Reset(int words) { Reset(PackedKeyShape::OfWords(words)); }
    // Adds the key; false when it was already present. `hash` is the key's
    // Hash, however the caller came by it.
    bool Insert(const std::uint64_t* key, std::uint64_t hash);
    bool Insert(const std::uint64_t* key) { return Insert(key, Hash(key)); }

    // The hash: Mix of the sum of WordTerm over the key's words.
    std::uint64_t Hash(const std::uint64_t* key) const;
    static std::uint64_t WordTerm(int word, std::uint64_t value) {
        return value * kMultipliers[static_cast<std::size_t>(word)];
    }
    static std::uint64_t Mix(std::uint64_t sum) {
        sum ^= sum >> 33;
        sum *= 0xFF51AFD7ED558CCDull;
        sum ^= sum >> 33;
        sum *= 0xC4CEB9FE1A85EC53ull;
        sum ^= sum >> 33;
        return sum;
    }

    std::size_t Size() const { return m_Count; }
    // Bytes held by the segments.
    std::size_t MemoryBytes() const;

private:
    struct Segment {
        std::unique_ptr<std::uint8_t[]> memory;  // the tags, then the keys
        std::uint8_t* keys = nullptr;            // capacity * bytes, and a word of padding
        std::uint32_t groups = 0;                // capacity / 16
        std::uint32_t count = 0;
        std::uint32_t limit = 0;  // the count at which it grows
        const std::uint8_t* Tags() const { return memory.get(); }
        std::uint8_t* Tags() { return memory.get(); }
    };

    static const std::array<std::uint64_t, kMaxWords> kMultipliers;

    template <int kWords>
    bool InsertWords(const std::uint64_t* key, std::uint64_t hash);
    void Allocate(Segment& segment, std::uint32_t groups) const;
    void Grow(Segment& segment);
    std::uint32_t NextGroups(const Segment& segment) const;
    template <int kWords>
    void Rehash(const Segment& from, Segment& to) const;
    std::size_t SegmentBytes(std::uint32_t groups) const;

    PackedKeyShape m_Shape;
    std::uint64_t m_LastWordMask = 0;  // the bytes of the last word the key uses
    std::size_t m_Count = 0;
    std::size_t m_MaxCount = SIZE_MAX;
    std::vector<Segment> m_Segments;
};

}  // namespace puzzle::Solve
