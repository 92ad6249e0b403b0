/*
 * Smooths a curve of level scores and draws series of points as the text of an SVG picture.
 * MovingAverage reduces the curve to (level, average) pairs, the form in which PlotSvg takes its
 * points. PlotSvg first derives the axis ranges from all the points, then fixes them in a Frame
 * and places grid, labels and lines through it, so they share one mapping. SVG paints in document
 * order, so the grid goes out first and the legend last.
 */
#include "app/cli/sweep_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace fizzwell::cli {

namespace {

// Told apart by most colour-blind viewers as well.
constexpr std::array<const char*, 10> kPalette = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                                  "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"};

// Works in one pass over the input, so the ampersand that begins a replacement is never escaped a
// second time.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A round tick step (1, 2 or 5 times a power of ten) giving about `count` ticks.
double NiceStep(double range, int count) {
    // The range must be above zero for log10; both calls in PlotSvg see to that. For a range of
    // 960 and 6 ticks, raw is 160 and magnitude 100; a step of 100 is too small, so the result is
    // 200.
    const double raw = range / std::max(count, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= raw) {
            return factor * magnitude;
        }
    }
    return 10 * magnitude;
}

std::string TickLabel(double value) {
    std::ostringstream text;
    if (value >= 1000 && std::fmod(value, 1000) == 0) {
        text << value / 1000 << "k";
    } else {
        text << value;
    }
    return text.str();
}

// Maps data values to canvas coordinates.
struct Frame {
    double left, top, right, bottom;
    double xMin, xMax, yMin, yMax;
    bool logX;

    // On a log axis equal ratios take equal widths: with xMin 1 and xMax 100, level 10 lands
    // halfway. The level must be above zero there, and xMax must differ from xMin in both modes,
    // as their distance is the divisor.
    double X(double level) const {
        const double t = logX ? (std::log10(level) - std::log10(xMin)) / (std::log10(xMax) - std::log10(xMin))
                              : (level - xMin) / (xMax - xMin);
        return left + t * (right - left);
    }
    // SVG's y grows downwards, so the lowest score sits at bottom and the height of the others is
    // subtracted from it.
    double Y(double score) const { return bottom - (score - yMin) / (yMax - yMin) * (bottom - top); }
};

}  // namespace

std::vector<std::pair<double, double>> MovingAverage(const puzzle::ScoreCurve& curve, int halfWindow,
                                                     double relativeHalfWindow, int points, bool logX) {
    std::vector<std::pair<double, double>> out;
    const auto size = static_cast<long long>(curve.size());
    if (size == 0 || points < 1) {
        return out;
    }
    // Prefix sums of the scores and of how many levels have one.
    std::vector<double> sums(curve.size() + 1, 0);
    std::vector<long long> counts(curve.size() + 1, 0);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        // A missing score adds nothing to either sum, so it does not pull the average towards
        // zero. Entry 0 stays 0 for windows that begin at level 1.
        sums[i + 1] = sums[i] + curve[i].value_or(0);
        counts[i + 1] = counts[i] + (curve[i] ? 1 : 0);
    }
    long long last = -1;
    for (int p = 0; p < points; ++p) {
        const double t = points == 1 ? 1 : static_cast<double>(p) / (points - 1);
        // On a log axis the positions grow by a constant factor: 1000 levels and 4 points give 1,
        // 10, 100 and 1000. A single point has t = 1 and takes the last level.
        const double position = logX ? std::pow(static_cast<double>(size), t) : 1 + t * static_cast<double>(size - 1);
        const long long level = std::clamp(std::llround(position), 1LL, size);
        // Positions never go down, so a repeat can only equal the level just before it. A linear
        // axis repeats levels too when there are more points than levels.
        if (level == last) {
            continue;  // a log axis crowds the first levels
        }
        last = level;
        const auto half = std::max<long long>(halfWindow,
                                              std::llround(relativeHalfWindow * static_cast<double>(level)));
        // The window is cut at the ends of the curve: level 3 with a half of 5 averages levels 1
        // to 8, which is sums[8] - sums[0].
        const long long from = std::max(1LL, level - half);
        const long long to = std::min(size, level + half);
        const long long count = counts[static_cast<std::size_t>(to)] - counts[static_cast<std::size_t>(from - 1)];
        if (count > 0) {
            const double sum = sums[static_cast<std::size_t>(to)] - sums[static_cast<std::size_t>(from - 1)];
            out.emplace_back(static_cast<double>(level), sum / static_cast<double>(count));
        }
    }
    return out;
}

std::string PlotSvg(const std::vector<PlotSeries>& series, const PlotOptions& options) {
    double xMax = 1;
    double yMax = 0;
    // Starts above any score, so it is still above yMax if there are no points, which is what the
    // check after the loop looks for.
    double yMin = std::numeric_limits<double>::max();
    for (const PlotSeries& line : series) {
        for (const auto& [x, y] : line.points) {
            xMax = std::max(xMax, x);
            yMax = std::max(yMax, y);
            yMin = std::min(yMin, y);
        }
    }
    if (yMin > yMax) {
        yMin = 0;  // nothing to draw: an empty frame
    }
    // The score axis starts at 0 unless every point sits far above it.
    const double yStep = NiceStep(std::max(yMax - (yMin > 0.5 * yMax ? yMin : 0), 1.0), 6);
    // Scores from 60 to 100 span 40, so the step is 10 and the axis runs from 60 to 100. Scores
    // from 40 to 100 start at 0 instead, with a step of 20.
    const double yFloor = yMin > 0.5 * yMax ? std::floor(yMin / yStep) * yStep : 0;
    // The axis is at least one step high because Frame::Y divides by its span; if every score is 0
    // it runs from 0 to 0.2.
    const double yCeil = std::max(std::ceil(yMax / yStep) * yStep, yFloor + yStep);
    const double xMin = 1;
    // Frame::X divides by its span too, so a plot of level 1 alone gets an axis up to 2.
    if (xMax <= xMin) {
        xMax = xMin + 1;
    }

    const double width = options.width;
    const double height = options.height;
    const Frame frame{70, 40, width - 20, height - 50, xMin, xMax, yFloor, yCeil, options.logX};

    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << options.width << R"(" height=")" << options.height
        << R"(" viewBox="0 0 )" << options.width << ' ' << options.height
        << R"(" font-family="sans-serif" font-size="12">)" << '\n';
    svg << R"(<rect width="100%" height="100%" fill="white"/>)" << '\n';
    svg << R"(<text x=")" << Number(width / 2) << R"(" y="22" text-anchor="middle" font-size="15">)"
        << Escaped(options.title) << "</text>\n";

    // Grid lines and tick labels.
    svg << R"(<g class="y-axis" stroke="#dddddd">)" << '\n';
    // Half a step of slack keeps the top line when repeated adding leaves y slightly above yCeil.
    for (double y = yFloor; y <= yCeil + yStep / 2; y += yStep) {
        svg << R"(<line x1=")" << Number(frame.left) << R"(" x2=")" << Number(frame.right) << R"(" y1=")"
            << Number(frame.Y(y)) << R"(" y2=")" << Number(frame.Y(y)) << R"("/>)";
        svg << R"(<text x=")" << Number(frame.left - 6) << R"(" y=")" << Number(frame.Y(y) + 4)
            << R"(" text-anchor="end" stroke="none" fill="black">)" << TickLabel(y) << "</text>\n";
    }
    svg << "</g>\n";
    std::vector<double> xTicks;
    if (options.logX) {
        for (double x = 1; x <= xMax * 1.0001; x *= 10) {
            xTicks.push_back(x);
        }
    } else {
        const double step = NiceStep(xMax - xMin, 8);
        for (double x = step; x <= xMax + step / 1000; x += step) {
            xTicks.push_back(x);
        }
    }
    svg << R"(<g class="x-axis" stroke="#dddddd">)" << '\n';
    for (const double x : xTicks) {
        svg << R"(<line x1=")" << Number(frame.X(x)) << R"(" x2=")" << Number(frame.X(x)) << R"(" y1=")"
            << Number(frame.top) << R"(" y2=")" << Number(frame.bottom) << R"("/>)";
        svg << R"(<text x=")" << Number(frame.X(x)) << R"(" y=")" << Number(frame.bottom + 16)
            << R"(" text-anchor="middle" stroke="none" fill="black">)" << TickLabel(x) << "</text>\n";
    }
    svg << "</g>\n";
    svg << R"(<rect x=")" << Number(frame.left) << R"(" y=")" << Number(frame.top) << R"(" width=")"
        << Number(frame.right - frame.left) << R"(" height=")" << Number(frame.bottom - frame.top)
        << R"(" fill="none" stroke="black"/>)" << '\n';
    svg << R"(<text x=")" << Number((frame.left + frame.right) / 2) << R"(" y=")" << Number(height - 12)
        << R"(" text-anchor="middle">)" << Escaped(options.xLabel + (options.logX ? " (log scale)" : ""))
        << "</text>\n";
    svg << "<text transform=\"translate(18 " << Number((frame.top + frame.bottom) / 2)
        << ") rotate(-90)\" text-anchor=\"middle\">" << Escaped(options.yLabel) << "</text>\n";

    // The lines, then the legend above them.
    for (std::size_t i = 0; i < series.size(); ++i) {
        // Colours repeat from the eleventh series on; the legend picks them by the same index, so
        // the two agree.
        svg << R"(<polyline class="series" fill="none" stroke-width="1.5" stroke=")" << kPalette[i % kPalette.size()]
            << R"(" points=")";
        for (const auto& [x, y] : series[i].points) {
            // A level below 1 is drawn at the left edge, as its logarithm would be negative or
            // undefined.
            svg << Number(frame.X(std::max(x, xMin))) << ',' << Number(frame.Y(y)) << ' ';
        }
        svg << R"("><title>)" << Escaped(series[i].name) << "</title></polyline>\n";
    }
    svg << R"(<g class="legend">)" << '\n';
    for (std::size_t i = 0; i < series.size(); ++i) {
        const double y = frame.top + 16 + 16 * static_cast<double>(i);
        svg << R"(<line x1=")" << Number(frame.left + 10) << R"(" x2=")" << Number(frame.left + 34) << R"(" y1=")"
            << Number(y) << R"(" y2=")" << Number(y) << R"(" stroke-width="3" stroke=")"
            << kPalette[i % kPalette.size()] << R"("/>)";
        svg << R"(<text x=")" << Number(frame.left + 40) << R"(" y=")" << Number(y + 4) << R"(">)"
            << Escaped(series[i].name) << "</text>\n";
    }
    svg << "</g>\n</svg>\n";
    return svg.str();
}

}  // namespace fizzwell::cli
