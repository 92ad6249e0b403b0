// Checks on the screen shell's art: icons, buttons, bars, panels and the
// age-stage pictures drawn by assets/art/make_ui_art.py.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "art_assets.h"

namespace {

namespace fs = std::filesystem;

// Rasterises SVG drawings and judges them by their pixels: canvas size, opaque extent, colour at
// chosen spots, and differences between pictures. Paths come from three places: a walk over these
// folders, a fixed table of expected names and sizes, and the sprites named in the game
// configuration. Load turns a path into a picture or throws, and OpaqueBox and art::MeanColour
// reduce that picture to the few numbers that the tests compare with limits. The tests share only
// constant name tables and load their own pictures, so they can run in any order.
const char* const kFolders[] = {"art/icons", "art/ui", "art/ages"};

// Every SVG under the shell's folders, as paths relative to the assets.
std::vector<std::string> ShellDrawings() {
    std::vector<std::string> out;
    for (const char* folder : kFolders) {
        const fs::path dir = art::AssetsDir() / folder;
        // The directory iterator would throw on a missing folder. Skipping it leaves a shorter
        // list, which the count check in the first test then notices.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".svg")
                out.push_back(fs::relative(entry.path(), art::AssetsDir()).generic_string());
    }
    // Directory iteration has no set order, so sorting makes failures appear in the same order on
    // any machine.
    std::sort(out.begin(), out.end());
    return out;
}

// Glyphs the game tints: white on transparent, 128 x 128.
const char* const kGlyphs[] = {
    "undo",     "restart",   "add_tube",   "hint",        "settings",   "pause",   "play",   "home",  "next",
    "close",    "shop",      "infinity",   "lock",        "lock_small", "shuffle", "freeze", "clock", "steps",
    "sound_on", "sound_off", "vibrate_on", "vibrate_off", "star",       "trophy",  "video",  "check", "plus",
    "minus",    "redo",      "back",       "mail",        "levels",     "quit",    "ball",   "tube",  "theme",
};

// Full-colour icons at 128 x 128 and the hint-skill pictures at 160 x 160.
const char* const kColourIcons[] = {"coin", "coin_pile", "gem", "heart", "heart_empty", "gift", "video_badge"};
const char* const kSkillIcons[] = {"skill_undo", "skill_hint", "skill_add_tube", "skill_restart"};

// Each word names two files, button_ and round_, and is also matched by the colour test. A word
// added here without a branch of its own there is held to the limits for grey.
const char* const kButtonColours[] = {"green", "blue", "orange", "red", "purple", "grey"};

// Expected path and canvas size in pixels. The size test unpacks the members by position, so their
// order matters.
struct Sized {
    std::string path;
    int width, height;
};

// Builds 36 glyphs, 7 colour icons, 4 skill icons, 12 buttons, 17 other pieces and 14 stage
// pictures, 90 entries in all. That total is also the least number of files the first test
// accepts, so adding a name here raises both demands at once.
std::vector<Sized> ExpectedDrawings() {
    std::vector<Sized> out;
    for (const char* g : kGlyphs) out.push_back({std::string("art/icons/") + g + ".svg", 128, 128});
    for (const char* c : kColourIcons) out.push_back({std::string("art/icons/") + c + ".svg", 128, 128});
    for (const char* c : kSkillIcons) out.push_back({std::string("art/icons/") + c + ".svg", 160, 160});
    for (const char* c : kButtonColours) {
        out.push_back({std::string("art/ui/button_") + c + ".svg", 400, 140});
        out.push_back({std::string("art/ui/round_") + c + ".svg", 140, 140});
    }
    const Sized ui[] = {
        {"art/ui/panel.svg", 900, 1100},      {"art/ui/panel_night.svg", 900, 1100}, {"art/ui/ribbon.svg", 800, 160},
        {"art/ui/ribbon_blue.svg", 800, 160}, {"art/ui/bar_track.svg", 600, 60},     {"art/ui/bar_fill.svg", 600, 60},
        {"art/ui/toggle_on.svg", 160, 90},    {"art/ui/toggle_off.svg", 160, 90},    {"art/ui/coin_bar.svg", 360, 100},
        {"art/ui/top_bar.svg", 1080, 200},    {"art/ui/banner.svg", 700, 140},       {"art/ui/badge.svg", 64, 64},
        {"art/ui/tab_on.svg", 300, 120},      {"art/ui/tab_off.svg", 300, 120},      {"art/ui/cell.svg", 240, 300},
        {"art/ui/cell_select.svg", 240, 300}, {"art/ui/glow.svg", 512, 512},
    };
    out.insert(out.end(), std::begin(ui), std::end(ui));
    // Both ends count: stages 0 to 6 make seven ages and seven toys.
    for (int i = 0; i <= 6; ++i) {
        out.push_back({"art/ages/age_" + std::to_string(i) + ".svg", 256, 256});
        out.push_back({"art/ages/toy_" + std::to_string(i) + ".svg", 256, 256});
    }
    return out;
}

// Throws on failure because the ASSERT macros cannot be used in a function that returns a value;
// GoogleTest reports the exception as a failure of the running test. The picture is returned by
// value, and callers that bind it to a const reference keep the temporary alive until the end of
// their scope.
art::Picture Load(const std::string& path) {
    auto pic = art::Rasterise(path);
    if (!pic) throw std::runtime_error(path + " does not rasterise: " + IMG_GetError());
    return std::move(*pic);
}

// Pixel bounds with both ends included. The starting values are inside out, so the first pixel
// found replaces all four: a lone pixel at (3, 5) gives x0 = x1 = 3 and y0 = y1 = 5.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    // One member is enough to test, since OpaqueBox updates all four together and a pixel's x is
    // at least 0.
    bool empty() const { return x1 < 0; }
};

// Only alpha strictly above the threshold counts. The default measures the solid shape; callers
// that care about soft edges pass 0.1, which gives a box at least as large.
Box OpaqueBox(const art::Picture& p, double least = 0.5) {
    Box b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.Alpha(x, y) > least) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// Premultiplied, so that fully transparent pixels of any colour compare equal.
std::array<int, 4> Premultiplied(const art::Picture& p, int x, int y) {
    const art::Rgb8 c = p.At(x, y);
    // Integer division rounds down: a channel of 200 at alpha 128 becomes 25600 / 255 = 100. At
    // alpha 0 all four values are 0, whatever colour is stored there.
    return {c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255, c.a};
}

// --- every drawing --------------------------------------------------------------

TEST(ShellArt, EveryDrawingKeepsToWhatTheRasteriserReadsAndDrawsSomething) {
    const auto drawings = ShellDrawings();
    // A lower bound, so extra drawings are welcome. It also stops the loop below from passing on
    // an empty list, where it would check nothing.
    ASSERT_GE(drawings.size(), ExpectedDrawings().size());
    const std::set<std::string> allowed = {"svg",           "defs", "g",        "path",    "rect", "circle",
                                           "ellipse",       "line", "polyline", "polygon", "stop", "linearGradient",
                                           "radialGradient"};
    // A letter must follow the opening bracket, so closing tags, comments and the XML declaration
    // do not match. A prefixed name such as svg:rect is captured whole and then fails the lookup.
    const std::regex element(R"(<([A-Za-z][\w:-]*))");
    // The word boundary keeps attributes that merely end in these letters, such as grid, from
    // being taken for an id.
    const std::regex defined(R"(\bid="([^"]+)\")");
    const std::regex used(R"(url\(#([^)]+)\))");
    for (const auto& path : drawings) {
        SCOPED_TRACE(path);
        const std::string text = art::ReadText(art::AssetsDir() / path);
        EXPECT_LT(text.size(), 64u * 1024) << "keep drawings small";
        for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(allowed.count((*it)[1].str())) << "<" << (*it)[1].str() << "> is not read by the rasteriser";
        // This is a plain text search over the whole file, so one of these pieces inside an XML
        // comment fails the drawing as well.
        for (const char* bad : {"class=", "style=", "filter=", "mask=", "clip-path=", "href"})
            EXPECT_EQ(text.find(bad), std::string::npos) << bad;
        // A paint that names a missing gradient silently draws nothing.
        std::set<std::string> ids;
        // The insertion reports false for a name already in the set, which is how a duplicate
        // shows. This loop finishes before the references are looked up, so a shape may refer to a
        // gradient defined further down.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), defined); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(ids.insert((*it)[1].str()).second) << "id " << (*it)[1].str() << " is used twice";
        for (auto it = std::sregex_iterator(text.begin(), text.end(), used); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(ids.count((*it)[1].str())) << "url(#" << (*it)[1].str() << ") has no gradient";

        // Called directly instead of through Load, so that failure is an assertion carrying the
        // library's message. It ends the test there, and drawings later in the list go unchecked.
        const auto pic = art::Rasterise(path);
        ASSERT_TRUE(pic) << IMG_GetError();
        EXPECT_FALSE(OpaqueBox(*pic).empty()) << "draws nothing";
    }
}

TEST(ShellArt, TheWholeSetIsThereAtItsCanvasSize) {
    // make_art.py clears the folders it writes of drawings it did not make;
    // this notices when the shell's art goes missing with them.
    for (const auto& [path, w, h] : ExpectedDrawings()) {
        SCOPED_TRACE(path);
        // Comes before Load so that a missing file is reported as missing and not as a drawing
        // that cannot be rasterised.
        ASSERT_TRUE(fs::exists(art::AssetsDir() / path));
        const auto& pic = Load(path);
        EXPECT_EQ(pic.width, w);
        EXPECT_EQ(pic.height, h);
    }
}

TEST(ShellArt, EverySpriteTheGameConfigurationNamesExistsAndRasterises) {
    std::vector<std::pair<std::string, std::string>> sprites;
    // Fills the list with pairs: where in the configuration a sprite is named, and its path. The
    // first half is used only to label failures.
    art::CollectSprites(art::LoadConfig("game_config.json"), "", sprites);
    // four hint-skill icons, two lock pictures, seven ages with their toys
    ASSERT_GE(sprites.size(), 20u);
    for (const auto& [where, path] : sprites) {
        SCOPED_TRACE(where + " = " + path);
        ASSERT_TRUE(fs::exists(art::AssetsDir() / path));
        const auto pic = art::Rasterise(path);
        ASSERT_TRUE(pic) << IMG_GetError();
        EXPECT_FALSE(OpaqueBox(*pic).empty());
    }
}

// --- icons ------------------------------------------------------------------------

TEST(ShellArt, GlyphsAreWhiteSoTheGameCanTintThem) {
    for (const char* name : kGlyphs) {
        const std::string path = std::string("art/icons/") + name + ".svg";
        SCOPED_TRACE(path);
        const auto& pic = Load(path);
        // Stray pixels are counted and reported once per glyph; an expectation per pixel could
        // print thousands of lines for one bad drawing.
        int off = 0;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x) {
                const art::Rgb8 c = pic.At(x, y);
                // Nearly transparent pixels are left out, since their colour hardly shows. For the
                // rest, a channel may fall 10 short of full white.
                if (c.a > 12 && (c.r < 245 || c.g < 245 || c.b < 245)) ++off;
            }
        EXPECT_EQ(off, 0) << "pixels that are not white";
    }
}

TEST(ShellArt, GlyphsFillTheirCanvasAlikeWithoutTouchingItsEdge) {
    for (const char* name : kGlyphs) {
        const std::string path = std::string("art/icons/") + name + ".svg";
        SCOPED_TRACE(path);
        const auto& pic = Load(path);
        // The low threshold takes in the soft edge, which a box of solid pixels would miss and
        // which would be cut off first.
        const Box b = OpaqueBox(pic, 0.1);
        ASSERT_FALSE(b.empty());
        // Cut off at the edge, a glyph looks clipped when placed on a button.
        EXPECT_GE(b.x0, 2);
        EXPECT_GE(b.y0, 2);
        // The box includes its last column, so at width 128 the limit is 125 and columns 126 and
        // 127 stay clear, matching columns 0 and 1 on the left.
        EXPECT_LE(b.x1, pic.width - 3);
        EXPECT_LE(b.y1, pic.height - 3);
        // Set side by side in a row of buttons they should look the same size.
        EXPECT_GE(std::max(b.x1 - b.x0, b.y1 - b.y0), 80);
        long ink = 0;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x) ink += pic.Alpha(x, y) > 0.5;
        // The canvas has 128 x 128 = 16384 pixels, so the two limits below accept from 1147 to
        // 11468 solid ones.
        const double share = static_cast<double>(ink) / (pic.width * pic.height);
        EXPECT_GT(share, 0.07) << "too thin to read small";
        EXPECT_LT(share, 0.7) << "a blob";
    }
}

TEST(ShellArt, ColourIconsAreInColour) {
    std::vector<std::string> paths;
    for (const char* c : kColourIcons) paths.push_back(std::string("art/icons/") + c + ".svg");
    for (const char* c : kSkillIcons) paths.push_back(std::string("art/icons/") + c + ".svg");
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        const auto& pic = Load(path);
        int coloured = 0, opaque = 0;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x) {
                const art::Rgb8 c = pic.At(x, y);
                // Soft edges and faint shadows are skipped, so the shares below are taken of
                // clearly visible pixels.
                if (c.a < 200) continue;
                ++opaque;
                // The gap between the strongest and weakest channel measures colourfulness: a grey
                // gives about 0, while (200, 150, 100) gives 100 and counts.
                coloured += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 40;
            }
        // With no opaque pixels both shares would compare 0 with 0 and fail with a misleading
        // message; this names the real cause first.
        ASSERT_GT(opaque, 0);
        const bool grey = path.find("heart_empty") != std::string::npos;
        if (grey)
            EXPECT_LT(coloured, opaque / 10) << "the empty heart is grey";
        else
            EXPECT_GT(coloured, opaque / 3);
    }
    // The coin is gold and the heart red: the lives and coin bars rely on it.
    const auto& coin = Load("art/icons/coin.svg");
    // Averages the middle of the 128 pixel canvas, from 40 to 88 both ways, so the rim does not
    // affect the result.
    const art::Rgb8 gold = art::MeanColour(coin, 40, 40, 88, 88);
    EXPECT_GT(gold.r, gold.b + 80);
    EXPECT_GT(gold.g, gold.b + 40);
    const auto& heart = Load("art/icons/heart.svg");
    const art::Rgb8 red = art::MeanColour(heart, 44, 50, 84, 80);
    EXPECT_GT(red.r, red.g + 100);
    EXPECT_GT(red.r, red.b + 80);
}

// --- buttons, bars and panels -----------------------------------------------------

// Columns between margin and width - margin are all the same, so the
// sprite can be stretched sideways as a nine-slice without smearing.
void ExpectRepeatsAcross(const std::string& path, int margin) {
    SCOPED_TRACE(path);
    const auto& pic = Load(path);
    // Makes sure some middle is left between the margins. ASSERT returns from this helper only, so
    // the caller goes on to its next sprite.
    ASSERT_GT(pic.width, 2 * margin);
    // Only the largest difference and its place are kept, giving one message per sprite instead of
    // one per pixel.
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < pic.height; ++y) {
        // The first column inside the margin is the reference for its row. For a 400 wide button
        // with margin 60, columns 61 to 339 are compared with column 60.
        const auto ref = Premultiplied(pic, margin, y);
        for (int x = margin + 1; x < pic.width - margin; ++x) {
            const auto c = Premultiplied(pic, x, y);
            for (int k = 0; k < 4; ++k)
                if (std::abs(c[static_cast<std::size_t>(k)] - ref[static_cast<std::size_t>(k)]) > worst) {
                    worst = std::abs(c[static_cast<std::size_t>(k)] - ref[static_cast<std::size_t>(k)]);
                    worstX = x;
                    worstY = y;
                }
        }
    }
    // A difference of 3 steps out of 255 is allowed for rounding in the rasteriser and in the
    // premultiplying.
    EXPECT_LE(worst, 3) << "column " << worstX << " differs from column " << margin << " at row " << worstY;
}

TEST(ShellArt, StretchableSpritesRepeatAcrossTheirMiddle) {
    // The margin is the width of each end cap that must not be stretched. Code that slices these
    // sprites closer to the edge than this gets no promise from the test.
    for (const char* c : kButtonColours) ExpectRepeatsAcross(std::string("art/ui/button_") + c + ".svg", 60);
    for (const char* p :
         {"art/ui/panel.svg", "art/ui/panel_night.svg", "art/ui/bar_track.svg", "art/ui/bar_fill.svg",
          "art/ui/coin_bar.svg", "art/ui/top_bar.svg", "art/ui/banner.svg", "art/ui/tab_on.svg", "art/ui/tab_off.svg"})
        ExpectRepeatsAcross(p, 60);
    // The ribbon's tails reach further in.
    ExpectRepeatsAcross("art/ui/ribbon.svg", 124);
    ExpectRepeatsAcross("art/ui/ribbon_blue.svg", 124);
}

TEST(ShellArt, ButtonsAreTheColourTheyAreNamedAfter) {
    // Declaring the loop variable as std::string converts the literals, which is what lets the
    // path below be joined with plus signs.
    for (const std::string kind : {"button", "round"}) {
        for (const std::string colour : kButtonColours) {
            const std::string path = "art/ui/" + kind + "_" + colour + ".svg";
            SCOPED_TRACE(path);
            const auto& pic = Load(path);
            // the face, under the highlight
            const art::Rgb8 m = art::MeanColour(pic, pic.width / 2 - 20, pic.height / 2 - 4, pic.width / 2 + 20,
                                                pic.height / 2 + 16);
            // Plain ints let differences such as g - b go negative and keep the added margins from
            // wrapping.
            const int r = m.r, g = m.g, b = m.b;
            if (colour == "green") {
                EXPECT_GT(g, r + 40);
                EXPECT_GT(g, b + 40);
            } else if (colour == "blue") {
                EXPECT_GT(b, r + 60);
                EXPECT_GT(b, g + 20);
            } else if (colour == "orange") {
                // For example (240, 150, 40) passes as orange, since 240 > 180 and 150 > 100, but
                // fails as red, which would need red above 250.
                EXPECT_GT(r, g + 30);
                EXPECT_GT(g, b + 60);
            } else if (colour == "red") {
                EXPECT_GT(r, g + 100);
                EXPECT_LT(std::abs(g - b), 40);
            } else if (colour == "purple") {
                EXPECT_GT(b, g + 60);
                EXPECT_GT(r, g + 30);
            } else {
                EXPECT_LT(std::max({r, g, b}) - std::min({r, g, b}), 30) << "grey";
                // white glyphs and labels must stand out on it
                EXPECT_LT(std::max({r, g, b}), 200);
            }
            // The face is lighter at its top than at its bottom, and a lip
            // darker than both shows under it.
            const auto& top = pic.At(pic.width / 2, pic.height / 5);
            // Both kinds are 140 high, so the three samples lie in rows 28, 105 and 132 of the
            // centre column.
            const auto& low = pic.At(pic.width / 2, pic.height * 3 / 4);
            const auto& lip = pic.At(pic.width / 2, pic.height - 8);
            // The weights are the usual ones for perceived brightness and add up to 1, so the
            // result stays between 0 and 255.
            auto luma = [](art::Rgb8 c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; };
            EXPECT_GT(luma(top), luma(low));
            EXPECT_GT(luma(low), luma(lip));
            // Without this a transparent pixel, which may be stored as black, could pass for the
            // dark lip.
            EXPECT_GT(lip.a, 200);
        }
    }
}

TEST(ShellArt, TogglesShowTheirStateByWhereTheKnobIs) {
    // Counts nearly opaque, nearly white pixels from column x0 up to but not including x1, over
    // the full height.
    auto whiteness = [](const art::Picture& p, int x0, int x1) {
        long n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = x0; x < x1; ++x) {
                const art::Rgb8 c = p.At(x, y);
                n += c.a > 200 && c.r > 225 && c.g > 225 && c.b > 225;
            }
        return n;
    };
    const auto& on = Load("art/ui/toggle_on.svg");
    const auto& off = Load("art/ui/toggle_off.svg");
    // Compares the outer 60 columns on each side and ignores the 40 between. The comparison is
    // strict, so a toggle with no white at all fails too.
    EXPECT_GT(whiteness(on, 100, 160), 4 * whiteness(on, 0, 60)) << "on: knob on the right";
    EXPECT_GT(whiteness(off, 0, 60), 4 * whiteness(off, 100, 160)) << "off: knob on the left";
    // and the tracks differ in colour: green when on, grey when off
    const art::Rgb8 onTrack = art::MeanColour(on, 14, 60, 40, 72);
    // The track is sampled on the side away from the knob. On a 160 wide canvas, 120 to 146
    // mirrors the 14 to 40 used for the other state.
    const art::Rgb8 offTrack = art::MeanColour(off, 120, 60, 146, 72);
    EXPECT_GT(onTrack.g, onTrack.r + 40);
    EXPECT_LT(std::abs(offTrack.g - offTrack.r), 30);
}

TEST(ShellArt, BarFillSitsInsideTheTrack) {
    const auto& track = Load("art/ui/bar_track.svg");
    const auto& fill = Load("art/ui/bar_fill.svg");
    const Box t = OpaqueBox(track), f = OpaqueBox(fill);
    ASSERT_FALSE(t.empty());
    ASSERT_FALSE(f.empty());
    // The boxes are compared directly in canvas coordinates, which means something only because
    // both drawings use the same 600 x 60 canvas. Strict limits leave at least one column or row
    // of track showing on each side.
    EXPECT_GT(f.x0, t.x0);
    EXPECT_GT(f.y0, t.y0);
    EXPECT_LT(f.x1, t.x1);
    EXPECT_LT(f.y1, t.y1);
}

TEST(ShellArt, PanelsAreLightByDayAndDarkByNight) {
    auto luma = [](art::Rgb8 c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; };
    const auto& day = Load("art/ui/panel.svg");
    const auto& night = Load("art/ui/panel_night.svg");
    // The mean is taken well inside the 900 x 1100 canvas, so borders and corners do not weigh on
    // it.
    EXPECT_GT(luma(art::MeanColour(day, 200, 200, 700, 900)), 220);
    EXPECT_LT(luma(art::MeanColour(night, 200, 200, 700, 900)), 80);
    // and both have a border darker (by day) or lighter (by night) than the inside
    EXPECT_LT(luma(day.At(4, 550)), luma(day.At(450, 550)) - 25);
    // Row 550 is halfway down, away from the corners, and column 450 is the centre of the panel.
    EXPECT_GT(luma(night.At(8, 550)), luma(night.At(450, 550)) + 15);
}

// --- age stages -------------------------------------------------------------------

TEST(ShellArt, AgeStagesAreDifferentPicturesStandingOnTheSameGround) {
    for (const std::string kind : {"age_", "toy_"}) {
        // Kept until all seven are loaded, because the comparison below needs them in pairs. Ages
        // are compared with ages and toys with toys.
        std::vector<art::Picture> pics;
        for (int i = 0; i <= 6; ++i) {
            const std::string path = "art/ages/" + kind + std::to_string(i) + ".svg";
            SCOPED_TRACE(path);
            pics.push_back(Load(path));
            // This reference holds only until the next push_back, which may move the pictures; it
            // is taken afresh each time round.
            const auto& pic = pics.back();
            const Box b = OpaqueBox(pic, 0.1);
            ASSERT_FALSE(b.empty());
            EXPECT_GE(b.x0, 2);
            EXPECT_GE(b.y0, 2);
            EXPECT_LE(b.x1, pic.width - 3);
            EXPECT_LE(b.y1, pic.height - 3);
            // The popup swaps one stage for the next in place: each reaches
            // the bottom of its canvas and is about as big as the others.
            EXPECT_GE(OpaqueBox(pic).y1, 200);
            // Measured on the box with soft edges, so the longer side must span about two thirds
            // of the 256 pixel canvas.
            EXPECT_GE(std::max(b.x1 - b.x0, b.y1 - b.y0), 170);
        }
        // Each pair is compared once: seven pictures make 21 pairs for each kind.
        for (std::size_t i = 0; i < pics.size(); ++i)
            for (std::size_t j = i + 1; j < pics.size(); ++j) {
                double diff = 0;
                // Both buffers are indexed by the length of the first, so the pictures must share
                // a canvas size; the size test holds them all to 256 x 256.
                for (std::size_t k = 0; k < pics[i].rgba.size(); ++k)
                    diff += std::abs(pics[i].rgba[k] - pics[j].rgba[k]);
                // The mean change per stored byte. The limit of 8 out of 255 asks for about 3
                // percent, so small touches on the same picture do not count as a new stage.
                diff /= static_cast<double>(pics[i].rgba.size());
                EXPECT_GT(diff, 8) << kind << i << " and " << kind << j << " look alike";
            }
    }
}

}  // namespace
