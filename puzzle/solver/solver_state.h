#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "puzzle/level_data.h"
#include "puzzle/solve_tube.h"
#include "puzzle/solver/packed_state_set.h"

namespace puzzle::Solve {

// The solver's position in a flat, allocation-free form: every tube has the
// same capacity and owns `size` byte slots holding colour + 1 from the bottom
// up (0 past the top). The slots double as the exact state key, so a position
// is hashed and compared without building a string.
class SolverState {
    // What the search asks of a tube most, kept beside each other.
    struct Summary {
        int count = 0;
        int topRun = 0;  // the run from the top sharing the top colour
        int top = 0;     // the top colour; 0 when empty
        bool solved = true;
        // The tube's slots as packed in the key, while a tube fits a word.
        std::uint64_t layers = 0;
    };

public:
    static constexpr int kMaxColor = 254;
    // Tubes are indexed by the bits of a 64-bit mask.
    static constexpr int kMaxTubes = 64;
    // Layers per tube; far above any level, and keeps the state small.
    static constexpr int kMaxTubeSize = 64;
    using TubeMask = std::uint64_t;

    SolverState() = default;
    SolverState(int tubeCount, int tubeSize);

    // The solver tubes of a level: at least numberTube tubes, each of
    // `tubeSize` layers. Throws std::invalid_argument when a tube holds more
    // than tubeSize layers or a colour id is outside 0..254.
    static SolverState FromLevel(const LevelData& level, int tubeSize);
    static SolverState FromTubes(const std::vector<Tube>& tubes);

    std::vector<Tube> ToTubes() const;
    // One TubeData per tube (empty ones included), top first.
    LevelData ToLevel() const;

    int TubeCount() const { return m_TubeCount; }
    int Size() const { return m_Size; }
    int Count(int t) const { return m_Tubes[static_cast<std::size_t>(t)].count; }
    bool IsEmpty(int t) const { return Count(t) == 0; }
    bool IsHaveSlot(int t) const { return Count(t) < m_Size; }
    int SlotRemain(int t) const { return m_Size - Count(t); }
    // Colour of layer i of tube t counted from the bottom.
    int Layer(int t, int i) const { return Slot(t, i) - 1; }
    int GetTopColor(int t) const { return m_Tubes[static_cast<std::size_t>(t)].top; }
    int GetBotColor(int t) const { return IsEmpty(t) ? 0 : Layer(t, 0); }
    int CountTopBall(int t) const { return m_Tubes[static_cast<std::size_t>(t)].topRun; }
    // Every layer equals the bottom one (true when empty).
    bool IsSameColor(int t) const { return CountTopBall(t) == Count(t); }
    // Every layer has this colour (true when empty).
    bool IsSameColor(int t, int color) const { return IsEmpty(t) || (IsSameColor(t) && GetTopColor(t) == color); }
    bool IsSolve(int t) const { return IsEmpty(t) || (Count(t) == m_Size && IsSameColor(t)); }
    bool IsSameColorTop2(int t) const { return CountTopBall(t) >= 2; }
    bool IsShuffle(int t) const;
    bool AllSolved() const { return m_Unsolved == 0; }
    // Every tube IsShuffle: empty, or full with at least two layers that
    // differ from its bottom one.
    bool AllShuffled() const;

    // Tube sets by what the search looks for, as masks with bit t for tube t,
    // so that it visits only the tubes that qualify, in index order.
    TubeMask EmptyTubes() const { return m_Empty; }
    // Non-empty tubes with room left, whatever their colour.
    TubeMask PartlyFilled() const { return m_Roomy; }
    TubeMask NonEmptyWithTop(int color) const { return m_TopNonEmpty[static_cast<std::size_t>(color)]; }
    TubeMask RoomyWithTop(int color) const { return NonEmptyWithTop(color) & m_Roomy; }
    // Non-empty, every layer of this colour, with room left.
    TubeMask RoomyPure(int color) const { return NonEmptyWithTop(color) & m_Roomy & m_Pure; }

    // Moves k layers of colour c from the top of one tube onto another; the
    // caller keeps within the tubes' contents and room.
    void Move(int from, int to, int color, int k);

    // What a move changed, kept by MoveKept so that Restore takes it back
    // by copying rather than by the reverse move.
    struct MoveRecord {
        Summary source;
        Summary target;
        std::uint64_t keySum = 0;
        TubeMask empty = 0;
        TubeMask roomy = 0;
        TubeMask pure = 0;
        TubeMask nearlyFull = 0;
        int from = 0;
        int to = 0;
        int unsolved = 0;
    };
    // Move while tubes fit a word, keeping what Restore needs.
    void MoveKept(int from, int to, int color, int k, MoveRecord& record) {
        record.source = m_Tubes[static_cast<std::size_t>(from)];
        record.target = m_Tubes[static_cast<std::size_t>(to)];
        record.keySum = m_KeySum;
        record.empty = m_Empty;
        record.roomy = m_Roomy;
        record.pure = m_Pure;
        record.nearlyFull = m_NearlyFull;
        record.from = from;
        record.to = to;
        record.unsolved = m_Unsolved;
        Move(from, to, color, k);
    }
    // Takes back the move of the record, the last one made.
    void Restore(const MoveRecord& record);

    // The key bytes: every slot, tube after tube. While tubes fit a word the
    // packed key is the position and the bytes are written out on each call.
    const std::uint8_t* KeyData() const;
    int KeySize() const { return static_cast<int>(m_Slots.size()); }
    // The same key packed: each slot in just enough bits for the largest
    // colour of the position, tube after tube, in 64-bit words kept up to
    // date by every move. Zero bits past the last slot.
    const std::uint64_t* PackedKey() const { return m_Packed.data(); }
    int PackedWords() const { return static_cast<int>(m_Packed.size()); }
    // The packed key's words and the bytes of them it uses.
    PackedKeyShape KeyShape() const;
    // The packed key's hash in the visited set, kept up to date move by move.
    std::uint64_t KeyHash() const { return PackedStateSet::Mix(m_KeySum); }
    // Non-empty tubes holding one colour.
    TubeMask PureTubes() const { return m_Pure; }
    // Tubes full or one layer short of it.
    TubeMask NearlyFullTubes() const { return m_NearlyFull; }
    int UnsolvedCount() const { return m_Unsolved; }

    // While every tube's slots fit one word, a tube's packed slots (its
    // field of the packed key) and what they become after a move, so that a
    // search can look a position up before it makes the move.
    bool TubesFitWords() const { return m_TubeFits; }
    std::uint64_t TubeLayers(int t) const { return m_Tubes[static_cast<std::size_t>(t)].layers; }
    std::uint64_t LayersAfterTaking(int t, int k) const {
        return TubeLayers(t) & m_Kept[static_cast<std::size_t>(Count(t) - k)];
    }
    std::uint64_t LayersAfterPouring(int t, int color, int k) const {
        return TubeLayers(t) | (static_cast<std::uint64_t>(color + 1) * m_Repeat[static_cast<std::size_t>(k)])
                                   << (Count(t) * m_PackedBits);
    }
    // The hash of the packed key with tubes a and b holding these fields
    // instead, while tubes fit a word.
    std::uint64_t KeyHashWith(int a, std::uint64_t fieldA, int b, std::uint64_t fieldB) const {
        return PackedStateSet::Mix(m_KeySum + KeySumChange(a, TubeLayers(a), fieldA) +
                                   KeySumChange(b, TubeLayers(b), fieldB));
    }
    // The packed key with tubes a and b holding these fields instead.
    void PackedKeyWith(int a, std::uint64_t fieldA, int b, std::uint64_t fieldB, std::uint64_t* out) const {
        const std::uint64_t* packed = m_Packed.data();
        const std::size_t words = m_Packed.size();
        // Word by word: a wider copy would read words just written by a
        // move before their stores are done.
        for (std::size_t i = 0; i < words; ++i) {
            out[i] = packed[i];
        }
        WriteTube(out, a, fieldA);
        WriteTube(out, b, fieldB);
    }

    // Swaps two tubes' contents.
    void SwapTubes(int a, int b);

    bool operator==(const SolverState& other) const;

private:
    // Recomputes tube t's summary from its slots.
    void Refresh(int t);
    // Chooses the packed width for the colours present and packs every slot.
    void Repack();
    void PackSlots(int t, int from, int count, std::uint64_t value);
    // Where a tube's field sits in the packed key while tubes fit a word,
    // worked out once: the word it starts in and the bits it keeps there,
    // and where it runs on into the next word, the bits of that one.
    struct FieldPlace {
        std::uint64_t keep = 0;      // the word's bits outside the field
        std::uint64_t keepNext = 0;  // the next word's bits outside the field
        // The key's hash sum per unit of the field: its word's multiplier
        // shifted to the field, and the next word's where the field runs on.
        std::uint64_t termLow = 0;
        std::uint64_t termHigh = 0;
        std::uint32_t word = 0;
        std::uint8_t shift = 0;
        std::uint8_t low = 0;  // bits of the field in the first word; 0 when it does not run on
    };
    // Writes a tube's field into packed key words.
    void WriteTube(std::uint64_t* words, int t, std::uint64_t value) const {
        const FieldPlace& place = m_Places[static_cast<std::size_t>(t)];
        std::uint64_t& word = words[place.word];
        word = (word & place.keep) | (value << place.shift);
        // A field split over two words: its high bits start the next one.
        if (m_FieldsSplit && place.low != 0) {
            std::uint64_t& next = words[place.word + 1];
            next = (next & place.keepNext) | (value >> place.low);
        }
    }
    // What the key's hash sum gains when tube t's field changes.
    std::uint64_t KeySumChange(int t, std::uint64_t before, std::uint64_t after) const {
        const FieldPlace& place = m_Places[static_cast<std::size_t>(t)];
        const std::uint64_t change = (after - before) * place.termLow;
        // termHigh is 0 where the field does not run on, and the shift by
        // `low` (then 0) changes nothing.
        return m_FieldsSplit ? change + ((after >> place.low) - (before >> place.low)) * place.termHigh : change;
    }
    // Move where tubes fit a word.
    void MoveFitting(int from, int to, int color, int k);
    // The run-exhausted source's new top and run, from its packed layers.
    void RefreshPacked(Summary& tube);
    void UpdateSolved(Summary& tube);
    void Unindex(int t);
    void Index(int t);

    std::uint8_t Slot(int t, int i) const {
        if (m_TubeFits) {
            const std::uint64_t layers = m_Tubes[static_cast<std::size_t>(t)].layers;
            return static_cast<std::uint8_t>((layers >> (i * m_PackedBits)) & ((std::uint64_t{1} << m_PackedBits) - 1));
        }
        return m_Slots[static_cast<std::size_t>(t) * m_Size + i];
    }
    // The byte slots, written while a position is built and where tubes do
    // not fit a word.
    std::uint8_t& ByteSlot(int t, int i) { return m_Slots[static_cast<std::size_t>(t) * m_Size + i]; }

    int m_TubeCount = 0;
    int m_Size = 0;
    mutable std::vector<std::uint8_t> m_Slots;
    std::vector<std::uint64_t> m_Packed;
    // The sum of the visited set's word terms over the packed key.
    std::uint64_t m_KeySum = 0;
    int m_PackedBits = 1;
    bool m_TubeFits = false;                     // size * bits <= 64: tubes kept in `layers`
    std::array<std::uint64_t, 65> m_Repeat{};    // k: a 1 in each of the lowest k fields
    std::array<std::uint64_t, 65> m_Kept{};      // k: every bit of the lowest k fields
    std::array<std::uint8_t, 64> m_SlotOfBit{};  // bit position: the slot holding it
    std::array<FieldPlace, kMaxTubes> m_Places{};
    bool m_FieldsSplit = false;  // some tube's field runs on into the next word
    std::vector<Summary> m_Tubes;
    int m_Unsolved = 0;
    TubeMask m_Empty = 0;
    TubeMask m_Roomy = 0;  // non-empty with room
    TubeMask m_Pure = 0;   // non-empty, one colour
    TubeMask m_NearlyFull = 0;
    std::array<TubeMask, kMaxColor + 1> m_TopNonEmpty{};
};

}  // namespace puzzle::Solve
