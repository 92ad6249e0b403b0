#pragma once

#include <cstdint>
#include <vector>

namespace puzzle::Solve {

// The visited set of a search: fixed-length byte keys in an open-addressing
// table with linear probing. Keys are stored once in an arena, packed two
// slots per byte when every slot value fits in four bits, and compared
// exactly, so a hash collision never merges two positions.
class StateSet {
public:
    // Forgets every key; keys from now on are keySize bytes whose values are
    // all at most maxSlotValue.
    void Reset(int keySize, int maxSlotValue);

    // Adds the key; false when it was already present.
    bool Insert(const std::uint8_t* key);

    std::size_t Size() const { return m_Count; }
    // Bytes held by the table and the arena.
    std::size_t MemoryBytes() const { return m_Table.capacity() * sizeof(std::uint64_t) + m_Arena.capacity(); }

private:
    void Pack(const std::uint8_t* key);
    void Grow();
    const std::uint8_t* Stored(std::uint32_t index) const {
        return m_Arena.data() + static_cast<std::size_t>(index) * m_PackedSize;
    }

    int m_KeySize = 0;
    std::size_t m_PackedSize = 0;
    bool m_Nibbles = false;
    std::size_t m_Count = 0;
    std::vector<std::uint64_t> m_Table;  // 0 = free; else hash << 32 | (index + 1)
    std::vector<std::uint8_t> m_Arena;
    std::vector<std::uint8_t> m_Scratch;
};

}  // namespace puzzle::Solve
