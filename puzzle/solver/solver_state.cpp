/*
 * Builds a puzzle position from level data or tubes, then applies and takes back moves on it while
 * its search masks, unsolved count, packed key and hash sum stay in step. The factories fill byte
 * slots and summaries first, and Repack then derives the packed form. From there one of two forms
 * leads: per-tube `layers` words when a tube's slots fit 64 bits, otherwise the byte slots. Slot
 * reads whichever leads, so shared code works on both. Masks are edited as pairs, Unindex before a
 * summary changes and Index after, or bit by bit inside a move.
 */
#include "puzzle/solver/solver_state.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace puzzle::Solve {

namespace {

// Checked before anything is allocated: a size from a file must never reach
// the allocator unbounded.
int CheckedCount(int tubeCount, int tubeSize) {
    if (tubeCount < 0 || tubeCount > SolverState::kMaxTubes) {
        throw std::invalid_argument("the solver takes 0 to " + std::to_string(SolverState::kMaxTubes) + " tubes, got " +
                                    std::to_string(tubeCount));
    }
    if (tubeSize < 0 || tubeSize > SolverState::kMaxTubeSize) {
        throw std::invalid_argument("the solver takes tubes of 0 to " + std::to_string(SolverState::kMaxTubeSize) +
                                    " layers, got " + std::to_string(tubeSize));
    }
    // Returning the count lets both checks run in the initialiser of m_TubeCount, the first member
    // declared, and so ahead of the vectors sized from these numbers.
    return tubeCount;
}

}  // namespace

// Starts with empty tubes. An empty tube counts as solved, which matches Summary's default and the
// starting m_Unsolved of 0, so only the masks and the packed form need setting up.
SolverState::SolverState(int tubeCount, int tubeSize)
    : m_TubeCount(CheckedCount(tubeCount, tubeSize)),
      m_Size(tubeSize),
      m_Slots(static_cast<std::size_t>(tubeCount) * static_cast<std::size_t>(tubeSize), 0),
      m_Tubes(static_cast<std::size_t>(tubeCount)) {
    for (int t = 0; t < tubeCount; ++t) {
        Index(t);
    }
    Repack();
}

namespace {

// Shifts a colour up by one so that 0 can mean "no layer". The largest id, 254, becomes 255 and
// still fits a byte; a larger one would wrap to 0 and read as an empty slot.
std::uint8_t ColorSlot(int color) {
    if (color < 0 || color > SolverState::kMaxColor) {
        throw std::invalid_argument("colour id " + std::to_string(color) + " is outside 0.." +
                                    std::to_string(SolverState::kMaxColor));
    }
    return static_cast<std::uint8_t>(color + 1);
}

}  // namespace

SolverState SolverState::FromLevel(const LevelData& level, int tubeSize) {
    // Takes the larger of the two counts, so a level that lists fewer tubes than numberTube gets
    // empty ones at the end, and listed tubes beyond numberTube are kept.
    const int tubeCount = std::max(level.numberTube, static_cast<int>(level.tubes.size()));
    SolverState state(tubeCount, tubeSize);
    // The constructor's Repack may have set this flag. Left on, Slot would read `layers`, still 0
    // here, and Refresh would find the wrong tops.
    state.m_TubeFits = false;  // the bytes lead until Repack
    for (std::size_t t = 0; t < level.tubes.size(); ++t) {
        const auto& liquids = level.tubes[t].liquids;
        if (static_cast<int>(liquids.size()) > tubeSize) {
            throw std::invalid_argument("tube " + std::to_string(t) + " holds " + std::to_string(liquids.size()) +
                                        " layers, more than the tube size " + std::to_string(tubeSize));
        }
        const int ti = static_cast<int>(t);
        // Must come before Refresh replaces the summary's top, since the old top tells which
        // colour mask holds the tube's bit.
        state.Unindex(ti);
        // liquids are top first, slots bottom first.
        for (auto it = liquids.rbegin(); it != liquids.rend(); ++it) {
            state.ByteSlot(ti, state.m_Tubes[t].count++) = ColorSlot(*it);
        }
        state.Refresh(ti);
        state.Index(ti);
    }
    state.Repack();
    return state;
}

// Takes the largest capacity or content among the tubes as the common size, so no tube can
// overflow its slots. Tubes that were smaller gain room. Balls are already bottom first and are
// copied in order.
SolverState SolverState::FromTubes(const std::vector<Tube>& tubes) {
    int size = 0;
    for (const Tube& tube : tubes) {
        size = std::max({size, tube.size, tube.Count()});
    }
    SolverState state(static_cast<int>(tubes.size()), size);
    state.m_TubeFits = false;  // the bytes lead until Repack
    for (std::size_t t = 0; t < tubes.size(); ++t) {
        state.Unindex(static_cast<int>(t));
        for (int color : tubes[t].balls) {
            state.ByteSlot(static_cast<int>(t), state.m_Tubes[t].count++) = ColorSlot(color);
        }
        state.Refresh(static_cast<int>(t));
        state.Index(static_cast<int>(t));
    }
    state.Repack();
    return state;
}

std::vector<Tube> SolverState::ToTubes() const {
    std::vector<Tube> tubes;
    for (int t = 0; t < m_TubeCount; ++t) {
        Tube& tube = tubes.emplace_back(t, m_Size);
        for (int i = 0; i < Count(t); ++i) {
            tube.balls.push_back(Layer(t, i));
        }
    }
    return tubes;
}

LevelData SolverState::ToLevel() const {
    LevelData level;
    level.numberTube = m_TubeCount;
    for (int t = 0; t < m_TubeCount; ++t) {
        TubeData& tube = level.tubes.emplace_back();
        // Walks from the top layer down, because a level lists liquids top first; FromLevel
        // reverses them again.
        for (int i = Count(t) - 1; i >= 0; --i) {
            tube.liquids.push_back(Layer(t, i));
        }
    }
    return level;
}

// Recomputes the solved flag and moves m_Unsolved by the difference, so AllSolved needs no scan. A
// tube going from solved to unsolved adds 1 - 0 = 1. It must run after count and topRun are final
// for the step. The single | and & evaluate both sides and avoid branches.
void SolverState::UpdateSolved(Summary& tube) {
    const bool solved = (tube.count == 0) | ((tube.count == m_Size) & (tube.topRun == tube.count));
    m_Unsolved += (tube.solved ? 1 : 0) - (solved ? 1 : 0);
    tube.solved = solved;
}

// Removes the tube's bit from the masks. The summary's top must still be the one the tube was
// indexed under, or a stale bit stays behind in that colour's mask.
void SolverState::Unindex(int t) {
    const Summary& tube = m_Tubes[static_cast<std::size_t>(t)];
    const TubeMask clear = ~(TubeMask{1} << t);
    m_TopNonEmpty[static_cast<std::size_t>(tube.top)] &= clear;
    m_Empty &= clear;
    m_Roomy &= clear;
    m_Pure &= clear;
    m_NearlyFull &= clear;
}

// Only sets bits, so the tube's old ones must have been cleared first. An empty tube has top 0 but
// gets no colour bit; otherwise it would pass for a tube topped with colour 0.
void SolverState::Index(int t) {
    const Summary& tube = m_Tubes[static_cast<std::size_t>(t)];
    const auto is = [t](bool condition) { return TubeMask{condition} << t; };
    const bool filled = tube.count > 0;
    m_TopNonEmpty[static_cast<std::size_t>(tube.top)] |= is(filled);
    m_Empty |= is(!filled);
    m_Roomy |= is(filled && tube.count < m_Size);
    m_Pure |= is(filled && tube.topRun == tube.count);
    // With size 4 this takes counts 3 and 4; with size 1 even an empty tube qualifies.
    m_NearlyFull |= is(tube.count >= m_Size - 1);
}

// Rebuilds top and topRun from the slots below count, which must already be set. Bottom-up slots
// 2, 3, 3 give top 2 and topRun 2. Masks are left alone, so callers update them around this call.
void SolverState::Refresh(int t) {
    Summary& tube = m_Tubes[static_cast<std::size_t>(t)];
    tube.topRun = 0;
    tube.top = 0;
    if (tube.count > 0) {
        const std::uint8_t top = Slot(t, tube.count - 1);
        tube.top = top - 1;
        tube.topRun = 1;
        while (tube.topRun < tube.count && Slot(t, tube.count - 1 - tube.topRun) == top) {
            ++tube.topRun;
        }
    }
    UpdateSolved(tube);
}

bool SolverState::IsShuffle(int t) const {
    const int count = Count(t);
    if (count == 0) {
        return true;
    }
    if (count != m_Size) {
        return false;
    }
    // Counts the layers matching the bottom one wherever they lie, not just the run. With size 4,
    // colours 1, 1, 2, 2 share 2 < 3 and count as shuffled, while 1, 2, 1, 1 share 3 and do not.
    const std::uint8_t bottom = Slot(t, 0);
    int sharing = 0;
    for (int i = 0; i < count; ++i) {
        sharing += Slot(t, i) == bottom ? 1 : 0;
    }
    return sharing < m_Size - 1;
}

bool SolverState::AllShuffled() const {
    // A partly filled tube is never shuffled, which settles most positions
    // without looking at layers.
    if (m_Roomy != 0) {
        return false;
    }
    for (int t = 0; t < m_TubeCount; ++t) {
        if (!IsShuffle(t)) {
            return false;
        }
    }
    return true;
}

namespace {

// Shifting a 64-bit value by 64 is undefined in C++, so a full word is handled apart. LowBits(3)
// is 7 and LowBits(0) is 0.
std::uint64_t LowBits(int n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

}  // namespace

void SolverState::Repack() {
    // Read from the bytes: Repack runs while they hold the position.
    m_TubeFits = false;
    const std::uint8_t largest = m_Slots.empty() ? 0 : *std::max_element(m_Slots.begin(), m_Slots.end());
    // A largest slot of 5 needs 3 bits. At least 1 bit is kept for a position with no layers,
    // since the width is a divisor below.
    m_PackedBits = std::max(1, static_cast<int>(std::bit_width(largest)));
    const std::size_t bits = m_Slots.size() * static_cast<std::size_t>(m_PackedBits);
    // Rounds up to whole words: 10 tubes of 4 slots at 3 bits make 120 bits, hence 2 words.
    // Zeroing them here means slots above a tube's count need no packing.
    m_Packed.assign((bits + 63) / 64, 0);
    // 16 slots of 4 bits just fit; 17 would not, and the byte slots would go on leading.
    m_TubeFits = m_Size > 0 && m_Size * m_PackedBits <= 64;
    m_Repeat.fill(0);
    for (int k = 1; k <= m_Size && m_TubeFits; ++k) {
        // Multiplying a slot value by m_Repeat[k] copies it into the lowest k fields. At 3 bits
        // and k = 3 the pattern is 1 + 8 + 64 = 73. No field carries into the next, because a slot
        // value is always below 2 to the width.
        m_Repeat[static_cast<std::size_t>(k)] = m_Repeat[static_cast<std::size_t>(k - 1)] |
                                                std::uint64_t{1} << ((k - 1) * m_PackedBits);
    }
    for (int bit = 0; bit < 64; ++bit) {
        m_SlotOfBit[static_cast<std::size_t>(bit)] = static_cast<std::uint8_t>(bit / m_PackedBits);
    }
    m_Places.fill({});
    m_FieldsSplit = false;
    m_Kept.fill(0);
    for (int k = 1; k <= m_Size && m_TubeFits; ++k) {
        m_Kept[static_cast<std::size_t>(k)] = LowBits(k * m_PackedBits);
    }
    if (m_TubeFits) {
        const int width = m_Size * m_PackedBits;
        const std::uint64_t field = width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
        for (int t = 0; t < m_TubeCount; ++t) {
            FieldPlace& place = m_Places[static_cast<std::size_t>(t)];
            const auto at = static_cast<std::size_t>(t) * static_cast<std::size_t>(width);
            place.word = static_cast<std::uint32_t>(at / 64);
            place.shift = static_cast<std::uint8_t>(at % 64);
            place.keep = ~(field << place.shift);
            // A word term is the word times a multiplier, so the term of 1, shifted to the field,
            // gives the sum's change per unit of the field. Unsigned wraparound drops the bits
            // that run past the word.
            place.termLow = PackedStateSet::WordTerm(static_cast<int>(place.word), 1) << place.shift;
            // With 12-bit fields, tube 5 starts at bit 60: its low 4 bits end word 0 and the other
            // 8 begin word 1.
            if (place.shift + width > 64) {
                place.low = static_cast<std::uint8_t>(64 - place.shift);
                place.keepNext = ~(field >> place.low);
                place.termHigh = PackedStateSet::WordTerm(static_cast<int>(place.word) + 1, 1);
                m_FieldsSplit = true;
            }
        }
    }
    for (int t = 0; t < m_TubeCount; ++t) {
        Summary& tube = m_Tubes[static_cast<std::size_t>(t)];
        tube.layers = 0;
        for (int i = 0; i < Count(t); ++i) {
            const std::uint8_t slot = ByteSlot(t, i);
            PackSlots(t, i, 1, slot);
            if (m_TubeFits) {
                tube.layers |= std::uint64_t{slot} << (i * m_PackedBits);
            }
        }
    }
    // PackSlots has been adjusting the sum on top of a value that belonged to the previous
    // packing, so it is computed afresh from the finished words.
    m_KeySum = 0;
    for (int w = 0; w < PackedWords(); ++w) {
        m_KeySum += PackedStateSet::WordTerm(w, m_Packed[static_cast<std::size_t>(w)]);
    }
}

PackedKeyShape SolverState::KeyShape() const {
    const std::size_t bits = m_Slots.size() * static_cast<std::size_t>(m_PackedBits);
    PackedKeyShape shape;
    shape.words = PackedWords();
    // Rounds up to bytes, not words: 120 bits use 15 bytes of the 16 in two words.
    shape.bytes = static_cast<int>((bits + 7) / 8);
    return shape;
}

[[gnu::always_inline]] inline void SolverState::RefreshPacked(Summary& tube) {
    tube.topRun = 0;
    tube.top = 0;
    if (tube.count > 0) {
        const int width = m_PackedBits;
        const std::uint64_t top = (tube.layers >> ((tube.count - 1) * width)) & LowBits(width);
        tube.top = static_cast<int>(top) - 1;
        // The highest slot that differs from the top one ends the run.
        const std::uint64_t differ = tube.layers ^ (top * m_Repeat[static_cast<std::size_t>(tube.count)]);
        tube.topRun = differ == 0
                          ? tube.count
                          : tube.count - 1 - m_SlotOfBit[static_cast<std::size_t>(63 - std::countl_zero(differ))];
    }
    UpdateSolved(tube);
}

// Writes the same slot value into `count` consecutive slots of the packed key and adds each word's
// change to the hash sum. It leaves the bytes, `layers` and summaries to the caller.
void SolverState::PackSlots(int t, int from, int count, std::uint64_t value) {
    const int width = m_PackedBits;
    const std::uint64_t field = (std::uint64_t{1} << width) - 1;
    auto at = static_cast<std::size_t>(t * m_Size + from) * static_cast<std::size_t>(width);
    for (int i = 0; i < count; ++i, at += static_cast<std::size_t>(width)) {
        std::uint64_t& word = m_Packed[at / 64];
        const unsigned shift = at % 64;
        const std::uint64_t before = word;
        word = (word & ~(field << shift)) | (value << shift);
        // The difference may wrap below zero; the sum is kept modulo 2 to the 64, so it still
        // comes out right.
        m_KeySum += PackedStateSet::WordTerm(static_cast<int>(at / 64), word - before);
        // A field split over two words: its high bits start the next one.
        if (shift + static_cast<unsigned>(width) > 64) {
            std::uint64_t& next = m_Packed[at / 64 + 1];
            // A 5-bit slot starting at bit 60 leaves its low 4 bits here and its top bit in the
            // next word. The shift is below 64, so `low` is never 0.
            const unsigned low = 64 - shift;
            const std::uint64_t nextBefore = next;
            next = (next & ~(field >> low)) | (value >> low);
            m_KeySum += PackedStateSet::WordTerm(static_cast<int>(at / 64 + 1), next - nextBefore);
        }
    }
}

// Fitting moves change only `layers` and the packed words, so the bytes are rewritten here, with 0
// above each tube's count. That is why m_Slots is mutable. The returned bytes then go stale at the
// next such move.
const std::uint8_t* SolverState::KeyData() const {
    if (m_TubeFits) {
        for (int t = 0; t < m_TubeCount; ++t) {
            for (int i = 0; i < m_Size; ++i) {
                m_Slots[static_cast<std::size_t>(t) * m_Size + i] = i < Count(t) ? Slot(t, i) : 0;
            }
        }
    }
    return m_Slots.data();
}

// Compares through Slot, so it holds whichever form leads on either side. Tube order counts: the
// same tubes in another order are a different position.
bool SolverState::operator==(const SolverState& other) const {
    if (m_Size != other.m_Size || m_TubeCount != other.m_TubeCount) {
        return false;
    }
    for (int t = 0; t < m_TubeCount; ++t) {
        if (Count(t) != other.Count(t)) {
            return false;
        }
        for (int i = 0; i < Count(t); ++i) {
            if (Slot(t, i) != other.Slot(t, i)) {
                return false;
            }
        }
    }
    return true;
}

// Pours into the target, then cuts the source. The poured layers are built from `color` and k
// rather than read from the source, so `color` must be its top and k at least 1 and at most its
// topRun.
[[gnu::always_inline]] inline void SolverState::MoveFitting(int from, int to, int color, int k) {
    Summary& source = m_Tubes[static_cast<std::size_t>(from)];
    Summary& target = m_Tubes[static_cast<std::size_t>(to)];
    const TubeMask fromBit = TubeMask{1} << from;
    const TubeMask toBit = TubeMask{1} << to;
    const int width = m_PackedBits;
    // Every mask is set from values rather than by branches: which case a
    // move falls in changes from move to move and is seldom guessed right.

    // The receiver: its run grows, or restarts on an empty tube or another
    // colour; it is one colour after if it was empty or one colour of this.
    const std::uint64_t poured = (static_cast<std::uint64_t>(color + 1) * m_Repeat[static_cast<std::size_t>(k)])
                                 << (target.count * width);
    // Needs the layers both before and after, so it comes ahead of the assignment.
    m_KeySum += KeySumChange(to, target.layers, target.layers | poured);
    target.layers |= poured;
    WriteTube(m_Packed.data(), to, target.layers);
    const bool wasEmpty = target.count == 0;
    // The emptiness test matters for colour 0, which is also the top stored for an empty tube.
    const bool extends = !wasEmpty && target.top == color;
    // An empty tube has no bit under its colour 0, and one of this colour
    // gets its bit back just after.
    m_TopNonEmpty[static_cast<std::size_t>(target.top)] &= ~toBit;
    m_TopNonEmpty[static_cast<std::size_t>(color)] |= toBit;
    const TubeMask pureBefore = m_Pure & toBit;
    m_Pure = (m_Pure & ~toBit) | (wasEmpty ? toBit : 0) | (extends ? pureBefore : 0);
    m_Empty &= ~toBit;
    target.topRun = (extends ? target.topRun : 0) + k;
    target.top = color;
    target.count += k;
    m_Roomy = (m_Roomy & ~toBit) | (target.count < m_Size ? toBit : 0);
    // Only sets the bit, since pouring can only raise the count; the source's counterpart below
    // only clears it.
    m_NearlyFull |= target.count >= m_Size - 1 ? toBit : 0;
    UpdateSolved(target);

    // The source: its new top and run read from the layers left, which
    // also holds when part of the run stays.
    source.count -= k;
    m_NearlyFull &= source.count >= m_Size - 1 ? ~TubeMask{0} : ~fromBit;
    const std::uint64_t before = source.layers;
    // Clears the slots taken. They must be 0 for the next pour's OR, and so that equal positions
    // have equal keys.
    source.layers &= m_Kept[static_cast<std::size_t>(source.count)];
    m_KeySum += KeySumChange(from, before, source.layers);
    WriteTube(m_Packed.data(), from, source.layers);
    const bool filled = source.count > 0;
    // An emptied source would give a negative shift, which is undefined, so it shifts by 0 and
    // reads 0.
    const std::uint64_t top = (source.layers >> ((filled ? source.count - 1 : 0) * width)) & LowBits(width);
    // The highest slot that differs from the top one ends the run.
    const std::uint64_t differ = source.layers ^ (top * m_Repeat[static_cast<std::size_t>(source.count)]);
    // The | 1 keeps countl_zero from returning 64, which would make the index below -1. It cannot
    // alter the result when differ is nonzero, as bit 0 is in slot 0 anyway.
    const int highest = 63 - std::countl_zero(differ | 1);
    // Bottom-up slots 2, 5, 5 at 3 bits differ from 5, 5, 5 only in slot 0, so highest is 2, its
    // slot is 0 and the run is 3 - 1 - 0 = 2.
    source.topRun = differ == 0 ? source.count : source.count - 1 - m_SlotOfBit[static_cast<std::size_t>(highest)];
    // Clearing comes before setting the new top's bit: when part of the run stays, both lines
    // touch the same mask and the bit must survive.
    m_TopNonEmpty[static_cast<std::size_t>(color)] &= ~fromBit;
    source.top = filled ? static_cast<int>(top) - 1 : 0;
    m_TopNonEmpty[static_cast<std::size_t>(source.top)] |= filled ? fromBit : 0;
    m_Empty = (m_Empty & ~fromBit) | (filled ? 0 : fromBit);
    // Having just given layers away, the source has room, so it is roomy exactly when something is
    // left.
    m_Roomy = (m_Roomy & ~fromBit) | (filled ? fromBit : 0);
    m_Pure = (m_Pure & ~fromBit) | (filled && source.topRun == source.count ? fromBit : 0);
    UpdateSolved(source);
}

// Hands over to MoveFitting when tubes fit a word. Otherwise the bytes and the packed key are both
// written, and the masks are updated case by case. As there, `color` must be the source's top and
// k no more than its topRun.
void SolverState::Move(int from, int to, int color, int k) {
    if (m_TubeFits) {
        MoveFitting(from, to, color, k);
        return;
    }
    const auto slot = static_cast<std::uint8_t>(color + 1);
    Summary& source = m_Tubes[static_cast<std::size_t>(from)];
    Summary& target = m_Tubes[static_cast<std::size_t>(to)];
    const TubeMask fromBit = TubeMask{1} << from;
    const TubeMask toBit = TubeMask{1} << to;

    // The receiver: its run grows, or restarts on an empty tube or another
    // colour; it is one colour after if it was empty or one colour of this.
    if (m_TubeFits) {
        const std::uint64_t poured = (slot * m_Repeat[static_cast<std::size_t>(k)]) << (target.count * m_PackedBits);
        m_KeySum += KeySumChange(to, target.layers, target.layers | poured);
        target.layers |= poured;
        WriteTube(m_Packed.data(), to, target.layers);
    } else {
        std::fill_n(&ByteSlot(to, target.count), k, slot);
        PackSlots(to, target.count, k, slot);
    }
    // These cases read the target's old count and top, so both are updated only afterwards.
    // Pouring the same colour leaves m_Pure as it was, since the new layers do not change whether
    // the tube is one colour.
    if (target.count == 0) {
        m_Empty &= ~toBit;
        m_Pure |= toBit;
        target.topRun = k;
    } else if (target.top == color) {
        target.topRun += k;
    } else {
        m_TopNonEmpty[static_cast<std::size_t>(target.top)] &= ~toBit;
        m_Pure &= ~toBit;
        target.topRun = k;
    }
    m_TopNonEmpty[static_cast<std::size_t>(color)] |= toBit;
    target.top = color;
    target.count += k;
    m_Roomy = target.count < m_Size ? m_Roomy | toBit : m_Roomy & ~toBit;
    m_NearlyFull |= target.count >= m_Size - 1 ? toBit : 0;
    UpdateSolved(target);

    // The source: its run shrinks, and only when the whole run left is the
    // new top looked up.
    source.count -= k;
    m_NearlyFull &= source.count >= m_Size - 1 ? ~TubeMask{0} : ~fromBit;
    if (m_TubeFits) {
        const std::uint64_t before = source.layers;
        source.layers &= LowBits(source.count * m_PackedBits);
        m_KeySum += KeySumChange(from, before, source.layers);
        WriteTube(m_Packed.data(), from, source.layers);
    } else {
        std::fill_n(&ByteSlot(from, source.count), k, std::uint8_t{0});
        PackSlots(from, source.count, k, 0);
    }
    // Part of the run stays, so top, colour mask and purity still hold. The solved flag may not: a
    // full one-colour tube that gives a layer becomes unsolved.
    if (source.topRun > k) {
        source.topRun -= k;
        m_Roomy |= fromBit;
        UpdateSolved(source);
    } else {
        // Goes ahead of the refresh, which replaces the top. The new top is another colour or
        // none, so this bit must not remain.
        m_TopNonEmpty[static_cast<std::size_t>(color)] &= ~fromBit;
        if (m_TubeFits) {
            RefreshPacked(source);
        } else {
            Refresh(from);
        }
        const bool filled = source.count > 0;
        m_TopNonEmpty[static_cast<std::size_t>(source.top)] |= filled ? fromBit : 0;
        m_Empty = filled ? m_Empty & ~fromBit : m_Empty | fromBit;
        m_Roomy = filled ? m_Roomy | fromBit : m_Roomy & ~fromBit;
        m_Pure = filled && source.topRun == source.count ? m_Pure | fromBit : m_Pure & ~fromBit;
    }
}

// Copies the saved masks, sum and count back whole, so any later move has to be restored first or
// its effect on them is lost. It writes `layers` and packed words but not the bytes, and so relies
// on tubes fitting a word.
void SolverState::Restore(const MoveRecord& record) {
    // A tube's bit in the top-colour masks follows from its summary; every
    // other mask is as it was.
    Summary& source = m_Tubes[static_cast<std::size_t>(record.from)];
    Summary& target = m_Tubes[static_cast<std::size_t>(record.to)];
    const TubeMask fromBit = TubeMask{1} << record.from;
    const TubeMask toBit = TubeMask{1} << record.to;
    // The record does not hold the colour masks. Both bits are cleared under the current tops
    // before the summaries are overwritten, then set again under the restored ones.
    m_TopNonEmpty[static_cast<std::size_t>(source.top)] &= ~fromBit;
    m_TopNonEmpty[static_cast<std::size_t>(target.top)] &= ~toBit;
    source = record.source;
    target = record.target;
    m_TopNonEmpty[static_cast<std::size_t>(source.top)] |= source.count > 0 ? fromBit : 0;
    m_TopNonEmpty[static_cast<std::size_t>(target.top)] |= target.count > 0 ? toBit : 0;
    m_Empty = record.empty;
    m_Roomy = record.roomy;
    m_Pure = record.pure;
    m_NearlyFull = record.nearlyFull;
    m_KeySum = record.keySum;
    m_Unsolved = record.unsolved;
    WriteTube(m_Packed.data(), record.from, source.layers);
    WriteTube(m_Packed.data(), record.to, target.layers);
}

// The solved flags travel with the summaries, so m_Unsolved needs no change. Swapping a tube with
// itself leaves the position as it was.
void SolverState::SwapTubes(int a, int b) {
    Unindex(a);
    Unindex(b);
    KeyData();  // the bytes hold the position, whichever form leads
    for (int i = 0; i < m_Size; ++i) {
        std::swap(ByteSlot(a, i), ByteSlot(b, i));
    }
    std::swap(m_Tubes[static_cast<std::size_t>(a)], m_Tubes[static_cast<std::size_t>(b)]);
    Index(a);
    Index(b);
    // The packed words and hash sum depend on tube order and still describe the old one, so they
    // are rebuilt from the swapped bytes.
    Repack();
}

}  // namespace puzzle::Solve
