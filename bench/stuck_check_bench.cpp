// The stuck check as the game runs it on its worker after a pour. Its cost
// grows with the seen positions it has to expand, so the cases are a level
// played for a while (the first unseen successor ends the search), and the
// worst case: a small level every one of whose positions counts as seen, so
// only a win in reach ends the search. Counters: positions seen.
#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <set>

#include "puzzle/board.h"
#include "puzzle/stuck_check.h"

namespace {

using Tubes = std::vector<std::vector<int>>;

constexpr puzzle::PlayerPours kPourAll{{true, false}, false};

std::vector<Tubes> Pours(const Tubes& tubes, int capacity) {
    std::vector<Tubes> next;
    const puzzle::Board board(tubes, capacity);
    for (int from = 0; from < board.TubeCount(); ++from)
        for (int to = 0; to < board.TubeCount(); ++to)
            if (const auto pour = board.PourFor(from, to, kPourAll.pour)) {
                puzzle::Board after = board;
                after.Apply(*pour);
                next.push_back(after.Tubes());
            }
    return next;
}

// A dealt level after `pours` pours of a player who explores (a pour to a
// position not seen yet when there is one) and undoes out of dead ends,
// every position on the way seen.
void PlayedForAWhile(benchmark::State& state) {
    // Level 101: seven colours in nine tubes.
    std::vector<Tubes> path{
        {{3, 0, 4, 5}, {6, 1, 4, 5}, {0, 0, 2, 2}, {6, 3, 1, 4}, {2, 6, 0, 1}, {3, 3, 5, 2}, {5, 4, 1, 6}, {}, {}}};
    puzzle::SeenPositions seen;
    seen.Add(path.back());
    std::mt19937 random(7);
    for (int i = 0; i < state.range(0); ++i) {
        std::vector<Tubes> next = Pours(path.back(), 4);
        if (next.empty()) {
            if (path.size() > 1) path.pop_back();
            continue;
        }
        std::vector<Tubes> fresh;
        for (Tubes& each : next)
            if (!seen.Contains(puzzle::PositionKey(each))) fresh.push_back(each);
        const std::vector<Tubes>& from = fresh.empty() ? next : fresh;
        path.push_back(from[random() % from.size()]);
        seen.Add(path.back());
    }
    const Tubes& tubes = path.back();
    for (auto _ : state) benchmark::DoNotOptimize(puzzle::CheckStuck(tubes, 4, seen, kPourAll));
    state.counters["seen"] = static_cast<double>(seen.Size());
}
BENCHMARK(PlayedForAWhile)->Arg(50)->Arg(500)->Arg(5000);

// A solver-made level of three colours in five tubes with its whole
// closure seen.
void EverythingSeen(benchmark::State& state) {
    const Tubes start{{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {}, {}};
    std::set<Tubes> found{start};
    std::deque<Tubes> queue{start};
    while (!queue.empty()) {
        for (Tubes& next : Pours(queue.front(), 4))
            if (found.insert(next).second) queue.push_back(std::move(next));
        queue.pop_front();
    }
    puzzle::SeenPositions seen;
    for (const Tubes& tubes : found) seen.Add(tubes);
    for (auto _ : state) benchmark::DoNotOptimize(puzzle::CheckStuck(start, 4, seen, kPourAll));
    state.counters["seen"] = static_cast<double>(seen.Size());
}
BENCHMARK(EverythingSeen);

}  // namespace

BENCHMARK_MAIN();
