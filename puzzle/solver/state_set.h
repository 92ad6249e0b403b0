#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace puzzle::Solve {

// The visited set of a search: fixed-length byte keys in an open-addressing
// table with linear probing. Keys are stored once in an arena and compared
// exactly, so a hash collision never merges two positions. Keys are kept
// unpacked: hashing and comparing the slots as they are costs less than
// packing them on every visit. The arena grows by blocks that never move, so
// growing copies no key and touches no memory twice.
class StateSet {
public:
    // Forgets every key; keys from now on are keySize bytes.
    void Reset(int keySize);

    // Adds the key; false when it was already present.
    bool Insert(const std::uint8_t* key) { return FindOrInsert(key).inserted; }

    // The key's index (0, 1, ... in the order keys were first added) and
    // whether this call added it, so that callers can keep data per key.
    struct Slot {
        std::uint32_t index;
        bool inserted;
    };
    Slot FindOrInsert(const std::uint8_t* key);
    // The same with the caller's hash of the key, for callers that hash
    // cheaper than the whole key (equal keys must get equal hashes; unequal
    // keys may share one: keys are compared whenever hashes match).
    Slot FindOrInsert(const std::uint8_t* key, std::uint32_t hash) {
        const std::size_t mask = m_Table.size() - 1;
        std::size_t at = hash & mask;
        while (const std::uint64_t entry = m_Table[at]) {
            if (static_cast<std::uint32_t>(entry >> 32) == hash) {
                const auto index = static_cast<std::uint32_t>(entry) - 1;
                if (m_KeySize == 0 || std::memcmp(Stored(index), key, m_KeySize) == 0) {
                    return {index, false};
                }
            }
            at = (at + 1) & mask;
        }
        return {InsertAt(at, key, hash), true};
    }
    // The stored key of an index; it stays where it is until Reset.
    const std::uint8_t* Key(std::uint32_t index) const { return Stored(index); }

    std::size_t Size() const { return m_Count; }
    // Bytes held by the table and the arena.
    std::size_t MemoryBytes() const {
        return m_Table.capacity() * sizeof(std::uint64_t) + m_Blocks.size() * kBlockKeys * m_KeySize;
    }

private:
    static constexpr int kBlockShift = 10;
    static constexpr std::size_t kBlockKeys = std::size_t{1} << kBlockShift;

    // Adds a key at a free table entry; its index.
    std::uint32_t InsertAt(std::size_t at, const std::uint8_t* key, std::uint32_t hash);
    void Grow();
    const std::uint8_t* Stored(std::uint32_t index) const {
        // An empty key has no block to point into.
        return m_KeySize == 0 ? nullptr : m_Blocks[index >> kBlockShift].get() + (index & (kBlockKeys - 1)) * m_KeySize;
    }

    std::size_t m_KeySize = 0;
    std::size_t m_Count = 0;
    std::vector<std::uint64_t> m_Table;                     // 0 = free; else hash << 32 | (index + 1)
    std::vector<std::unique_ptr<std::uint8_t[]>> m_Blocks;  // kBlockKeys keys each
};

}  // namespace puzzle::Solve
