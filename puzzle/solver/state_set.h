#pragma once

#include <cstdint>
#include <vector>

namespace puzzle::Solve {

// The visited set of a search: fixed-length byte keys in an open-addressing
// table with linear probing. Keys are stored once in an arena and compared
// exactly, so a hash collision never merges two positions. Keys are kept
// unpacked: hashing and comparing the slots as they are costs less than
// packing them on every visit.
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
    // The stored key of an index; valid until the next insert.
    const std::uint8_t* Key(std::uint32_t index) const { return Stored(index); }

    std::size_t Size() const { return m_Count; }
    // Bytes held by the table and the arena.
    std::size_t MemoryBytes() const { return m_Table.capacity() * sizeof(std::uint64_t) + m_Arena.capacity(); }

private:
    void Grow();
    const std::uint8_t* Stored(std::uint32_t index) const {
        return m_Arena.data() + static_cast<std::size_t>(index) * m_KeySize;
    }

    std::size_t m_KeySize = 0;
    std::size_t m_Count = 0;
    std::vector<std::uint64_t> m_Table;  // 0 = free; else hash << 32 | (index + 1)
    std::vector<std::uint8_t> m_Arena;
};

}  // namespace puzzle::Solve
