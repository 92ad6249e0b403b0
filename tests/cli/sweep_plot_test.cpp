/*
 * Checks the plot as text: PlotSvg turns named series of (x, y) points into one SVG string, and
 * the tests search it for tags, labels and escaped names. Count and PolylineYs read numbers back
 * out of that string, so a drawing is judged by how often a piece occurs and by which way a line
 * runs. MovingAverage is checked apart from the drawing, on curves whose means can be worked out
 * by hand.
 */
#include "app/cli/sweep_plot.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fizzwell::cli {
namespace {

int Count(const std::string& text, const std::string& piece) {
    int found = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++found;
    }
    return found;
}

// The y coordinates of the n-th polyline's points.
std::vector<double> PolylineYs(const std::string& svg, int n) {
    std::size_t at = 0;
    // Makes n + 1 searches, each starting just past the last hit, so n = 0 stops at the first
    // polyline. The caller must ask for a polyline that exists.
    for (int i = 0; i <= n; ++i) {
        at = svg.find("<polyline", at + 1);
    }
    // The 8 skips the characters of points=" itself, which leaves start on the first coordinate.
    const std::size_t start = svg.find("points=\"", at) + 8;
    std::istringstream points(svg.substr(start, svg.find('"', start) - start));
    std::vector<double> ys;
    std::string point;
    while (points >> point) {
        // Each token is an "x,y" pair: "12,34.5" gives 34.5.
        ys.push_back(std::stod(point.substr(point.find(',') + 1)));
    }
    return ys;
}

TEST(SweepPlot, OneLineAndOneLegendEntryPerSeries) {
    const std::vector<PlotSeries> series = {
        {"table 1", {{1, 10}, {50, 20}, {100, 30}}},
        {"A & <B>", {{1, 30}, {100, 5}}},
    };
    PlotOptions options;
    options.title = "scores";
    const std::string svg = PlotSvg(series, options);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(Count(svg, "<polyline"), 2);
    EXPECT_EQ(Count(svg, ">table 1<"), 2);  // its title and the legend
    EXPECT_EQ(Count(svg, "A &amp; &lt;B&gt;"), 2);
    EXPECT_EQ(svg.find("A & <B>"), std::string::npos);
    EXPECT_NE(svg.find(">difficulty score<"), std::string::npos);
    EXPECT_NE(svg.find(">level<"), std::string::npos);

    // Higher scores sit higher on the canvas, so a rising line's y falls.
    const std::vector<double> rising = PolylineYs(svg, 0);
    ASSERT_EQ(rising.size(), 3u);
    EXPECT_GT(rising[0], rising[1]);
    EXPECT_GT(rising[1], rising[2]);
    const std::vector<double> falling = PolylineYs(svg, 1);
    ASSERT_EQ(falling.size(), 2u);
    EXPECT_LT(falling[0], falling[1]);
}

TEST(SweepPlot, LogAxisTicksArePowersOfTen) {
    PlotOptions options;
    options.logX = true;
    const std::string svg = PlotSvg({{"t", {{1, 1}, {100'000, 2}}}}, options);
    // The range 1 to 100,000 spans five powers of ten, hence six ticks. The angle brackets make
    // each match a whole label, so ">1<" is not found inside ">10<".
    for (const char* tick : {">1<", ">10<", ">100<", ">1k<", ">10k<", ">100k<"}) {
        EXPECT_NE(svg.find(tick), std::string::npos) << tick;
    }
    EXPECT_NE(svg.find("level (log scale)"), std::string::npos);
}

TEST(SweepPlot, AnEmptyPlotIsStillADocument) {
    const std::string svg = PlotSvg({{"nothing", {}}}, PlotOptions{});
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
}

TEST(SweepPlot, MovingAverageLeavesOutLevelsWithoutAScore) {
    // Levels 1..10: scores on the even levels only.
    puzzle::ScoreCurve curve(10);
    for (int level = 2; level <= 10; level += 2) {
        // Level n lives at index n - 1, so level 2 fills curve[1]; the odd levels stay without a
        // value.
        curve[static_cast<std::size_t>(level - 1)] = level;
    }
    const auto points = MovingAverage(curve, 1, 0, 10, false);
    ASSERT_EQ(points.size(), 10u);
    EXPECT_DOUBLE_EQ(points[0].second, 2);   // level 1: levels 1-2 hold only 2
    // A missing score is skipped, not taken as zero, which would give (2 + 0 + 4) / 3 = 2 here.
    EXPECT_DOUBLE_EQ(points[2].second, 3);   // level 3: (2 + 4) / 2
    EXPECT_DOUBLE_EQ(points[9].second, 10);  // level 10: levels 9-10

    // The window widens with the level on a log axis: at level 1000 with a
    // 10% half-width it averages levels 900..1100.
    puzzle::ScoreCurve ramp(2000);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<double>(i + 1);
    }
    for (const auto& [level, mean] : MovingAverage(ramp, 1, 0.1, 50, true)) {
        // Past level 1818 the window would reach beyond the last level. At 1900 only 1710..2000 is
        // left, whose mean is 1855, so those points are not compared.
        if (level + 0.1 * level <= 2000) {
            EXPECT_NEAR(mean, level, 0.5) << level;  // a straight line averages to itself
        }
    }
    EXPECT_TRUE(MovingAverage({}, 1, 0, 10, false).empty());
    EXPECT_TRUE(MovingAverage({std::nullopt, std::nullopt}, 1, 0, 10, false).empty());
}

}  // namespace
}  // namespace fizzwell::cli
