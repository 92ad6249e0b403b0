#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace puzzle::Solve {

// The visited set of the hint's search: fixed-length keys of 64-bit words
// (a position's packed key) stored in the table itself, with open addressing
// and linear probing, compared whole, so two positions never merge. A byte
// per slot holds seven bits of the key's hash (0 = free): a probe reads
// those bytes, many to a cache line, and looks at a stored key only when
// its byte matches.
//
// The table is cut into segments by the top bits of the hash; each grows on
// its own when three quarters full, so a growth copies a small part of the
// keys and the memory held never nears twice what the keys need.
class PackedStateSet {
public:
    PackedStateSet() = default;
    PackedStateSet(const PackedStateSet&) = delete;
    PackedStateSet& operator=(const PackedStateSet&) = delete;
    PackedStateSet(PackedStateSet&&) = default;
    PackedStateSet& operator=(PackedStateSet&&) = default;

    // Forgets every key; keys from now on are `words` words long.
    void Reset(int words);
    // Adds the key; false when it was already present.
    bool Insert(const std::uint64_t* key);

    std::size_t Size() const { return m_Count; }
    // Bytes held by the segments.
    std::size_t MemoryBytes() const;

private:
    struct Segment {
        std::unique_ptr<std::uint64_t[]> slots;  // capacity * words
        std::unique_ptr<std::uint8_t[]> tags;    // capacity; 0 = free, else 0x80 | seven hash bits
        std::uint32_t mask = 0;                  // capacity - 1
        std::uint32_t count = 0;
    };

    template <int kWords>
    static std::uint64_t Hash(const std::uint64_t* key, int words);
    template <int kWords>
    bool InsertWords(const std::uint64_t* key);
    void Allocate(Segment& segment, std::uint32_t capacity) const;
    void Grow(Segment& segment);

    int m_Words = 0;
    std::size_t m_Count = 0;
    std::vector<Segment> m_Segments;
};

}  // namespace puzzle::Solve
