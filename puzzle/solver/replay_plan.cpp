/*
 * Flattens a list of pours into one ordered script of taps, timed waits and log lines, closed by a
 * finish step; no moves give an empty script.
 */
#include "puzzle/solver/replay_plan.h"

namespace puzzle::Solve {

namespace {

// Every wait gets this margin so the tap lands after the animation ended.
constexpr float kWaitMargin = 0.1f;

}  // namespace

std::vector<ReplayStep> BuildReplay(const std::vector<Move>& moves, const ReplayTimings& timings,
                                    const ReplayOptions& options) {
    std::vector<ReplayStep> steps;
    if (moves.empty()) {
        return steps;
    }
    using Kind = ReplayStep::Kind;
    // Zero or negative scales fall back to 1, since the waits below divide by it.
    const float scale = options.timeScale > 0 ? options.timeScale : 1;
    steps.push_back({Kind::WaitFrame, -1, 0, {}});
    int replayed = 0;
    for (const Move& move : moves) {
        steps.push_back({Kind::Log, -1, 0,
                         "Move:" + std::to_string(move.x) + "-" + std::to_string(move.y) + "-" +
                             std::to_string(move.countBallMove)});
        // For a count of 3: three tap pairs of one layer each, or one pair pouring all three.
        const int pairs = options.onePairPerLayer ? move.countBallMove : 1;
        const int layersPerPair = options.onePairPerLayer ? 1 : move.countBallMove;
        for (int pair = 0; pair < pairs; ++pair) {
            steps.push_back({Kind::TapTube, move.x, 0, {}});
            // The margin is added after the division, so a faster scale doesn't shrink it.
            steps.push_back({Kind::WaitSeconds, -1, timings.timeTubeMoveUp / scale + kWaitMargin, {}});
            steps.push_back({Kind::TapTube, move.y, 0, {}});
            // Only the outflow time grows with the layers; travel is paid once per pair.
            const float pour = timings.timeTubeMoveToDesPos +
                               timings.timeLiquidOut * static_cast<float>(layersPerPair) + timings.timeTubeReturn;
            steps.push_back({Kind::WaitSeconds, -1, pour / scale + kWaitMargin, {}});
        }
        ++replayed;
        // Counts moves, not tap pairs; Finish still follows the break.
        if (options.maxStep && replayed == *options.maxStep) {
            break;
        }
    }
    steps.push_back({Kind::Finish, -1, 0, "END RUN RESULT"});
    return steps;
}

}  // namespace puzzle::Solve
