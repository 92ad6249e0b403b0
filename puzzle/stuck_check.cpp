/*
 * Searches breadth first from a position for a pour sequence that leads to a win or to a position
 * the level has not been in. Successors builds the positions one pour away, PositionKey turns each
 * into a string, and CheckStuck looks that string up in the seen set and in its own visited set.
 */
#include "puzzle/stuck_check.h"

#include <deque>
#include <utility>

#include "puzzle/board.h"

namespace puzzle {

namespace {

using Tubes = std::vector<std::vector<int>>;

// The positions one pour away, by the same rules the play field applies.
std::vector<Tubes> Successors(const Tubes& tubes, int capacity, const PlayerPours& pours) {
    std::vector<Tubes> next;
    const Board board(tubes, capacity);
    for (int from = 0; from < board.TubeCount(); ++from) {
        if (pours.sealCompleteTubes && !board.Tube(from).empty() && board.IsComplete(from)) continue;
        for (int to = 0; to < board.TubeCount(); ++to) {
            const std::optional<Pour> pour = board.PourFor(from, to, pours.pour);
            if (!pour) continue;
            Board after(tubes, capacity);
            if (after.Apply(*pour)) next.push_back(after.Tubes());
        }
    }
    return next;
}

bool IsWon(const Tubes& tubes, int capacity) { return Board(tubes, capacity).IsWon(); }

}  // namespace

// The separators keep different positions apart: {{1, 2}, {}} gives "1,2,||", while {{12}, {}}
// gives "12,||". An empty tube still adds its bar, so tube places count.
std::string PositionKey(const Tubes& tubesTopFirst) {
    std::string key;
    for (const auto& tube : tubesTopFirst) {
        for (const int color : tube) {
            key += std::to_string(color);
            key += ',';
        }
        key += '|';
    }
    return key;
}

bool SeenPositions::Add(const Board& board) { return Add(board.Tubes()); }

StuckVerdict CheckStuck(const Tubes& tubesTopFirst, int capacity, const SeenPositions& seen, const PlayerPours& pours,
                        const StuckSearchLimits& limits) {
    if (IsWon(tubesTopFirst, capacity)) return StuckVerdict::WayForward;
    const std::string start = PositionKey(tubesTopFirst);
    std::unordered_set<std::string> visited{start};
    std::deque<Tubes> queue{tubesTopFirst};
    std::size_t expanded = 0;
    bool anyPour = false;
    while (!queue.empty()) {
        if (expanded >= limits.maxPositions) return StuckVerdict::Undecided;
        if (limits.cancel && limits.cancel->load(std::memory_order_relaxed)) return StuckVerdict::Undecided;
        const Tubes position = std::move(queue.front());
        queue.pop_front();
        ++expanded;
        for (Tubes& next : Successors(position, capacity, pours)) {
            // Set before the start position is skipped, so pours that only lead back to the start
            // give OnlyLoops, not NoPour.
            anyPour = true;
            std::string key = PositionKey(next);
            if (key == start) continue;
            // An unseen position ends the search here, so only seen positions are ever queued.
            if (!seen.Contains(key) || IsWon(next, capacity)) return StuckVerdict::WayForward;
            // Marking on insertion queues a position once, however many pours reach it.
            if (visited.insert(std::move(key)).second) queue.push_back(std::move(next));
        }
    }
    return anyPour ? StuckVerdict::OnlyLoops : StuckVerdict::NoPour;
}

}  // namespace puzzle
