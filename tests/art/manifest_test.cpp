/*
 * Checks that the art manifests and the drawings they name agree with each other. The tests read
 * game_resources.json and the theme file it points to, rasterise the sprites and compare their
 * pixels with the numbers in the JSON. Skin geometry is measured from the centre of the tube
 * sprite with y growing downwards, so half the picture's size is added or subtracted when moving
 * between points and pixel rows or columns. Both JSON documents are loaded on first use and then
 * shared by the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "art_assets.h"

namespace {

using nlohmann::json;

struct Point {
    double x = 0, y = 0;
};

// Keeps the order of the JSON points, on which the turning direction depends. A point with fewer
// than two numbers makes at throw instead of yielding a zero.
std::vector<Point> Polygon(const json& j) {
    std::vector<Point> out;
    for (const auto& p : j) out.push_back({p.at(0).get<double>(), p.at(1).get<double>()});
    return out;
}

// Positive when o, a, b turn clockwise on screen: (0,0), (1,0), (1,1) goes right, then down, and
// gives 1. Zero means the three lie on one line.
double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the edge of a polygon that runs clockwise on screen (y down).
bool Inside(const std::vector<Point>& poly, Point p) {
    // The point must not lie to the left of any edge, which describes the inside only for a convex
    // shape. An empty polygon accepts every point.
    for (std::size_t i = 0; i < poly.size(); ++i)
        if (Cross(poly[i], poly[(i + 1) % poly.size()], p) < 0) return false;
    return true;
}

// The top of the shape on screen, since y grows downwards; for a tube this is its mouth.
double MinY(const std::vector<Point>& poly) {
    double y = 1e9;
    for (const auto& p : poly) y = std::min(y, p.y);
    return y;
}
double MaxY(const std::vector<Point>& poly) {
    double y = -1e9;
    for (const auto& p : poly) y = std::max(y, p.y);
    return y;
}
// Width of a convex polygon at height y.
double WidthAt(const std::vector<Point>& poly, double y) {
    // The bounds start crossed, so a height that no edge reaches gives a width of 0.
    double lo = 1e9, hi = -1e9;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point a = poly[i], b = poly[(i + 1) % poly.size()];
        // A positive product means both ends lie on the same side of y. Level edges would divide
        // by zero below; their end points still count through the neighbouring edges.
        if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
        // Linear interpolation along the edge: from (50, 0) to (40, 100), a height of 25 gives x =
        // 47.5.
        const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    return hi > lo ? hi - lo : 0;
}

// The local static is loaded by the first call and lives to the end of the run, so references into
// it stay valid.
const json& Resources() {
    static const json j = art::LoadConfig("game_resources.json");
    return j;
}
const json& Themes() {
    // The path comes from the resource manifest, so the first call here loads that one too.
    static const json j = art::LoadConfig(Resources().at("themeData").get<std::string>());
    return j;
}

// Every tube skin with the list it came from.
std::vector<std::pair<std::string, json>> AllSkins() {
    // Each skin is copied next to a label such as listTubeShop[2], which the tests put in their
    // trace to point at the failing entry.
    std::vector<std::pair<std::string, json>> out;
    for (const char* list : {"listTube", "listTubeShop", "newDefaultTube", "newDefaultTubeV2", "listTubeV3"}) {
        const auto& skins = Resources().at(list);
        for (std::size_t i = 0; i < skins.size(); ++i)
            out.emplace_back(std::string(list) + "[" + std::to_string(i) + "]", skins[i]);
    }
    return out;
}

// The first and last rows of a picture with a clearly visible pixel.
std::pair<int, int> OpaqueRows(const art::Picture& p) {
    // Both stay -1 when no pixel is more than half opaque.
    int first = -1, last = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.Alpha(x, y) > 0.5) {
                // The first row is set once, while the last is overwritten by each later row with
                // a hit. The break leaves only the scan of the current row.
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

// --- lists and fields ---------------------------------------------------------

TEST(Manifests, HoldEveryListWithEnoughEntries) {
    struct Need {
        const char* key;
        std::size_t least;
    };
    const Need needs[] = {{"listTube", 4},         {"listTubeShop", 6}, {"newDefaultTube", 2},
                          {"newDefaultTubeV2", 2}, {"listTubeV3", 1},   {"listTubeComplete", 1},
                          {"listBallSprite", 3},   {"listPedestal", 1}, {"listConfettiSprite", 3}};
    for (const auto& n : needs) {
        SCOPED_TRACE(n.key);
        // Presence is asserted first because at throws on a missing key.
        ASSERT_TRUE(Resources().contains(n.key));
        EXPECT_GE(Resources().at(n.key).size(), n.least);
    }
    const auto& r = Resources();
    // One seal and one pedestal for each skin of the default list.
    EXPECT_GE(r.at("listTubeComplete").size(), r.at("listTube").size());
    // SealsAndPedestalsMeetTheirTube reads seals and pedestals with the tube's index, so neither
    // list may be shorter than the tube list.
    EXPECT_EQ(r.at("listPedestal").size(), r.at("listTube").size());
    for (const auto& set : r.at("listBallSprite")) EXPECT_GE(set.size(), 2u) << "a ball skin is a set of sprites";
    for (const char* key : {"ballWhiteSprite", "vornDefaultBG", "tutHandSprite", "waterStreamSprite",
                            "waterStreamFadeSprite", "splashSprite", "dropletSprite"})
        EXPECT_TRUE(r.at(key).is_string()) << key;
    EXPECT_EQ(r.at("themeData"), "theme_data.json");
}

TEST(Manifests, EverySkinCarriesItsGeometry) {
    for (const auto& [where, skin] : AllSkins()) {
        SCOPED_TRACE(where);
        for (const char* key : {"tube", "tubeMask", "tubeGlow"}) EXPECT_TRUE(skin.at(key).is_string()) << key;
        for (const char* key : {"variabilityY", "sizeY", "liquidBottomY"}) EXPECT_TRUE(skin.at(key).is_number()) << key;
        // The pedestal fields are not demanded here, since only the skins in listTube are paired
        // with a pedestal.
        for (const char* key : {"size", "glowSize", "lipPoint", "sealPoint", "sealSize"})
            EXPECT_EQ(skin.at(key).size(), 2u) << key;
        EXPECT_GE(skin.at("innerShape").size(), 3u);
    }
}

// --- sprites ------------------------------------------------------------------

TEST(Sprites, EveryNamedSpriteExistsRasterisesAndKeepsToWhatTheRasteriserReads) {
    std::vector<std::pair<std::string, std::string>> sprites;
    art::CollectSprites(Resources(), "", sprites);
    art::CollectSprites(Themes(), "", sprites);
    // Guards against a pass in which the collector found little or nothing to check.
    ASSERT_GT(sprites.size(), 50u);
    // Constructs the game's SVG rasteriser ignores or gets wrong.
    const char* unsupported[] = {"<filter", "<mask", "<clipPath", "<text",   "<style",        "class=",
                                 "<image",  "<use",  "<pattern",  "<symbol", "<foreignObject"};
    std::set<std::string> seen;
    for (const auto& [where, path] : sprites) {
        // A sprite shared by several entries is checked once, under the first place that names it.
        if (!seen.insert(path).second) continue;
        SCOPED_TRACE(where + " = " + path);
        const auto full = art::AssetsDir() / path;
        ASSERT_TRUE(std::filesystem::exists(full));
        const std::string text = art::ReadText(full);
        // This is a plain substring search, so it also matches inside XML comments and longer
        // tags: <text catches <textPath as well.
        for (const char* bad : unsupported) EXPECT_EQ(text.find(bad), std::string::npos) << bad;
        EXPECT_LT(text.size(), 64u * 1024) << "keep drawings small";
        const auto pic = art::Rasterise(path);
        ASSERT_TRUE(pic) << IMG_GetError();
        EXPECT_GT(pic->width, 0);
        EXPECT_GT(pic->height, 0);
        double alpha = 0;
        // Pixels are four bytes with alpha last, hence the start at 3 and the step of 4. A sprite
        // that is transparent throughout sums to 0.
        for (std::size_t i = 3; i < pic->rgba.size(); i += 4) alpha += pic->rgba[i];
        EXPECT_GT(alpha, 0) << "draws nothing";
    }
}

// --- tube skins -----------------------------------------------------------------

TEST(TubeSkins, InnerShapeIsConvexClockwiseAndInsideTheSprite) {
    for (const auto& [where, skin] : AllSkins()) {
        SCOPED_TRACE(where);
        const auto poly = Polygon(skin.at("innerShape"));
        const double w = skin.at("size").at(0).get<double>(), h = skin.at("size").at(1).get<double>();
        // The area is twice the signed area of the polygon, and turning adds up the angle turned
        // at each corner.
        double area = 0, turning = 0;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            // Indices wrap round, so the closing edge and the corners at both of its ends are
            // checked too.
            const Point a = poly[i], b = poly[(i + 1) % poly.size()], c = poly[(i + 2) % poly.size()];
            area += a.x * b.y - b.x * a.y;
            // The strict comparison also rejects a repeated point and three points in a line,
            // which give 0.
            EXPECT_GT(Cross(a, b, c), 0) << "corner " << (i + 1) % poly.size() << " turns the wrong way";
            // The cross and dot products of the two edges meeting at b give the signed turn there;
            // a square turns four times by pi/2.
            turning += std::atan2(Cross(a, b, c), (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y));
            // The origin is the sprite's centre, so no point may lie further out than half the
            // size.
            EXPECT_LE(std::fabs(a.x), w / 2) << "point " << i;
            EXPECT_LE(std::fabs(a.y), h / 2) << "point " << i;
        }
        EXPECT_GT(area, 0) << "clockwise on screen";
        // The corner check alone would let a five-pointed star through: it turns clockwise by 144
        // degrees at each of its five corners, which makes 720 degrees, or two rounds.
        EXPECT_NEAR(turning, 2 * std::numbers::pi, 1e-6) << "goes round once";
        const auto glass = art::Rasterise(skin.at("tube").get<std::string>());
        ASSERT_TRUE(glass);
        // One manifest unit must equal one pixel, because the tests below compare polygon points
        // with pixel positions directly.
        EXPECT_EQ(glass->width, static_cast<int>(w));
        EXPECT_EQ(glass->height, static_cast<int>(h));
    }
}

TEST(TubeSkins, LiquidColumnFitsUnderTheLipWithHeadroom) {
    // Four layers of 100 at capacity 4, five of 80 otherwise: 400 either way.
    constexpr double kColumn = 400, kHeadroom = 20;
    for (const auto& [where, skin] : AllSkins()) {
        SCOPED_TRACE(where);
        const auto poly = Polygon(skin.at("innerShape"));
        const double bottom = skin.at("liquidBottomY").get<double>();
        const double mouth = MinY(poly);
        EXPECT_LE(bottom, MaxY(poly) + 1e-6) << "the first layer starts inside the glass";
        EXPECT_GE(bottom, MaxY(poly) - 40) << "and not far above its bottom";
        // Smaller y is higher. With a bottom at 230 the full column reaches -170, so the mouth
        // must be at -190 or above.
        EXPECT_GE(bottom - kColumn, mouth + kHeadroom) << "a full tube leaves room under the mouth";
        // Measured at the surface of a full tube.
        EXPECT_GE(WidthAt(poly, bottom - kColumn), 60) << "the top layer is wide enough to read";
        const Point lip{skin.at("lipPoint").at(0).get<double>(), skin.at("lipPoint").at(1).get<double>()};
        // Half a unit below the mouth, the line cuts the side edges instead of just touching
        // corners. Half the width stands for the right-hand rim, which takes the shape to be
        // centred on x = 0.
        EXPECT_GT(lip.x, WidthAt(poly, mouth + 0.5) / 2) << "the lip is outside the mouth, on the right";
        EXPECT_LE(lip.y, mouth) << "and at or above it";
        EXPECT_LE(lip.x, skin.at("size").at(0).get<double>() / 2);
    }
}

TEST(TubeSkins, GlassLetsTheLiquidShowAndTheMaskMatchesTheShape) {
    for (const auto& [where, skin] : AllSkins()) {
        SCOPED_TRACE(where);
        const auto poly = Polygon(skin.at("innerShape"));
        const auto glass = art::Rasterise(skin.at("tube").get<std::string>());
        const auto mask = art::Rasterise(skin.at("tubeMask").get<std::string>());
        ASSERT_TRUE(glass && mask);
        // Equal sizes let one x and y index both pictures in the loop below.
        ASSERT_EQ(mask->width, glass->width);
        ASSERT_EQ(mask->height, glass->height);
        const double cx = glass->width / 2.0, cy = glass->height / 2.0;
        // The surface of a full column. The 400 is kColumn from
        // LiquidColumnFitsUnderTheLipWithHeadroom, so the two must change together.
        const double column = skin.at("liquidBottomY").get<double>() - 400;
        double glassAlpha = 0;
        long liquidPixels = 0, both = 0, either = 0;
        for (int y = 0; y < glass->height; ++y)
            for (int x = 0; x < glass->width; ++x) {
                // Uses the pixel's centre: in a sprite 200 wide, column 0 lies at -99.5.
                const Point p{x + 0.5 - cx, y + 0.5 - cy};
                const bool in = Inside(poly, p);
                const bool masked = mask->Alpha(x, y) > 0.5;
                // A bool adds as 0 or 1, so these count the pixels in both shapes and in at least
                // one of them.
                both += in && masked;
                either += in || masked;
                // Only glass in front of liquid counts, so an opaque rim above the surface does
                // not raise the mean.
                if (in && p.y > column) {
                    glassAlpha += glass->Alpha(x, y);
                    ++liquidPixels;
                }
            }
        // Stops before the division below can run with a zero count.
        ASSERT_GT(liquidPixels, 0);
        EXPECT_LT(glassAlpha / static_cast<double>(liquidPixels), 0.3) << "glass over the liquid is mostly clear";
        // Missing and surplus mask pixels both lower this ratio. With 1000 pixels in either shape,
        // 970 shared ones give 0.97 and still fail.
        EXPECT_GT(static_cast<double>(both) / static_cast<double>(either), 0.97) << "mask and inner shape agree";
    }
}

TEST(TubeSkins, GlowSurroundsTheTubeAndFadesOut) {
    for (const auto& [where, skin] : AllSkins()) {
        SCOPED_TRACE(where);
        const auto glow = art::Rasterise(skin.at("tubeGlow").get<std::string>());
        const auto glass = art::Rasterise(skin.at("tube").get<std::string>());
        ASSERT_TRUE(glow && glass);
        EXPECT_EQ(glow->width, skin.at("glowSize").at(0).get<int>());
        EXPECT_EQ(glow->height, skin.at("glowSize").at(1).get<int>());
        // Walk right from the glass's outer edge at mid height.
        const int row = glass->height / 2;
        // Scans inwards from the right border and stops at the first pixel of at least 0.3 alpha,
        // passing over fainter edge pixels.
        int edge = glass->width - 1;
        while (edge > 0 && glass->Alpha(edge, row) < 0.3) --edge;
        // Both pictures share a centre, so this shift turns a glass pixel into a glow pixel. For
        // widths of 300 and 200 dx is 50, and a glass edge at 190 is sampled at 242, two pixels
        // outside it.
        const int dx = (glow->width - glass->width) / 2, dy = (glow->height - glass->height) / 2;
        EXPECT_GT(glow->Alpha(edge + dx + 2, row + dy), 0.25) << "bright against the glass";
        EXPECT_LT(glow->Alpha(glow->width - 1, row + dy), 0.05) << "gone at the border";
        EXPECT_LT(glow->Alpha(0, 0), 0.01);
    }
}

TEST(TubeSkins, SealsAndPedestalsMeetTheirTube) {
    const auto& r = Resources();
    for (std::size_t i = 0; i < r.at("listTube").size(); ++i) {
        SCOPED_TRACE("listTube[" + std::to_string(i) + "]");
        const auto& skin = r.at("listTube")[i];
        const auto poly = Polygon(skin.at("innerShape"));
        const auto glass = art::Rasterise(skin.at("tube").get<std::string>());
        const auto seal = art::Rasterise(r.at("listTubeComplete")[i].get<std::string>());
        const auto pedestal = art::Rasterise(r.at("listPedestal")[i].get<std::string>());
        ASSERT_TRUE(glass && seal && pedestal);
        // Adding this to a row number of the glass picture gives a y measured from its centre.
        const double top = -glass->height / 2.0;
        const auto [glassTop, glassBottom] = OpaqueRows(*glass);

        // The seal's lowest row lands just inside the mouth and spans most of it.
        EXPECT_EQ(seal->width, skin.at("sealSize").at(0).get<int>());
        EXPECT_EQ(seal->height, skin.at("sealSize").at(1).get<int>());
        // The seal point is the seal's centre in tube coordinates. At y = -200 and a height of 60
        // the picture starts at -230, so its row 50 lies at -180.
        const double sealTop = skin.at("sealPoint").at(1).get<double>() - seal->height / 2.0;
        const auto [sealFirst, sealLast] = OpaqueRows(*seal);
        const double mouth = MinY(poly);
        EXPECT_GE(sealTop + sealLast, mouth - 4);
        EXPECT_LE(sealTop + sealLast, mouth + 30);
        // The bounds start crossed, so a row without opaque pixels gives a negative span and fails
        // the check below.
        int left = seal->width, right = 0;
        // Measured two rows above the lowest, since the lowest row may hold no more than the tip
        // of a curve.
        for (int x = 0; x < seal->width; ++x)
            if (seal->Alpha(x, sealLast - 2) > 0.5) left = std::min(left, x), right = std::max(right, x);
        EXPECT_GE(right - left, 0.7 * WidthAt(poly, mouth + 0.5)) << "covers the opening";
        EXPECT_LT(sealTop + sealFirst, top + glassTop) << "rises above the rim";

        // The pedestal reaches above the glass's lowest row and below it.
        const double pedTop = skin.at("pedestalPoint").at(1).get<double>() - pedestal->height / 2.0;
        // Rows are shifted by pedTop, as for the seal, so they can be compared with the glass's
        // lowest row. The pedestal must start above that row and end below it, which makes the two
        // overlap.
        const auto [pedFirst, pedLast] = OpaqueRows(*pedestal);
        EXPECT_LT(pedTop + pedFirst, top + glassBottom) << "the tube stands on it";
        EXPECT_GT(pedTop + pedLast, top + glassBottom) << "and it shows below the tube";
        EXPECT_EQ(pedestal->width, skin.at("pedestalSize").at(0).get<int>());
        EXPECT_EQ(pedestal->height, skin.at("pedestalSize").at(1).get<int>());
    }
}

// --- themes -------------------------------------------------------------------

TEST(Themes, EveryShopThemeHasOneParameterSet) {
    struct Theme {
        const char* name;
        int type;
    };
    const Theme shop[] = {{"Day", 10},     {"NightV1", 11}, {"NightV2", 12}, {"Baby", 100},
                          {"Forest", 106}, {"Ocean", 108},  {"Sea", 110},    {"Space", 113}};
    const auto& list = Themes().at("listTheme");
    for (const auto& t : shop) {
        SCOPED_TRACE(t.name);
        int found = 0;
        for (const auto& p : list) {
            // Entries are picked by type and then compared by name, so a theme listed under the
            // wrong number fails.
            if (p.at("themeType").get<int>() != t.type) continue;
            ++found;
            EXPECT_EQ(p.at("name"), t.name);
            for (const char* key : {"backgroundColor", "blurColor", "textMainColor", "cameraColor"})
                EXPECT_TRUE(art::ParseHexColor(p.at(key).get<std::string>())) << key;
            EXPECT_FALSE(p.at("colors").empty());
            for (const auto& c : p.at("colors")) EXPECT_TRUE(art::ParseHexColor(c.get<std::string>()));
            const auto bg = art::Rasterise(p.at("backgroundSimple").get<std::string>());
            ASSERT_TRUE(bg);
            EXPECT_EQ(bg->width, 1440);
            EXPECT_EQ(bg->height, 1920);
            // The shop cell of the two default themes shows their tile.
            if (t.type == 10 || t.type == 11) {
                EXPECT_FALSE(p.at("backgroundTile").get<std::string>().empty());
            }
        }
        // Fails for a type that is absent as well as for one listed twice; the loop alone would
        // pass silently if nothing matched.
        EXPECT_EQ(found, 1);
    }
    const auto vertical = art::Rasterise(Resources().at("vornDefaultBG").get<std::string>());
    ASSERT_TRUE(vertical);
    EXPECT_EQ(vertical->width, 1080);
    EXPECT_EQ(vertical->height, 1920);
}

TEST(Themes, BackgroundsStayCalmBehindTheTubes) {
    // Busy detail behind the liquids makes colours harder to judge: the
    // spread of lightness over the play area stays small.
    for (const auto& p : Themes().at("listTheme")) {
        SCOPED_TRACE(p.at("name").get<std::string>());
        const auto bg = art::Rasterise(p.at("backgroundSimple").get<std::string>());
        ASSERT_TRUE(bg);
        const auto a = art::kPlayArea;
        double sum = 0, sumSq = 0;
        long n = 0;
        // Takes every second pixel in both directions, about a quarter of the area, with the end
        // bounds excluded.
        for (int y = a.y0; y < a.y1; y += 2)
            for (int x = a.x0; x < a.x1; x += 2) {
                const double l = art::Perceived(bg->At(x, y), art::Vision::Normal).L;
                sum += l;
                sumSq += l * l;
                ++n;
            }
        const double mean = sum / static_cast<double>(n);
        // Standard deviation from running sums. If half the samples are 40 and half 60, the mean
        // is 50 and the mean square 2600, so the spread is the root of 100, which is 10 and
        // passes.
        const double spread = std::sqrt(sumSq / static_cast<double>(n) - mean * mean);
        // Printed on passing runs too, so a background drifting towards the limit can be noticed
        // early.
        std::printf("%-8s play-area lightness %5.1f, spread %4.1f\n", p.at("name").get<std::string>().c_str(), mean,
                    spread);
        EXPECT_LT(spread, 12);
    }
}

}  // namespace
