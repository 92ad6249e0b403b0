#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzle/solve_tube.h"

namespace puzzle::Solve {

// The animation timings a replay waits for, in seconds.
struct ReplayTimings {
    float timeTubeMoveUp = 0;
    float timeTubeMoveToDesPos = 0;
    float timeLiquidOut = 0;
    float timeTubeReturn = 0;
};

struct ReplayOptions {
    float timeScale = 1;
    // Stop after this many moves (the hint replays a few).
    std::optional<int> maxStep;
    // Tap a move of k layers as k tap pairs, waiting for each layer: the
    // water-ball mode moves one layer per tap pair.
    bool onePairPerLayer = false;
};

// One step of a replay, carried out in order by the game's timed routine:
// taps go through the normal tap handler, waits are game seconds, and Finish
// calls the caller's callback.
struct ReplayStep {
    enum class Kind { WaitFrame, Log, TapTube, WaitSeconds, Finish };
    Kind kind = Kind::WaitFrame;
    int tube = -1;
    float seconds = 0;
    std::string message;

    bool operator==(const ReplayStep&) const = default;
};

// The replay of a solution; empty when there is nothing to replay.
std::vector<ReplayStep> BuildReplay(const std::vector<Move>& moves, const ReplayTimings& timings,
                                    const ReplayOptions& options = {});

}  // namespace puzzle::Solve
