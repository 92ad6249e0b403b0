#include "puzzle/solver/state_set.h"

#include <cstring>

namespace puzzle::Solve {

namespace {

constexpr std::size_t kInitialTableSize = 1024;

std::uint32_t HashBytes(const std::uint8_t* data, std::size_t size) {
    // 64-bit multiply-xorshift over 8-byte words; the table only needs a
    // good spread, exactness comes from comparing the stored keys.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    std::uint64_t tail = 0;
    // A level without tubes has an empty key and no key storage at all.
    if (size > i) std::memcpy(&tail, data + i, size - i);
    h = (h ^ tail) * 0x94D049BB133111EBull;
    h ^= h >> 29;
    return static_cast<std::uint32_t>(h >> 32) | 1u;  // never zero
}

}  // namespace

void StateSet::Reset(int keySize) {
    m_KeySize = static_cast<std::size_t>(keySize);
    m_Count = 0;
    m_Table.assign(kInitialTableSize, 0);
    m_Blocks.clear();
}

StateSet::Slot StateSet::FindOrInsert(const std::uint8_t* key) { return FindOrInsert(key, HashBytes(key, m_KeySize)); }

std::uint32_t StateSet::InsertAt(std::size_t at, const std::uint8_t* key, std::uint32_t hash) {
    if (m_KeySize > 0) {
        if ((m_Count & (kBlockKeys - 1)) == 0) {
            // Not value-initialised: a block's memory is touched only as keys fill it.
            m_Blocks.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kBlockKeys * m_KeySize));
        }
        std::memcpy(m_Blocks.back().get() + (m_Count & (kBlockKeys - 1)) * m_KeySize, key, m_KeySize);
    }
    m_Table[at] = (static_cast<std::uint64_t>(hash) << 32) | static_cast<std::uint64_t>(m_Count + 1);
    const auto index = static_cast<std::uint32_t>(m_Count);
    ++m_Count;
    if (m_Count * 2 > m_Table.size()) {
        Grow();
    }
    return index;
}

void StateSet::Grow() {
    std::vector<std::uint64_t> old;
    old.swap(m_Table);
    m_Table.assign(old.size() * 2, 0);
    const std::size_t mask = m_Table.size() - 1;
    for (const std::uint64_t entry : old) {
        if (entry) {
            std::size_t at = static_cast<std::uint32_t>(entry >> 32) & mask;
            while (m_Table[at]) {
                at = (at + 1) & mask;
            }
            m_Table[at] = entry;
        }
    }
}

}  // namespace puzzle::Solve
