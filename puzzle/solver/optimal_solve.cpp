#include "puzzle/solver/optimal_solve.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "puzzle/solver/state_set.h"

namespace puzzle::Solve {

namespace {

constexpr std::size_t kStopCheckInterval = 4096;
constexpr auto kMaxTubes = static_cast<std::size_t>(SolverState::kMaxTubes);

// A tube held in W 64-bit words: slot i (from the bottom) in byte i of the
// little-endian whole, colour + 1, 0 past the top. Its bytes in memory are
// its slots in a key, and comparing the words orders tubes for the sorted
// keys at the cost of a compare or two.
template <int W>
struct Tube {
    std::array<std::uint64_t, W> words{};

    static Tube Load(const std::uint8_t* slots, int size) {
        Tube tube;
        std::memcpy(tube.words.data(), slots, static_cast<std::size_t>(size));
        return tube;
    }
    // Writes the tube's `size` slots. With one word, all eight bytes are
    // written: callers write tubes in order into a buffer with eight spare
    // bytes at its end, each tube overwriting the previous one's spill.
    void Store(std::uint8_t* out, int size) const {
        if constexpr (W == 1) {
            std::memcpy(out, words.data(), sizeof(std::uint64_t));
        } else {
            std::memcpy(out, words.data(), static_cast<std::size_t>(size));
        }
    }

    int Slot(int i) const { return static_cast<int>(words[static_cast<std::size_t>(i / 8)] >> (8 * (i % 8)) & 0xFF); }
    int Count() const {
        if constexpr (W == 1) {
            return static_cast<int>((std::bit_width(words[0]) + 7) / 8);
        }
        for (int j = W - 1; j >= 0; --j) {
            if (const std::uint64_t word = words[static_cast<std::size_t>(j)]) {
                return 8 * j + static_cast<int>((std::bit_width(word) + 7) / 8);
            }
        }
        return 0;
    }
    // Takes the top k slots of a tube holding `count`.
    void Take(int count, int k) {
        if constexpr (W == 1) {
            // count - k < 8: the mask keeps the slots left, below the taken ones.
            words[0] &= (std::uint64_t{1} << (8 * (count - k))) - 1;
            return;
        }
        for (int i = count - k; i < count; ++i) {
            words[static_cast<std::size_t>(i / 8)] &= ~(std::uint64_t{0xFF} << (8 * (i % 8)));
        }
    }
    // Puts k slots of `value` on a tube holding `count`.
    void Put(int count, int k, int value) {
        if constexpr (W == 1) {
            // k ones, one a byte, shifted to the first free slot (count + k <= 8).
            const std::uint64_t ones = 0x0101010101010101ull >> (8 * (8 - k));
            words[0] |= static_cast<std::uint64_t>(value) * ones << (8 * count);
            return;
        }
        for (int i = count; i < count + k; ++i) {
            words[static_cast<std::size_t>(i / 8)] |= static_cast<std::uint64_t>(value) << (8 * (i % 8));
        }
    }

    // A position's hash is the sum of its tubes' hashes, whatever their
    // order, so a pour changes it by the two tubes it changes.
    std::uint32_t Hash() const {
        std::uint64_t h = 0;
        for (const std::uint64_t word : words) {
            h = (h ^ word ^ (word >> 29)) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 32;
        }
        return static_cast<std::uint32_t>(h);
    }

    bool IsEmpty() const { return words[0] == 0; }  // the bottom slot is empty
    // `count` slots of `value`.
    static Tube Filled(int value, int count) {
        Tube tube;
        tube.Put(0, count, value);
        return tube;
    }
    bool operator==(const Tube& other) const { return words == other.words; }
    // Slot by slot from the bottom: a pour changes a tube's top slots, so
    // the tubes it changes move only past tubes that share their bottom.
    bool operator<(const Tube& other) const {
        for (std::size_t j = 0; j < W; ++j) {
            if (words[j] != other.words[j]) {
                return __builtin_bswap64(words[j]) < __builtin_bswap64(other.words[j]);
            }
        }
        return false;
    }
};

// What an expansion reads of every tube, as bytes.
struct TubeInfo {
    std::uint8_t count = 0;
    std::uint8_t top = 0;  // slot value of the top layer; 0 when empty
};

template <int W>
[[gnu::always_inline]] inline TubeInfo InfoOf(const Tube<W>& tube) {
    const int count = tube.Count();
    return {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count == 0 ? 0 : tube.Slot(count - 1))};
}

// The layers from the top of a non-empty tube that share the top colour.
template <int W>
[[gnu::always_inline]] inline int TopRunOf(const Tube<W>& tube, TubeInfo info) {
    const int count = info.count;
    if constexpr (W == 1) {
        // Slots equal to the top become zero bytes; the top one moves to
        // the word's highest byte, and the zero bytes from there down are
        // the run.
        const std::uint64_t differs = (tube.words[0] ^ (static_cast<std::uint64_t>(info.top) * 0x0101010101010101ull))
                                      << (8 * (8 - count));
        return std::min(count, std::countl_zero(differs) / 8);
    }
    int i = count - 2;
    while (i >= 0 && tube.Slot(i) == info.top) {
        --i;
    }
    return count - 1 - i;
}

template <int W>
using Tubes = std::array<Tube<W>, kMaxTubes>;

// A position's sorted key: the key of every position that differs from it
// only in tube order. `out` has eight spare bytes (see Tube::Store).
template <int W>
void StoreSorted(Tubes<W> tubes, int count, int size, std::uint8_t* out) {
    std::sort(tubes.begin(), tubes.begin() + count);
    for (int t = 0; t < count; ++t) {
        tubes[static_cast<std::size_t>(t)].Store(out + static_cast<std::size_t>(t) * static_cast<std::size_t>(size),
                                                 size);
    }
}

// Tubes whose bottom layer has each colour (slot values).
using BottomCounts = std::array<int, SolverState::kMaxColor + 2>;

// A colour whose layers fill k tubes ends as k runs, each at the bottom of a
// tube: every run of it is poured at least once but for at most k that lie
// at a tube's bottom already. So: the runs over all tubes, less, for each
// colour, the lesser of k and the tubes it lies at the bottom of. A pour
// changes the runs by at most one and adds a bottom only when it pours
// whole into an empty tube, which merges nothing, so the bound drops by at
// most one a pour: it is consistent. `needed` receives each colour's k.
// -1 when some colour's layers cannot fill whole tubes, so that no position
// is sorted.
int LowerBound(const std::uint8_t* key, int tubeCount, int tubeSize, BottomCounts& needed) {
    std::array<int, SolverState::kMaxColor + 2> layers{};
    BottomCounts bottoms{};
    int runs = 0;
    const auto size = static_cast<std::size_t>(tubeSize);
    for (int t = 0; t < tubeCount; ++t) {
        const std::uint8_t* tube = key + static_cast<std::size_t>(t) * size;
        if (size > 0 && tube[0] != 0) {
            ++bottoms[tube[0]];
        }
        for (std::size_t i = 0; i < size && tube[i] != 0; ++i) {
            ++layers[tube[i]];
            if (i == 0 || tube[i] != tube[i - 1]) {
                ++runs;
            }
        }
    }
    for (const int count : layers) {
        if (count % tubeSize != 0) {
            return -1;
        }
    }
    int kept = 0;
    for (std::size_t c = 0; c < layers.size(); ++c) {
        needed[c] = layers[c] / tubeSize;
        kept += std::min(bottoms[c], needed[c]);
    }
    return runs - kept;
}

// The search over sorted keys, for tubes of up to 8 * W layers.
template <int W>
class AStar {
public:
    AStar(const SolverState& start, const OptimalLimits& limits, const std::atomic<bool>* stop)
        : m_TubeCount(start.TubeCount()),
          m_Size(start.Size()),
          m_KeySize(static_cast<std::size_t>(start.KeySize())),
          m_Start(start.KeyData(), start.KeyData() + start.KeySize()),
          m_Limits(limits),
          m_Stop(stop),
          m_Child(m_KeySize + sizeof(std::uint64_t)),
          m_ParentKey(m_KeySize + sizeof(std::uint64_t)),
          m_TubeMask(m_Size >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * m_Size)) - 1),
          m_HLimit(m_KeySize + 1) {}

    OptimalResult Run() {
        OptimalResult result;
        if (m_Size == 0 || m_KeySize == 0) {
            result.status = OptimalStatus::Solved;
            result.par = 0;
            return result;
        }
        const int bound = LowerBound(m_Start.data(), m_TubeCount, m_Size, m_Needed);
        if (bound < 0) {
            result.status = OptimalStatus::Unsolvable;
            return result;
        }
        m_Set.Reset(static_cast<int>(m_KeySize));
        LoadTubes(m_Start.data(), m_Tubes);
        StoreSorted(m_Tubes, m_TubeCount, m_Size, m_Child.data());
        std::uint32_t hash = 0;
        for (int t = 0; t < m_TubeCount; ++t) {
            hash += m_Tubes[static_cast<std::size_t>(t)].Hash();
            for (int i = 0; i < m_Size; ++i) {
                m_ColorLimit = std::max(m_ColorLimit, m_Tubes[static_cast<std::size_t>(t)].Slot(i) + 1);
            }
        }
        const std::uint32_t root = m_Set.FindOrInsert(m_Child.data(), hash).index;
        AddNode(0, bound, kNoParent, hash);
        if (bound == 0) {
            return Finish(result, OptimalStatus::Solved, root);
        }
        Push(root);

        for (std::size_t f = static_cast<std::size_t>(bound); f < m_OpenRows.size(); ++f) {
            std::uint32_t node = 0;
            while (PopLeast(f, node)) {
                Node& entry = m_Nodes[node];
                if (entry.closed || static_cast<std::size_t>(entry.g) + entry.h != f) {
                    continue;  // a stale entry: reached again by a shorter path
                }
                entry.closed = 1;
                result.lowerBound = static_cast<int>(f);
                // Checked on the first node too, so that a stop before the start holds.
                if (++result.expanded % kStopCheckInterval == 1 && StopRequested()) {
                    return Finish(result, OptimalStatus::Stopped, kNoParent);
                }
                const Expansion outcome = Expand(node);
                if (outcome.goal != kNoParent) {
                    return Finish(result, OptimalStatus::Solved, outcome.goal);
                }
                if (outcome.full) {
                    return Finish(result, OptimalStatus::NodeLimit, kNoParent);
                }
            }
        }
        return Finish(result, OptimalStatus::Unsolvable, kNoParent);
    }

private:
    static constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();
    static constexpr int kNoTube = -1;

    struct Expansion {
        std::uint32_t goal = kNoParent;
        bool full = false;
    };

    bool StopRequested() const {
        return (m_Stop && m_Stop->load(std::memory_order_relaxed)) ||
               std::chrono::steady_clock::now() >= m_Limits.deadline;
    }

    // Tube t of a key with room past its end.
    Tube<W> TubeAt(const std::uint8_t* key, int t) const {
        const std::uint8_t* slots = key + static_cast<std::size_t>(t) * static_cast<std::size_t>(m_Size);
        if constexpr (W == 1) {
            Tube<W> tube;
            std::memcpy(tube.words.data(), slots, sizeof(std::uint64_t));
            tube.words[0] &= m_TubeMask;
            return tube;
        }
        return Tube<W>::Load(slots, m_Size);
    }

    void LoadTubes(const std::uint8_t* key, Tubes<W>& tubes) {
        std::memcpy(m_ParentKey.data(), key, m_KeySize);
        for (int t = 0; t < m_TubeCount; ++t) {
            tubes[static_cast<std::size_t>(t)] = TubeAt(m_ParentKey.data(), t);
        }
    }

    // Adds every new or shortened child of a node to the open list. The
    // node's tubes are in sorted order, so equal tubes sit side by side:
    // of several equal sources or equal targets only the first is tried
    // (the others give the same sorted key), which also leaves one empty
    // target, and a one-colour tube never moves into an empty one (the
    // sorted key stays the same). Nothing else is left out, so that a
    // position without a solution is proven to have none.
    Expansion Expand(std::uint32_t node) {
        const int count = m_TubeCount;
        const int size = m_Size;
        // The node's key moves when the set grows: read it before any insert.
        // The child's key and tubes start as the node's; each child changes
        // and restores a few tubes of them (see PlaceChild).
        std::memcpy(m_ParentKey.data(), m_Set.Key(node), m_KeySize);
        std::memcpy(m_Child.data(), m_ParentKey.data(), m_KeySize);
        const auto colors = static_cast<std::size_t>(m_ColorLimit);
        std::fill_n(m_Bottoms.begin(), colors, 0);
        std::fill_n(m_FirstWithTop.begin(), colors, kNoTube);
        // Empty tubes sort first; the first is the one empty target.
        int empties = 0;
        m_Info[0] = {};
        // Targets by top colour, each list in tube order.
        for (int t = count - 1; t >= 0; --t) {
            const auto at = static_cast<std::size_t>(t);
            const Tube<W> tube = TubeAt(m_ParentKey.data(), t);
            m_Tubes[at] = tube;
            m_ChildTubes[at] = tube;
            if (tube.IsEmpty()) {
                empties = t + 1;
                std::fill_n(m_Tubes.begin(), at, Tube<W>{});
                std::fill_n(m_ChildTubes.begin(), at, Tube<W>{});
                break;
            }
            const TubeInfo info = InfoOf(tube);
            m_Info[at] = info;
            ++m_Bottoms[static_cast<std::size_t>(tube.Slot(0))];
            if (info.count < size) {
                int& first = m_FirstWithTop[info.top];
                m_NextWithTop[at] = first;
                first = t;
            }
        }
        const int g = static_cast<int>(m_Nodes[node].g) + 1;
        const int h = m_Nodes[node].h;
        const std::uint32_t hash = m_Nodes[node].hash;
        Expansion outcome;
        for (int a = empties; a < count; ++a) {
            const auto at = static_cast<std::size_t>(a);
            if (a > empties && m_Tubes[at] == m_Tubes[at - 1]) {
                continue;
            }
            const TubeInfo from = m_Info[at];
            // Whether some pour onto an empty tube changes the sorted key.
            const bool toEmpty = empties > 0 && !(m_Tubes[at] == Tube<W>::Filled(from.top, from.count));
            for (int b = m_FirstWithTop[from.top]; b != kNoTube; b = m_NextWithTop[static_cast<std::size_t>(b)]) {
                const auto bt = static_cast<std::size_t>(b);
                if (b == a || (b > 0 && b - 1 != a && m_Tubes[bt] == m_Tubes[bt - 1])) {
                    continue;
                }
                if (Pour(node, hash, a, b, g, h, outcome)) {
                    return outcome;
                }
            }
            if (toEmpty && Pour(node, hash, a, 0, g, h, outcome)) {
                return outcome;
            }
        }
        return outcome;
    }

    // Pours from tube a onto tube b of the node and looks the child up; true
    // once the search is over (a sorted child or the node limit).
    bool Pour(std::uint32_t node, std::uint32_t hash, int a, int b, int g, int h, Expansion& outcome) {
        const auto at = static_cast<std::size_t>(a);
        const auto bt = static_cast<std::size_t>(b);
        const TubeInfo from = m_Info[at];
        const TubeInfo to = m_Info[bt];
        const int topRun = TopRunOf(m_Tubes[at], from);
        const int layers = std::min(topRun, m_Size - to.count);
        const bool whole = layers == topRun;
        const bool onEmpty = to.count == 0;
        // The poured run splits when only part of it lands in an empty
        // tube, and merges when it all lands on its colour.
        int childH = h + (onEmpty ? (whole ? 0 : 1) : (whole ? -1 : 0));
        // How the runs the colour may keep in place change (see
        // LowerBound): a bottom leaves with an emptied source, and one
        // arrives in an empty target.
        const bool emptied = layers == from.count;
        if (emptied != onEmpty) {
            const int before = m_Bottoms[from.top];
            const int after = before + (onEmpty ? 1 : -1);
            const int fills = m_Needed[from.top];
            childH += std::min(before, fills) - std::min(after, fills);
        }

        Tube<W> source = m_Tubes[at];
        Tube<W> target = m_Tubes[bt];
        source.Take(from.count, layers);
        target.Put(to.count, layers, from.top);
        const std::uint32_t childHash = hash - m_Tubes[at].Hash() - m_Tubes[bt].Hash() + source.Hash() + target.Hash();
        const Changed changed = PlaceChild(a, source, b, target);
        const StateSet::Slot slot = m_Set.FindOrInsert(m_Child.data(), childHash);
        RestoreSpan(changed.low);
        if (changed.two) {
            RestoreSpan(changed.high);
        }
        if (slot.inserted) {
            AddNode(g, childH, node, childHash);
        } else if (Node& known = m_Nodes[slot.index]; known.closed || static_cast<int>(known.g) <= g) {
            return false;
        } else {
            known.g = static_cast<std::uint32_t>(g);
            known.parent = node;
        }
        // With a consistent bound, a sorted child of a node with the least
        // f is as short as any solution can be.
        if (childH == 0) {
            outcome.goal = slot.index;
            return true;
        }
        Push(slot.index);
        outcome.full = m_Set.Size() >= m_Limits.maxNodes;
        return outcome.full;
    }

    // Tube positions [lo, hi] of the child that differ from the node's.
    struct Span {
        std::size_t lo;
        std::size_t hi;
    };
    // What a child changed: one span, or two apart (low first).
    struct Changed {
        Span low;
        Span high;
        bool two;
    };

    // Turns m_ChildTubes and m_Child, which hold the node, into the child
    // with the source and the target replaced, sorted. A source only loses
    // its top layers, so it only moves down the order; a target only gains,
    // so it only moves up. Moving the source first, then the target, sorts
    // them: the source may stop at the target only where the target sorts
    // below it anyway. Only the tubes they pass move, so only those are
    // written (and restored after the look-up).
    Changed PlaceChild(int a, const Tube<W>& source, int b, const Tube<W>& target) {
        Tubes<W>& tubes = m_ChildTubes;
        tubes[static_cast<std::size_t>(b)] = target;
        auto at = static_cast<std::size_t>(a);
        auto bt = static_cast<std::size_t>(b);
        while (at > 0 && source < tubes[at - 1]) {
            tubes[at] = tubes[at - 1];
            if (at - 1 == bt) {
                bt = at;
            }
            --at;
        }
        tubes[at] = source;
        // Where the source passed the target, the target's span starts
        // inside the source's, and the two merge below.
        const Span sourceSpan{at, static_cast<std::size_t>(a)};
        const std::size_t targetFrom = bt;
        const auto last = static_cast<std::size_t>(m_TubeCount) - 1;
        while (bt < last && tubes[bt + 1] < target) {
            tubes[bt] = tubes[bt + 1];
            ++bt;
        }
        tubes[bt] = target;
        const Span targetSpan{targetFrom, bt};
        Changed changed{};
        if (sourceSpan.hi + 1 < targetSpan.lo) {
            changed = {sourceSpan, targetSpan, true};
        } else if (targetSpan.hi + 1 < sourceSpan.lo) {
            changed = {targetSpan, sourceSpan, true};
        } else {
            changed.low = {std::min(sourceSpan.lo, targetSpan.lo), std::max(sourceSpan.hi, targetSpan.hi)};
        }
        WriteSpan(tubes, changed.low);
        if (changed.two) {
            WriteSpan(tubes, changed.high);
        }
        return changed;
    }

    // Puts a span of the child back to the node's.
    void RestoreSpan(Span span) {
        for (std::size_t t = span.lo; t <= span.hi; ++t) {
            m_ChildTubes[t] = m_Tubes[t];
            WriteTube(t, m_Tubes[t]);
        }
    }

    void WriteSpan(const Tubes<W>& tubes, Span span) {
        for (std::size_t t = span.lo; t <= span.hi; ++t) {
            WriteTube(t, tubes[t]);
        }
    }

    // Writes tube position t of the child's key, and no byte past it: with
    // one word a tube, a word is read, the tube's bytes replaced and the
    // word written back (the key has room past its end).
    void WriteTube(std::size_t t, const Tube<W>& tube) {
        std::uint8_t* out = m_Child.data() + t * static_cast<std::size_t>(m_Size);
        if constexpr (W == 1) {
            std::uint64_t word = 0;
            std::memcpy(&word, out, sizeof(word));
            word = (word & ~m_TubeMask) | tube.words[0];
            std::memcpy(out, &word, sizeof(word));
        } else {
            tube.Store(out, m_Size);
        }
    }

    void AddNode(int g, int h, std::uint32_t parent, std::uint32_t hash) {
        m_Nodes.push_back({parent, static_cast<std::uint32_t>(g), hash, static_cast<std::uint16_t>(h), 0});
    }

    void Push(std::uint32_t node) {
        const std::size_t h = m_Nodes[node].h;
        const std::size_t f = m_Nodes[node].g + h;
        if (f >= m_OpenRows.size()) {
            m_OpenRows.resize(f + 1);
            m_OpenHeads.resize((f + 1) * m_HLimit, kNoEntry);
        }
        OpenRow& row = m_OpenRows[f];
        std::uint32_t& head = m_OpenHeads[f * m_HLimit + h];
        m_OpenPool.push_back({node, head});
        head = static_cast<std::uint32_t>(m_OpenPool.size() - 1);
        row.lowest = std::min(row.lowest, h);
        row.end = std::max(row.end, h + 1);
    }

    // Takes an open node of this f, one of the least h (so the longest
    // path): the last solutions' f has many nodes, and this goes deepest.
    // Each (f, h) is a stack, so the last pushed goes first.
    bool PopLeast(std::size_t f, std::uint32_t& node) {
        OpenRow& row = m_OpenRows[f];
        const std::uint32_t* heads = m_OpenHeads.data() + f * m_HLimit;
        while (row.lowest < row.end && heads[row.lowest] == kNoEntry) {
            ++row.lowest;
        }
        if (row.lowest >= row.end) {
            return false;
        }
        const OpenEntry entry = m_OpenPool[heads[row.lowest]];
        m_OpenHeads[f * m_HLimit + row.lowest] = entry.next;
        node = entry.node;
        return true;
    }

    OptimalResult& Finish(OptimalResult& result, OptimalStatus status, std::uint32_t goal) {
        result.status = status;
        result.stored = m_Set.Size();
        if (status == OptimalStatus::Solved) {
            result.par = static_cast<int>(m_Nodes[goal].g);
            result.lowerBound = result.par;
            result.moves = Replay(goal);
        } else if (status == OptimalStatus::Unsolvable) {
            result.lowerBound = 0;
        }
        return result;
    }

    // The pours on the given tube order that lead from the start through the
    // sorted keys of the path to `goal`.
    std::vector<Move> Replay(std::uint32_t goal) {
        std::vector<std::uint32_t> path;
        for (std::uint32_t node = goal; m_Nodes[node].parent != kNoParent; node = m_Nodes[node].parent) {
            path.push_back(node);
        }
        std::reverse(path.begin(), path.end());
        std::vector<Move> moves;
        Tubes<W> current{};
        LoadTubes(m_Start.data(), current);
        std::uint32_t hash = m_Nodes[0].hash;
        for (const std::uint32_t next : path) {
            const std::uint32_t nextHash = m_Nodes[next].hash;
            std::array<TubeInfo, kMaxTubes> info{};
            std::array<std::uint32_t, kMaxTubes> hashes{};
            for (int t = 0; t < m_TubeCount; ++t) {
                info[static_cast<std::size_t>(t)] = InfoOf(current[static_cast<std::size_t>(t)]);
                hashes[static_cast<std::size_t>(t)] = current[static_cast<std::size_t>(t)].Hash();
            }
            bool found = false;
            // Every legal pour, not only the tried ones: the start's tube
            // order may hold the next key through any of them.
            for (int a = 0; a < m_TubeCount && !found; ++a) {
                const TubeInfo from = info[static_cast<std::size_t>(a)];
                if (from.count == 0) {
                    continue;
                }
                const int fromRun = TopRunOf(current[static_cast<std::size_t>(a)], from);
                for (int b = 0; b < m_TubeCount && !found; ++b) {
                    const TubeInfo to = info[static_cast<std::size_t>(b)];
                    if (b == a || to.count == m_Size || (to.count > 0 && to.top != from.top)) {
                        continue;
                    }
                    const int layers = std::min(fromRun, m_Size - to.count);
                    Tube<W> source = current[static_cast<std::size_t>(a)];
                    Tube<W> target = current[static_cast<std::size_t>(b)];
                    source.Take(from.count, layers);
                    target.Put(to.count, layers, from.top);
                    // Keys are compared only where the hashes agree.
                    if (hash - hashes[static_cast<std::size_t>(a)] - hashes[static_cast<std::size_t>(b)] +
                            source.Hash() + target.Hash() !=
                        nextHash) {
                        continue;
                    }
                    Tubes<W> child = current;
                    child[static_cast<std::size_t>(a)] = source;
                    child[static_cast<std::size_t>(b)] = target;
                    StoreSorted(child, m_TubeCount, m_Size, m_Child.data());
                    if (std::memcmp(m_Child.data(), m_Set.Key(next), m_KeySize) == 0) {
                        moves.emplace_back(a, b, false, layers);
                        current = child;
                        hash = nextHash;
                        found = true;
                    }
                }
            }
            if (!found) {
                break;  // cannot happen: every path step is one pour
            }
        }
        return moves;
    }

    int m_TubeCount;
    int m_Size;
    std::size_t m_KeySize;
    std::vector<std::uint8_t> m_Start;
    OptimalLimits m_Limits;
    const std::atomic<bool>* m_Stop;
    std::vector<std::uint8_t> m_Child;      // a child's key, with room for Tube::Store
    std::vector<std::uint8_t> m_ParentKey;  // the expanded key, with room for word loads
    std::uint64_t m_TubeMask;               // a tube's bytes in a word (one word a tube)
    // The node being expanded.
    Tubes<W> m_Tubes{};
    Tubes<W> m_ChildTubes{};  // the node's between children
    std::array<TubeInfo, kMaxTubes> m_Info{};
    std::array<int, SolverState::kMaxColor + 2> m_FirstWithTop{};
    std::array<int, kMaxTubes> m_NextWithTop{};
    BottomCounts m_Bottoms{};
    BottomCounts m_Needed{};  // tubes each colour fills
    int m_ColorLimit = 1;     // above every slot value of the position
    StateSet m_Set;
    struct Node {
        std::uint32_t parent;
        std::uint32_t g;     // path lengths may pass 65535 in a long search
        std::uint32_t hash;  // of the key, as the set has it
        std::uint16_t h;
        std::uint8_t closed;
    };
    std::vector<Node> m_Nodes;
    // Open node indices by f, then by h: a stack per (f, h), its entries
    // linked through one pool (popped entries are left in it). An entry
    // may be stale (see Run).
    static constexpr std::uint32_t kNoEntry = std::numeric_limits<std::uint32_t>::max();
    struct OpenEntry {
        std::uint32_t node;
        std::uint32_t next;  // the entry below it, or kNoEntry
    };
    struct OpenRow {
        std::size_t lowest = std::numeric_limits<std::size_t>::max();  // no h below it holds a node
        std::size_t end = 0;                                           // nor any h from here on
    };
    std::size_t m_HLimit;  // above every bound: a position has no more runs than layers
    std::vector<OpenEntry> m_OpenPool;
    std::vector<std::uint32_t> m_OpenHeads;  // the top entry of (f, h) at f * m_HLimit + h
    std::vector<OpenRow> m_OpenRows;
};

}  // namespace

OptimalResult FindOptimalSolution(const SolverState& start, const OptimalLimits& limits,
                                  const std::atomic<bool>* stop) {
    // Tubes of up to 8 layers (every level) take one word; taller ones more.
    if (start.Size() <= 8) {
        return AStar<1>(start, limits, stop).Run();
    }
    if (start.Size() <= 16) {
        return AStar<2>(start, limits, stop).Run();
    }
    static_assert(SolverState::kMaxTubeSize <= 64);
    return AStar<8>(start, limits, stop).Run();
}

OptimalSolve::~OptimalSolve() { Stop(); }

void OptimalSolve::Start(const SolverState& start, const OptimalLimits& limits) {
    Stop();
    m_StopRequested.store(false, std::memory_order_release);
    m_IsRunning.store(true, std::memory_order_release);
    m_Thread.Start([this, start, limits] {
        OptimalResult result = FindOptimalSolution(start, limits, &m_StopRequested);
        {
            std::lock_guard lock(m_ResultMutex);
            m_Result = std::move(result);
        }
        m_IsRunning.store(false, std::memory_order_release);
    });
}

void OptimalSolve::Stop() {
    m_StopRequested.store(true, std::memory_order_release);
    m_Thread.Join();
}

OptimalResult OptimalSolve::Result() const {
    std::lock_guard lock(m_ResultMutex);
    return m_Result;
}

}  // namespace puzzle::Solve
