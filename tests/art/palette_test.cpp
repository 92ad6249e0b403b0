#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>

#include "art_assets.h"
#include "color_vision.h"
#include "tests/view/tube/symbol_raster.h"
#include "view/tube/color_symbol.h"

namespace {

using art::Lab;
using art::Rgb8;
using art::Vision;

// --- the colour science itself ----------------------------------------------

TEST(ColourScience, Ciede2000MatchesThePublishedTestPairs) {
    // Sharma, Wu and Dalal (2005), table 1: all 34 pairs.
    struct Pair {
        Lab a, b;
        double expected;
    };
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, -1.1848, -84.8006}, {50, 0, -82.7485}, 1.0000},
        {{50, -0.9009, -85.5211}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, -1, 2}, {50, 0, 0}, 2.3669},
        {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0009}, 7.1792},
        {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0010}, 7.1792},
        {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0011}, 7.2195},
        {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0012}, 7.2195},
        {{50, -0.0010, 2.4900}, {50, 0.0009, -2.4900}, 4.8045},
        {{50, -0.0010, 2.4900}, {50, 0.0010, -2.4900}, 4.8045},
        {{50, -0.0010, 2.4900}, {50, 0.0011, -2.4900}, 4.7461},
        {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
        {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
        {{50, 2.5, 0}, {50, 3.2972, 0}, 1.0000},
        {{50, 2.5, 0}, {50, 1.8634, 0.5757}, 1.0000},
        {{50, 2.5, 0}, {50, 3.2592, 0.3350}, 1.0000},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
        {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
        {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
        {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
        {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        SCOPED_TRACE("pair " + std::to_string(i + 1));
        EXPECT_NEAR(art::DeltaE2000(pairs[i].a, pairs[i].b), pairs[i].expected, 1e-4);
        EXPECT_NEAR(art::DeltaE2000(pairs[i].b, pairs[i].a), pairs[i].expected, 1e-4);
    }
}

TEST(ColourScience, SrgbConvertsToTheStandardLabValues) {
    struct Case {
        const char* hex;
        Lab expected;
    };
    const Case cases[] = {
        {"#FFFFFF", {100, 0, 0}},
        {"#000000", {0, 0, 0}},
        {"#808080", {53.585, 0, 0}},
        {"#FF0000", {53.241, 80.092, 67.203}},
        {"#00FF00", {87.735, -86.183, 83.179}},
        {"#0000FF", {32.297, 79.188, -107.860}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        const Lab got = art::Perceived(*art::ParseHexColor(c.hex), Vision::Normal);
        EXPECT_NEAR(got.L, c.expected.L, 0.02);
        EXPECT_NEAR(got.a, c.expected.a, 0.05);
        EXPECT_NEAR(got.b, c.expected.b, 0.05);
    }
}

TEST(ColourScience, DichromatSimulationKeepsGreysAndLosesOneDimension) {
    for (Vision v : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
        SCOPED_TRACE(art::VisionName(v));
        // Neutral colours look the same to every viewer.
        for (double g : {0.05, 0.3, 1.0}) {
            const art::Linear out = art::Simulate(v, {g, g, g});
            for (double c : out) EXPECT_NEAR(c, g, 2e-3);
        }
    }
    // Red-blind and green-blind viewers have two kinds of cone: their
    // full-severity matrices flatten the colour space onto a plane. (The
    // tritan matrix of the same model is not a strict projection.)
    for (Vision v : {Vision::Protanopia, Vision::Deuteranopia}) {
        SCOPED_TRACE(art::VisionName(v));
        const art::Matrix3& m = art::SimulationMatrix(v);
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        EXPECT_NEAR(det, 0, 1e-4);
    }
    // The textbook confusion: to a green-blind viewer a saturated red and a
    // dark olive nearly match, which normal vision separates widely.
    const Rgb8 red = *art::ParseHexColor("#E0201E"), olive = *art::ParseHexColor("#8A7A1E");
    EXPECT_GT(art::DeltaE2000(red, olive, Vision::Normal), 30);
    EXPECT_LT(art::DeltaE2000(red, olive, Vision::Deuteranopia), 5);
}

TEST(ColourScience, HexParsingAcceptsTheManifestFormatOnly) {
    EXPECT_EQ(art::ParseHexColor("#12ab34CD")->a, 0xCD);
    EXPECT_EQ(art::ParseHexColor("#12AB34")->g, 0xAB);
    EXPECT_FALSE(art::ParseHexColor("12AB34FF"));
    EXPECT_FALSE(art::ParseHexColor("#12AB3"));
    EXPECT_FALSE(art::ParseHexColor("#12AB34FG"));
}

// --- the palettes -------------------------------------------------------------

// Why these margins. A CIEDE2000 difference of 1 is the smallest one an
// observer sees between two patches side by side in good light; around 2 to
// 5 is the tolerance for "the same colour" in print and paint matching.
// Players judge whether two tubes, often far apart and seen in a dim room on
// a small screen, hold the same liquid, so neighbouring palette colours must
// read as different named colours, not as a near match:
// - 15 under normal vision (three times the loosest "same colour" tolerance);
// - 8 for each simulated dichromat. A dichromat's colour space is two-
//   dimensional, and a search over sRGB tops out near 12 for twelve colours
//   kept apart under all three deficiencies at once, so 8 leaves room for
//   retuning a colour while still failing one nudged into its neighbour.
// - Each colour differs from the dominant colour of its theme's background
//   by at least 15 for every viewer, so no liquid melts into the backdrop.
// - A liquid also needs a luminance contrast of at least 3:1 (the WCAG
//   figure for graphics) against every night theme background (near black,
//   lightness under 25), whichever palette the switches pick: both are shown
//   on the default night theme, and a hue difference alone melts away in a
//   dim room. No palette of fifteen colours reaches 3:1 on a light or a
//   mid-blue backdrop (the Day and Ocean themes) in both directions at
//   once; there the colour difference above holds.
constexpr double kNormalMargin = 15;
constexpr double kDarkContrast = 3;
constexpr double kNightLightness = 25;
constexpr double kDichromatMargin = 8;
constexpr double kBackgroundMargin = 15;
constexpr std::size_t kCheckedColours = 12;

struct PaletteCase {
    const char* key;
    const char* theme;  // the theme the palette is made for
};
constexpr PaletteCase kPalettes[] = {{"colors", "Day"}, {"colorsNightV1", "NightV1"}};

std::vector<Rgb8> Palette(const char* key) {
    const auto data = art::LoadConfig("color_data.json");
    std::vector<Rgb8> out;
    for (const auto& c : data.at(key)) out.push_back(*art::ParseHexColor(c.get<std::string>()));
    return out;
}

Rgb8 DominantBackground(const char* theme) {
    const auto themes = art::LoadConfig("theme_data.json");
    for (const auto& p : themes.at("listTheme"))
        if (p.at("name") == theme) {
            const auto pic = art::Rasterise(p.at("backgroundSimple").get<std::string>());
            if (!pic) break;
            const auto a = art::kPlayArea;
            return art::MeanColour(*pic, a.x0, a.y0, a.x1, a.y1);
        }
    ADD_FAILURE() << "no background for " << theme;
    return {};
}

struct Closest {
    double value = 1e9;
    std::size_t i = 0, j = 0;
};

Closest ClosestPair(const std::vector<Rgb8>& colours, std::size_t count, Vision v) {
    Closest c;
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count; ++j)
            if (const double d = art::DeltaE2000(colours[i], colours[j], v); d < c.value) c = {d, i, j};
    return c;
}

TEST(Palettes, ListEnoughColoursAsHexWithFullAlpha) {
    const auto data = art::LoadConfig("color_data.json");
    for (const auto& p : kPalettes) {
        SCOPED_TRACE(p.key);
        ASSERT_TRUE(data.contains(p.key));
        const auto& list = data.at(p.key);
        EXPECT_GE(list.size(), 14u);
        for (const auto& c : list) {
            const std::string s = c.get<std::string>();
            EXPECT_EQ(s.size(), 9u) << s;
            const auto parsed = art::ParseHexColor(s);
            ASSERT_TRUE(parsed) << s;
            EXPECT_EQ(parsed->a, 255) << s << ": liquids are opaque";
        }
    }
}

TEST(Palettes, FirstTwelveStayApartForEveryKindOfVision) {
    for (const auto& p : kPalettes) {
        const auto colours = Palette(p.key);
        ASSERT_GE(colours.size(), kCheckedColours);
        for (Vision v : art::kAllVisions) {
            SCOPED_TRACE(std::string(p.key) + ", " + art::VisionName(v));
            const Closest first = ClosestPair(colours, kCheckedColours, v);
            const Closest all = ClosestPair(colours, colours.size(), v);
            std::printf("%-14s %-13s closest of first %zu: %5.2f (%zu, %zu); of all %zu: %5.2f (%zu, %zu)\n", p.key,
                        art::VisionName(v), kCheckedColours, first.value, first.i, first.j, colours.size(), all.value,
                        all.i, all.j);
            const double margin = v == Vision::Normal ? kNormalMargin : kDichromatMargin;
            EXPECT_GE(first.value, margin) << "colours " << first.i << " and " << first.j;
        }
    }
}

TEST(Palettes, EveryColourStandsOutFromItsThemeBackground) {
    for (const auto& p : kPalettes) {
        const Rgb8 bg = DominantBackground(p.theme);
        const auto colours = Palette(p.key);
        for (Vision v : art::kAllVisions) {
            SCOPED_TRACE(std::string(p.key) + " on " + p.theme + ", " + art::VisionName(v));
            double least = 1e9;
            std::size_t which = 0;
            for (std::size_t i = 0; i < colours.size(); ++i)
                if (const double d = art::DeltaE2000(colours[i], bg, v); d < least) least = d, which = i;
            std::printf("%-14s %-13s against #%02X%02X%02X: closest colour %zu at %5.2f\n", p.key, art::VisionName(v),
                        bg.r, bg.g, bg.b, which, least);
            EXPECT_GE(least, kBackgroundMargin) << "colour " << which;
        }
    }
}

// Where colour alone may not be enough, the symbols on the liquids are: any
// two colours closer than this for some viewer (a player may take one for
// the other across the field), and at least the closest few pairs for each
// viewer whatever their distance, wear clearly different symbols. A colour
// id wears the symbol of the same id.
constexpr double kLookAlike = 20;
constexpr std::size_t kClosestPairs = 6;

TEST(Palettes, ColoursThatLookAlikeToAnyViewerWearClearlyDifferentSymbols) {
    for (const auto& p : kPalettes) {
        const auto colours = Palette(p.key);
        for (Vision v : art::kAllVisions) {
            SCOPED_TRACE(std::string(p.key) + ", " + art::VisionName(v));
            std::vector<Closest> pairs;
            for (std::size_t i = 0; i < colours.size(); ++i)
                for (std::size_t j = i + 1; j < colours.size(); ++j)
                    pairs.push_back({art::DeltaE2000(colours[i], colours[j], v), i, j});
            std::sort(pairs.begin(), pairs.end(), [](const Closest& a, const Closest& b) { return a.value < b.value; });
            std::size_t checked = 0;
            for (const Closest& pair : pairs) {
                if (checked >= kClosestPairs && pair.value >= kLookAlike) break;
                ++checked;
                const auto a = view::SymbolShapeFor(static_cast<int>(pair.i));
                const auto b = view::SymbolShapeFor(static_cast<int>(pair.j));
                const double likeness = fizzwell::testing::SymbolLikeness(a, b);
                std::printf("%-14s %-13s colours %2zu and %2zu at %5.2f: %-9s and %-9s (likeness %.2f)\n", p.key,
                            art::VisionName(v), pair.i, pair.j, pair.value, view::SymbolShapeName(a),
                            view::SymbolShapeName(b), likeness);
                EXPECT_NE(a, b) << "colours " << pair.i << " and " << pair.j << " share a symbol";
                EXPECT_LT(likeness, fizzwell::testing::kDistinctSymbolLikeness)
                    << "colours " << pair.i << " and " << pair.j << ": " << view::SymbolShapeName(a) << " and "
                    << view::SymbolShapeName(b) << " look alike";
            }
            EXPECT_GE(checked, kClosestPairs);
        }
    }
}

// WCAG relative luminance and contrast ratio.
double RelativeLuminance(Rgb8 c) {
    const art::Linear l = art::ToLinear(c);
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}
double ContrastRatio(Rgb8 a, Rgb8 b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Palettes, EveryColourHasLuminanceContrastOnEveryDarkThemeBackground) {
    const auto themes = art::LoadConfig("theme_data.json");
    int darkThemes = 0;
    for (const auto& theme : themes.at("listTheme")) {
        const std::string name = theme.at("name").get<std::string>();
        const Rgb8 bg = DominantBackground(name.c_str());
        if (art::Perceived(bg, Vision::Normal).L >= kNightLightness) continue;
        ++darkThemes;
        for (const auto& p : kPalettes) {
            SCOPED_TRACE(std::string(p.key) + " on " + name);
            const auto colours = Palette(p.key);
            for (std::size_t i = 0; i < colours.size(); ++i)
                EXPECT_GE(ContrastRatio(colours[i], bg), kDarkContrast)
                    << "colour " << i << " against #" << std::hex << int(bg.r) << int(bg.g) << int(bg.b);
        }
    }
    EXPECT_GE(darkThemes, 2) << "the default theme and at least one more are night themes";
}

TEST(Palettes, DayAndNightBackgroundsAreLightAndDarkAsTheirPalettesExpect) {
    // The day palette keeps its light colours few because it is drawn on a
    // light backdrop, the night one its dark colours; a swapped background
    // would undo that.
    EXPECT_GT(art::Perceived(DominantBackground("Day"), Vision::Normal).L, 80);
    EXPECT_LT(art::Perceived(DominantBackground("NightV1"), Vision::Normal).L, 25);
}

}  // namespace
