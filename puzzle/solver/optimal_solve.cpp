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

struct TubeInfo {
    int count = 0;
    int top = 0;  // slot value of the top layer; 0 when empty
    int topRun = 0;
    bool pure = true;  // one colour (or empty)
};

template <int W>
[[gnu::always_inline]] inline TubeInfo InfoOf(const Tube<W>& tube) {
    TubeInfo info;
    info.count = tube.Count();
    if (info.count == 0) {
        return info;
    }
    info.top = tube.Slot(info.count - 1);
    if constexpr (W == 1) {
        // Slots equal to the top become zero bytes; the top one moves to
        // the word's highest byte, and the zero bytes from there down are
        // the run.
        const std::uint64_t word = tube.words[0];
        const std::uint64_t differs = (word ^ (static_cast<std::uint64_t>(info.top) * 0x0101010101010101ull))
                                      << (8 * (8 - info.count));
        info.topRun = std::min(info.count, std::countl_zero(differs) / 8);
        info.pure = info.topRun == info.count;
        return info;
    }
    int i = info.count - 2;
    while (i >= 0 && tube.Slot(i) == info.top) {
        --i;
    }
    info.topRun = info.count - 1 - i;
    info.pure = info.topRun == info.count;
    return info;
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
          m_Parent8(m_KeySize + sizeof(std::uint64_t)) {}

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
        const std::uint32_t root = m_Set.FindOrInsert(m_Child.data()).index;
        AddNode(0, bound, kNoParent);
        if (bound == 0) {
            return Finish(result, OptimalStatus::Solved, root);
        }
        Push(root);

        for (std::size_t f = static_cast<std::size_t>(bound); f < m_Open.size(); ++f) {
            std::uint32_t node = 0;
            while (PopLeast(f, node)) {
                if (m_Closed[node] || static_cast<std::size_t>(m_G[node]) + m_H[node] != f) {
                    continue;  // a stale entry: reached again by a shorter path
                }
                m_Closed[node] = 1;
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

    void LoadTubes(const std::uint8_t* key, Tubes<W>& tubes) {
        const auto size = static_cast<std::size_t>(m_Size);
        if constexpr (W == 1) {
            // Whole words from a copy with room past its end, masked to a tube.
            std::memcpy(m_Parent8.data(), key, m_KeySize);
            const std::uint64_t mask = size == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * size)) - 1;
            for (int t = 0; t < m_TubeCount; ++t) {
                std::uint64_t word = 0;
                std::memcpy(&word, m_Parent8.data() + static_cast<std::size_t>(t) * size, sizeof(word));
                tubes[static_cast<std::size_t>(t)].words[0] = word & mask;
            }
        } else {
            for (int t = 0; t < m_TubeCount; ++t) {
                tubes[static_cast<std::size_t>(t)] = Tube<W>::Load(key + static_cast<std::size_t>(t) * size, m_Size);
            }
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
        LoadTubes(m_Set.Key(node), m_Tubes);
        int firstEmpty = kNoTube;
        for (int t = count - 1; t >= 0; --t) {
            const auto at = static_cast<std::size_t>(t);
            const TubeInfo& tube = m_Info[at] = InfoOf(m_Tubes[at]);
            // Only the entries this position reads are cleared: its bottom and top colours.
            m_Bottoms[static_cast<std::size_t>(m_Tubes[at].Slot(0))] = 0;
            m_Bottoms[static_cast<std::size_t>(tube.top)] = 0;
            m_FirstWithTop[static_cast<std::size_t>(tube.top)] = kNoTube;
            if (tube.count == 0) {
                firstEmpty = t;
            }
        }
        // Targets by top colour, each list in tube order.
        for (int t = count - 1; t >= 0; --t) {
            const auto at = static_cast<std::size_t>(t);
            const TubeInfo& tube = m_Info[at];
            if (tube.count > 0) {
                ++m_Bottoms[static_cast<std::size_t>(m_Tubes[at].Slot(0))];
                if (tube.count < size) {
                    int& first = m_FirstWithTop[static_cast<std::size_t>(tube.top)];
                    m_NextWithTop[at] = first;
                    first = t;
                }
            }
        }
        // How a pour changes the runs a colour may keep in place (see
        // LowerBound): `emptied` when the source's whole content leaves,
        // `onEmpty` when it lands in an empty tube.
        const auto bottomChange = [this](int color, bool emptied, bool onEmpty) {
            const int before = m_Bottoms[static_cast<std::size_t>(color)];
            const int after = before - (emptied ? 1 : 0) + (onEmpty ? 1 : 0);
            const int fills = m_Needed[static_cast<std::size_t>(color)];
            return std::min(before, fills) - std::min(after, fills);
        };
        const int g = static_cast<int>(m_G[node]) + 1;
        const int h = m_H[node];
        Expansion outcome;
        for (int a = 0; a < count; ++a) {
            const auto at = static_cast<std::size_t>(a);
            const TubeInfo& from = m_Info[at];
            if (from.count == 0 || (a > 0 && m_Tubes[at] == m_Tubes[at - 1])) {
                continue;
            }
            const auto pourOnto = [&](int b) {
                const TubeInfo& to = m_Info[static_cast<std::size_t>(b)];
                const int layers = std::min(from.topRun, size - to.count);
                const bool whole = layers == from.topRun;
                const bool emptied = layers == from.count;
                const int change = to.count == 0 ? (whole ? 0 : 1) + bottomChange(from.top, emptied, true)
                                                 : (whole ? -1 : 0) + bottomChange(from.top, emptied, false);
                return Visit(node, a, b, layers, g, h + change, outcome);
            };
            for (int b = m_FirstWithTop[static_cast<std::size_t>(from.top)]; b != kNoTube;
                 b = m_NextWithTop[static_cast<std::size_t>(b)]) {
                const auto bt = static_cast<std::size_t>(b);
                if (b == a || (b > 0 && b - 1 != a && m_Tubes[bt] == m_Tubes[bt - 1])) {
                    continue;
                }
                if (pourOnto(b)) {
                    return outcome;
                }
            }
            if (firstEmpty != kNoTube && !from.pure && pourOnto(firstEmpty)) {
                return outcome;
            }
        }
        return outcome;
    }

    // Looks up the child of pouring `layers` from tube a onto tube b; true
    // once the search is over (a sorted child or the node limit).
    bool Visit(std::uint32_t node, int a, int b, int layers, int g, int childH, Expansion& outcome) {
        const auto at = static_cast<std::size_t>(a);
        const auto bt = static_cast<std::size_t>(b);
        Tube<W> source = m_Tubes[at];
        Tube<W> target = m_Tubes[bt];
        source.Take(m_Info[at].count, layers);
        target.Put(m_Info[bt].count, layers, m_Info[at].top);
        StoreChild(a, source, b, target);
        const StateSet::Slot slot = m_Set.FindOrInsert(m_Child.data());
        if (slot.inserted) {
            AddNode(g, childH, node);
        } else if (m_Closed[slot.index] || static_cast<int>(m_G[slot.index]) <= g) {
            return false;
        } else {
            m_G[slot.index] = static_cast<std::uint32_t>(g);
            m_Parent[slot.index] = node;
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

    // The child's sorted key: the node's tubes (in order) with the source
    // and the target replaced. A source only loses its top layers, so it
    // only moves down the order; a target only gains, so it only moves up.
    // Moving the source first, then the target, sorts them: the source may
    // stop at the target only where the target sorts below it anyway.
    void StoreChild(int a, const Tube<W>& source, int b, const Tube<W>& target) {
        Tubes<W>& tubes = m_ChildTubes;
        std::copy(m_Tubes.begin(), m_Tubes.begin() + m_TubeCount, tubes.begin());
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
        const auto last = static_cast<std::size_t>(m_TubeCount) - 1;
        while (bt < last && tubes[bt + 1] < target) {
            tubes[bt] = tubes[bt + 1];
            ++bt;
        }
        tubes[bt] = target;
        const auto size = static_cast<std::size_t>(m_Size);
        for (std::size_t t = 0; t <= last; ++t) {
            tubes[t].Store(m_Child.data() + t * size, m_Size);
        }
    }

    void AddNode(int g, int h, std::uint32_t parent) {
        m_G.push_back(static_cast<std::uint32_t>(g));
        m_H.push_back(static_cast<std::uint16_t>(h));
        m_Parent.push_back(parent);
        m_Closed.push_back(0);
    }

    void Push(std::uint32_t node) {
        const std::size_t h = m_H[node];
        const std::size_t f = m_G[node] + h;
        if (f >= m_Open.size()) {
            m_Open.resize(f + 1);
        }
        OpenBucket& bucket = m_Open[f];
        if (h >= bucket.byH.size()) {
            bucket.byH.resize(h + 1);
        }
        bucket.byH[h].push_back(node);
        bucket.lowest = std::min(bucket.lowest, h);
    }

    // Takes an open node of this f, one of the least h (so the longest
    // path): the last solutions' f has many nodes, and this goes deepest.
    bool PopLeast(std::size_t f, std::uint32_t& node) {
        OpenBucket& bucket = m_Open[f];
        while (bucket.lowest < bucket.byH.size() && bucket.byH[bucket.lowest].empty()) {
            ++bucket.lowest;
        }
        if (bucket.lowest == bucket.byH.size()) {
            return false;
        }
        std::vector<std::uint32_t>& nodes = bucket.byH[bucket.lowest];
        node = nodes.back();
        nodes.pop_back();
        return true;
    }

    OptimalResult& Finish(OptimalResult& result, OptimalStatus status, std::uint32_t goal) {
        result.status = status;
        result.stored = m_Set.Size();
        if (status == OptimalStatus::Solved) {
            result.par = static_cast<int>(m_G[goal]);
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
        for (std::uint32_t node = goal; m_Parent[node] != kNoParent; node = m_Parent[node]) {
            path.push_back(node);
        }
        std::reverse(path.begin(), path.end());
        std::vector<Move> moves;
        Tubes<W> current{};
        LoadTubes(m_Start.data(), current);
        for (const std::uint32_t next : path) {
            bool found = false;
            // Every legal pour, not only the tried ones: the start's tube
            // order may hold the next key through any of them.
            for (int a = 0; a < m_TubeCount && !found; ++a) {
                const TubeInfo from = InfoOf(current[static_cast<std::size_t>(a)]);
                for (int b = 0; b < m_TubeCount && !found && from.count > 0; ++b) {
                    const TubeInfo to = InfoOf(current[static_cast<std::size_t>(b)]);
                    if (b == a || to.count == m_Size || (to.count > 0 && to.top != from.top)) {
                        continue;
                    }
                    const int layers = std::min(from.topRun, m_Size - to.count);
                    Tubes<W> child = current;
                    child[static_cast<std::size_t>(a)].Take(from.count, layers);
                    child[static_cast<std::size_t>(b)].Put(to.count, layers, from.top);
                    StoreSorted(child, m_TubeCount, m_Size, m_Child.data());
                    if (std::memcmp(m_Child.data(), m_Set.Key(next), m_KeySize) == 0) {
                        moves.emplace_back(a, b, false, layers);
                        current = child;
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
    std::vector<std::uint8_t> m_Child;    // a child's key, with room for Tube::Store
    std::vector<std::uint8_t> m_Parent8;  // the expanded key, with room for word loads
    // The node being expanded.
    Tubes<W> m_Tubes{};
    Tubes<W> m_ChildTubes{};
    std::array<TubeInfo, kMaxTubes> m_Info{};
    std::array<int, SolverState::kMaxColor + 2> m_FirstWithTop{};
    std::array<int, kMaxTubes> m_NextWithTop{};
    BottomCounts m_Bottoms{};
    BottomCounts m_Needed{};  // tubes each colour fills
    StateSet m_Set;
    std::vector<std::uint32_t> m_G;  // path lengths may pass 65535 in a long search
    std::vector<std::uint16_t> m_H;
    std::vector<std::uint32_t> m_Parent;
    std::vector<std::uint8_t> m_Closed;
    // Open node indices by f, then by h; an entry may be stale (see Run).
    struct OpenBucket {
        std::vector<std::vector<std::uint32_t>> byH;
        std::size_t lowest = 0;  // no h below it holds a node
    };
    std::vector<OpenBucket> m_Open;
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
