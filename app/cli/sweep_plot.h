#pragma once

#include <string>
#include <vector>

#include "puzzle/difficulty.h"

namespace fizzwell::cli {

// One line of the plot: (level number, score) points in ascending level order.
struct PlotSeries {
    std::string name;
    std::vector<std::pair<double, double>> points;
};

struct PlotOptions {
    std::string title;
    std::string xLabel = "level";
    std::string yLabel = "difficulty score";
    bool logX = false;  // level numbers on a log scale: the early ramp and the long tail both show
    int width = 960;
    int height = 540;
};

// The moving average of a score curve (index i = level i + 1) at about
// `points` level numbers spread evenly along the axis. The window around level
// L reaches max(halfWindow, relativeHalfWindow * L) levels to each side, so on
// a log axis it widens with the level number as the axis compresses. Levels
// without a score are left out of the average; a point whose window holds no
// score is left out.
std::vector<std::pair<double, double>> MovingAverage(const puzzle::ScoreCurve& curve, int halfWindow,
                                                     double relativeHalfWindow, int points, bool logX);

// The plot as a standalone SVG document: axes with ticks and labels, one
// polyline per series in its own colour, and a legend naming each series.
std::string PlotSvg(const std::vector<PlotSeries>& series, const PlotOptions& options);

}  // namespace fizzwell::cli
