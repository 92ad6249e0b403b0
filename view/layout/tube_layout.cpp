#include "view/layout/tube_layout.h"

namespace view {

std::vector<int> GetLineUpTube(int numTube, bool isCanShow3Row) {
    if (numTube < 1 || numTube > kMaxLayoutTubes) return {};
    if (numTube <= 5) return {numTube};
    if (isCanShow3Row && numTube >= 12) {
        switch (numTube) {
            case 12: return {4, 4, 4};
            case 13: return {5, 4, 4};
            case 14: return {5, 5, 4};
            default: return {5, 5, 5};
        }
    }
    // Two rows, the top one taking the odd tube.
    const int bottom = numTube / 2;
    return {numTube - bottom, bottom};
}

float GetTubeAnchorPosX(int countPerLine, int index) {
    const auto n = static_cast<float>(countPerLine);
    const auto j = static_cast<float>(index);
    const float gap = (kPlayFieldWidth - n * TUBE_SIZE_X) / (n + 1);
    return j * TUBE_SIZE_X + gap * (j + 1) - kPlayFieldWidth / 2 + TUBE_SIZE_X / 2;
}

engine::Vec2 GetPosByLineCount(const std::vector<int>& lineUpTube, int i, int tubeCount, bool hintLayout) {
    if (lineUpTube.size() <= 1) return {GetTubeAnchorPosX(tubeCount, i), 0};
    if (lineUpTube.size() == 2) {
        const int top = lineUpTube[0];
        if (i < top) return {GetTubeAnchorPosX(top, i), hintLayout ? 300.0f : 240.0f};
        return {GetTubeAnchorPosX(lineUpTube[1], i - top), hintLayout ? -290.0f : -440.0f};
    }
    // Between the top row's counters and the bottom bar (kThreeRowsBandTop
    // down to kRowsBandBottom) with equal gaps: a tube of three rows, scaled
    // to 0.7, reaches 168 above its centre and, with its pedestal, 189 below.
    constexpr float kRowY[] = {396, -37, -470};
    int row = 0;
    while (row < 2 && i >= lineUpTube[static_cast<std::size_t>(row)]) {
        i -= lineUpTube[static_cast<std::size_t>(row)];
        ++row;
    }
    return {GetTubeAnchorPosX(lineUpTube[static_cast<std::size_t>(row)], i), kRowY[row]};
}

}  // namespace view
