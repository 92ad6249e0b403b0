#include "puzzle/solver/optimal_solve.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "puzzle/solver/state_set.h"

namespace puzzle::Solve {

namespace {

constexpr std::size_t kStopCheckInterval = 4096;

// A position as the search keeps it: `size` slots per tube, bottom first,
// colour + 1, 0 past the top (the layout of SolverState's key).
class Slots {
public:
    Slots(int tubeCount, int size) : m_TubeCount(tubeCount), m_Size(size) {}

    int TubeCount() const { return m_TubeCount; }
    int Size() const { return m_Size; }
    std::size_t KeySize() const { return static_cast<std::size_t>(m_TubeCount) * static_cast<std::size_t>(m_Size); }

    struct TubeInfo {
        int count = 0;
        int top = 0;  // slot value of the top layer; 0 when empty
        int topRun = 0;
        bool pure = true;  // one colour (or empty)
    };

    TubeInfo Info(const std::uint8_t* key, int t) const {
        const std::uint8_t* tube = key + static_cast<std::size_t>(t) * static_cast<std::size_t>(m_Size);
        TubeInfo info;
        while (info.count < m_Size && tube[info.count] != 0) {
            ++info.count;
        }
        if (info.count == 0) {
            return info;
        }
        info.top = tube[info.count - 1];
        int i = info.count - 1;
        while (i >= 0 && tube[i] == info.top) {
            --i;
        }
        info.topRun = info.count - 1 - i;
        info.pure = info.topRun == info.count;
        return info;
    }

    static void Pour(std::uint8_t* key, int size, int from, int fromCount, int to, int toCount, int k) {
        std::uint8_t* a = key + static_cast<std::size_t>(from) * static_cast<std::size_t>(size);
        std::uint8_t* b = key + static_cast<std::size_t>(to) * static_cast<std::size_t>(size);
        for (int i = 0; i < k; ++i) {
            b[toCount + i] = a[fromCount - 1 - i];
            a[fromCount - 1 - i] = 0;
        }
    }

    // Sorts the tubes of `key` into `out`: the key of every position that
    // differs only in tube order. Tubes of up to eight layers are compared
    // as words whose byte order is the slot order.
    void Canonical(const std::uint8_t* key, std::uint8_t* out) const {
        const auto size = static_cast<std::size_t>(m_Size);
        if (m_Size <= 8) {
            std::array<std::uint64_t, SolverState::kMaxTubes> words{};
            for (int t = 0; t < m_TubeCount; ++t) {
                std::uint64_t word = 0;
                const std::uint8_t* tube = key + static_cast<std::size_t>(t) * size;
                for (std::size_t i = 0; i < size; ++i) {
                    word = word << 8 | tube[i];
                }
                words[static_cast<std::size_t>(t)] = word;
            }
            std::sort(words.begin(), words.begin() + m_TubeCount);
            for (int t = 0; t < m_TubeCount; ++t) {
                std::uint8_t* tube = out + static_cast<std::size_t>(t) * size;
                std::uint64_t word = words[static_cast<std::size_t>(t)];
                for (std::size_t i = size; i-- > 0;) {
                    tube[i] = static_cast<std::uint8_t>(word);
                    word >>= 8;
                }
            }
            return;
        }
        std::array<std::uint8_t, SolverState::kMaxTubes> order{};
        for (int t = 0; t < m_TubeCount; ++t) {
            order[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(t);
        }
        std::sort(order.begin(), order.begin() + m_TubeCount, [&](std::uint8_t x, std::uint8_t y) {
            return std::memcmp(key + x * size, key + y * size, size) < 0;
        });
        for (int t = 0; t < m_TubeCount; ++t) {
            std::memcpy(out + static_cast<std::size_t>(t) * size, key + order[static_cast<std::size_t>(t)] * size,
                        size);
        }
    }

private:
    int m_TubeCount;
    int m_Size;
};

struct Pour {
    int from;
    int to;
    int layers;
    int boundChange;  // how the lower bound changes
};

// Tubes whose bottom layer has each colour (slot values).
using BottomCounts = std::array<int, SolverState::kMaxColor + 2>;

// The pours worth trying: a one-colour tube never moves into an empty one
// (the sorted key stays the same), and of several empty tubes only the first
// is tried (the others give the same sorted key). Nothing else is left out,
// so that a position without a solution is proven to have none.
template <typename Visit>
void ForEachPour(const Slots& slots, const std::uint8_t* key, std::vector<Slots::TubeInfo>& info, BottomCounts& bottoms,
                 const BottomCounts& needed, Visit&& visit) {
    const int tubes = slots.TubeCount();
    const int size = slots.Size();
    const auto bottomOf = [key, size](int t) {
        return key[static_cast<std::size_t>(t) * static_cast<std::size_t>(size)];
    };
    // Only the entries this position reads are cleared: its bottom and top colours.
    for (int t = 0; t < tubes; ++t) {
        const Slots::TubeInfo& tube = info[static_cast<std::size_t>(t)] = slots.Info(key, t);
        bottoms[bottomOf(t)] = 0;
        bottoms[static_cast<std::size_t>(tube.top)] = 0;
    }
    for (int t = 0; t < tubes; ++t) {
        if (info[static_cast<std::size_t>(t)].count > 0) {
            ++bottoms[bottomOf(t)];
        }
    }
    // How a pour changes the runs a colour may keep in place (see
    // LowerBound): `emptied` when the source's whole content leaves,
    // `onEmpty` when it lands in an empty tube.
    const auto bottomChange = [&bottoms, &needed](int color, bool emptied, bool onEmpty) {
        const int before = bottoms[static_cast<std::size_t>(color)];
        const int after = before - (emptied ? 1 : 0) + (onEmpty ? 1 : 0);
        const int fills = needed[static_cast<std::size_t>(color)];
        return std::min(before, fills) - std::min(after, fills);
    };
    for (int a = 0; a < tubes; ++a) {
        const Slots::TubeInfo& from = info[static_cast<std::size_t>(a)];
        if (from.count == 0) {
            continue;
        }
        bool triedEmpty = false;
        for (int b = 0; b < tubes; ++b) {
            const Slots::TubeInfo& to = info[static_cast<std::size_t>(b)];
            if (b == a || to.count == size) {
                continue;
            }
            const int layers = std::min(from.topRun, size - to.count);
            const bool whole = layers == from.topRun;
            const bool emptied = layers == from.count;
            if (to.count == 0) {
                if (from.pure || triedEmpty) {
                    continue;
                }
                triedEmpty = true;
                visit(Pour{a, b, layers, (whole ? 0 : 1) + bottomChange(from.top, emptied, true)}, from.count,
                      to.count);
            } else if (to.top == from.top) {
                visit(Pour{a, b, layers, (whole ? -1 : 0) + bottomChange(from.top, emptied, false)}, from.count,
                      to.count);
            }
        }
    }
}

// A colour whose layers fill k tubes ends as k runs, each at the bottom of a
// tube: every run of it is poured at least once but for at most k that lie
// at a tube's bottom already. So: the runs over all tubes, less, for each
// colour, the lesser of k and the tubes it lies at the bottom of. A pour
// changes the runs by at most one and adds a bottom only when it pours
// whole into an empty tube, which merges nothing, so the bound drops by at
// most one a pour: it is consistent. `needed` receives each colour's k.
// -1 when some colour's layers cannot fill whole tubes, so that no position
// is sorted.
int LowerBound(const Slots& slots, const std::uint8_t* key, BottomCounts& needed) {
    std::array<int, SolverState::kMaxColor + 2> layers{};
    BottomCounts bottoms{};
    int runs = 0;
    const auto size = static_cast<std::size_t>(slots.Size());
    for (int t = 0; t < slots.TubeCount(); ++t) {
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
        if (count % slots.Size() != 0) {
            return -1;
        }
    }
    int kept = 0;
    for (std::size_t c = 0; c < layers.size(); ++c) {
        needed[c] = layers[c] / slots.Size();
        kept += std::min(bottoms[c], needed[c]);
    }
    return runs - kept;
}

class AStar {
public:
    AStar(const SolverState& start, const OptimalLimits& limits, const std::atomic<bool>* stop)
        : m_Slots(start.TubeCount(), start.Size()),
          m_Start(start.KeyData(), start.KeyData() + start.KeySize()),
          m_Limits(limits),
          m_Stop(stop),
          m_Info(static_cast<std::size_t>(start.TubeCount())) {}

    OptimalResult Run() {
        OptimalResult result;
        if (m_Slots.Size() == 0 || m_Slots.KeySize() == 0) {
            result.status = OptimalStatus::Solved;
            result.par = 0;
            return result;
        }
        const int bound = LowerBound(m_Slots, m_Start.data(), m_Needed);
        if (bound < 0) {
            result.status = OptimalStatus::Unsolvable;
            return result;
        }
        m_Set.Reset(static_cast<int>(m_Slots.KeySize()));
        std::vector<std::uint8_t> key(m_Slots.KeySize());
        std::vector<std::uint8_t> child(m_Slots.KeySize());
        std::vector<std::uint8_t> canonical(m_Slots.KeySize());
        m_Slots.Canonical(m_Start.data(), key.data());
        const std::uint32_t root = Add(key.data(), 0, bound, kNoParent);
        if (bound == 0) {
            return Finish(result, OptimalStatus::Solved, root);
        }
        Push(root);

        for (std::size_t f = static_cast<std::size_t>(bound); f < m_Open.size(); ++f) {
            while (!m_Open[f].empty()) {
                const std::uint32_t node = m_Open[f].back();
                m_Open[f].pop_back();
                if (m_Closed[node] || static_cast<std::size_t>(m_G[node]) + m_H[node] != f) {
                    continue;  // a stale entry: reached again by a shorter path
                }
                m_Closed[node] = 1;
                result.lowerBound = static_cast<int>(f);
                // Checked on the first node too, so that a stop before the start holds.
                if (++result.expanded % kStopCheckInterval == 1 && m_Stop && m_Stop->load(std::memory_order_relaxed)) {
                    return Finish(result, OptimalStatus::Stopped, kNoParent);
                }
                std::memcpy(key.data(), m_Set.Key(node), key.size());
                const int g = static_cast<int>(m_G[node]) + 1;
                const int h = m_H[node];
                std::uint32_t goal = kNoParent;
                bool full = false;
                ForEachPour(m_Slots, key.data(), m_Info, m_Bottoms, m_Needed,
                            [&](const Pour& pour, int fromCount, int toCount) {
                                if (goal != kNoParent || full) {
                                    return;
                                }
                                std::memcpy(child.data(), key.data(), key.size());
                                Slots::Pour(child.data(), m_Slots.Size(), pour.from, fromCount, pour.to, toCount,
                                            pour.layers);
                                m_Slots.Canonical(child.data(), canonical.data());
                                const int childH = h + pour.boundChange;
                                const StateSet::Slot slot = m_Set.FindOrInsert(canonical.data());
                                if (slot.inserted) {
                                    m_G.push_back(static_cast<std::uint32_t>(g));
                                    m_H.push_back(static_cast<std::uint16_t>(childH));
                                    m_Parent.push_back(node);
                                    m_Closed.push_back(0);
                                } else if (m_Closed[slot.index] || static_cast<int>(m_G[slot.index]) <= g) {
                                    return;
                                } else {
                                    m_G[slot.index] = static_cast<std::uint32_t>(g);
                                    m_Parent[slot.index] = node;
                                }
                                // With a consistent bound, a sorted child of a node with
                                // the least f is as short as any solution can be.
                                if (childH == 0) {
                                    goal = slot.index;
                                    return;
                                }
                                Push(slot.index);
                                full = m_Set.Size() >= m_Limits.maxNodes;
                            });
                if (goal != kNoParent) {
                    return Finish(result, OptimalStatus::Solved, goal);
                }
                if (full) {
                    return Finish(result, OptimalStatus::NodeLimit, kNoParent);
                }
            }
        }
        return Finish(result, OptimalStatus::Unsolvable, kNoParent);
    }

private:
    static constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t Add(const std::uint8_t* key, int g, int h, std::uint32_t parent) {
        const std::uint32_t index = m_Set.FindOrInsert(key).index;
        m_G.push_back(static_cast<std::uint32_t>(g));
        m_H.push_back(static_cast<std::uint16_t>(h));
        m_Parent.push_back(parent);
        m_Closed.push_back(0);
        return index;
    }

    void Push(std::uint32_t node) {
        const auto f = static_cast<std::size_t>(m_G[node]) + m_H[node];
        if (f >= m_Open.size()) {
            m_Open.resize(f + 1);
        }
        m_Open[f].push_back(node);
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
        std::vector<std::uint8_t> current = m_Start;
        std::vector<std::uint8_t> child(current.size());
        std::vector<std::uint8_t> canonical(current.size());
        std::vector<Slots::TubeInfo> info(static_cast<std::size_t>(m_Slots.TubeCount()));
        for (const std::uint32_t next : path) {
            bool found = false;
            // Every legal pour, not only the pruned ones: the start's tube
            // order may hold the next key through any of them.
            for (int a = 0; a < m_Slots.TubeCount() && !found; ++a) {
                const Slots::TubeInfo from = m_Slots.Info(current.data(), a);
                for (int b = 0; b < m_Slots.TubeCount() && !found && from.count > 0; ++b) {
                    const Slots::TubeInfo to = m_Slots.Info(current.data(), b);
                    if (b == a || to.count == m_Slots.Size() || (to.count > 0 && to.top != from.top)) {
                        continue;
                    }
                    const int layers = std::min(from.topRun, m_Slots.Size() - to.count);
                    child = current;
                    Slots::Pour(child.data(), m_Slots.Size(), a, from.count, b, to.count, layers);
                    m_Slots.Canonical(child.data(), canonical.data());
                    if (std::memcmp(canonical.data(), m_Set.Key(next), canonical.size()) == 0) {
                        moves.emplace_back(a, b, false, layers);
                        current.swap(child);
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

    Slots m_Slots;
    std::vector<std::uint8_t> m_Start;
    OptimalLimits m_Limits;
    const std::atomic<bool>* m_Stop;
    std::vector<Slots::TubeInfo> m_Info;
    BottomCounts m_Bottoms{};
    BottomCounts m_Needed{};  // tubes each colour fills
    StateSet m_Set;
    std::vector<std::uint32_t> m_G;  // path lengths may pass 65535 in a long search
    std::vector<std::uint16_t> m_H;
    std::vector<std::uint32_t> m_Parent;
    std::vector<std::uint8_t> m_Closed;
    std::vector<std::vector<std::uint32_t>> m_Open;  // node indices by f
};

}  // namespace

OptimalResult FindOptimalSolution(const SolverState& start, const OptimalLimits& limits,
                                  const std::atomic<bool>* stop) {
    return AStar(start, limits, stop).Run();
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
