#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "puzzle/tube_liquids.h"

namespace puzzle {

class Board;

// A position's identity: its tubes in board order, layer by layer. Two
// boards that show the same tubes in the same places have the same key.
std::string PositionKey(const std::vector<std::vector<int>>& tubesTopFirst);

// The positions a level has been in since it started.
class SeenPositions {
public:
    void Clear() { m_Keys.clear(); }
    // Adds the board's position; true when it was new.
    bool Add(const Board& board);
    bool Add(const std::vector<std::vector<int>>& tubesTopFirst) {
        return m_Keys.insert(PositionKey(tubesTopFirst)).second;
    }
    bool Contains(const std::string& key) const { return m_Keys.contains(key); }
    std::size_t Size() const { return m_Keys.size(); }

private:
    std::unordered_set<std::string> m_Keys;
};

// The pours the player can make, as the tap mode allows them.
struct PlayerPours {
    PourOptions pour;
    // Where completed tubes are sealed, a full tube of one colour is not
    // lifted again.
    bool sealCompleteTubes = false;
};

// What the stuck check found out about a position.
enum class StuckVerdict {
    WayForward,  // a pour reaches a position not seen yet, or a win
    NoPour,      // no pour is possible at all
    OnlyLoops,   // every position the pours reach has been seen, none is won
    Undecided,   // the search hit its bound or was cancelled: nothing is said
};

struct StuckSearchLimits {
    // Positions expanded before the search gives up.
    std::size_t maxPositions = 200000;
    // Set from another thread to stop the search early (it then answers
    // Undecided).
    const std::atomic<bool>* cancel = nullptr;
};

// Whether the player is stuck in the position `tubesTopFirst`: either no
// pour is possible, or the set of positions its pours reach (and theirs, and
// so on) holds no position outside `seen` and no won position. The current
// position counts as seen. The search only ever expands seen positions, so
// it never visits more positions than the level has been in; a way forward
// is reported as soon as one is found.
StuckVerdict CheckStuck(const std::vector<std::vector<int>>& tubesTopFirst, int capacity, const SeenPositions& seen,
                        const PlayerPours& pours, const StuckSearchLimits& limits = {});

}  // namespace puzzle
