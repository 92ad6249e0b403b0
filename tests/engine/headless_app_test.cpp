/*
 * Runs the whole game without a window, steered by a script file, and checks what it leaves
 * behind. Each test writes its script to a temporary directory, points the game's data there too,
 * and reads the exit code of Run. The first then examines the screenshot, the state dump and the
 * preferences file.
 */
#include <fstream>
#include <set>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/game/game_app.h"
#include "engine/util/json.h"
#include "temp_dir.h"

namespace {

// Distinct colours in a PNG, counted on a coarse grid.
std::size_t DistinctColours(const std::string& path, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return 0;
    // Whatever format the PNG has, this gives four bytes per pixel, so a colour can be compared as
    // one 32-bit number. The result is a separate surface, and both have to be freed.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    width = s->w;
    height = s->h;
    std::set<std::uint32_t> colours;
    // Rows are found through pitch because they may be longer than width * 4 bytes. At 270 x 480
    // the grid takes 68 * 120 = 8160 samples.
    for (int y = 0; y < s->h; y += 4)
        for (int x = 0; x < s->w; x += 4)
            colours.insert(*reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                   static_cast<std::ptrdiff_t>(y) * s->pitch +
                                                                   static_cast<std::ptrdiff_t>(x) * 4));
    SDL_FreeSurface(s);
    return colours.size();
}

TEST(HeadlessApp, AScriptTakesAScreenshotThatIsNotBlankAndDumpsTheTree) {
    engine::testing::TempDir dir;
    const auto shot = (dir / "shots" / "demo.png").string();
    const auto state = (dir / "state.json").string();
    const auto script = (dir / "run.txt").string();
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // game reads it. NoSuchNode shows that pressing a missing button does not end the run.
    std::ofstream(script) << "frames 20\nbutton PourButton\nbutton NoSuchNode\nwait 0.5\nshot " << shot << "\nstate "
                          << state << "\nquit\n";
    fizzwell::GameOptions options;
    options.headless = true;
    options.width = 270;
    options.height = 480;
    options.assetsDir = FIZZWELL_ASSETS_DIR;
    options.dataDir = (dir / "data").string();
    options.scriptFile = script;
    options.seedGiven = true;
    EXPECT_EQ(fizzwell::GameApp(options).Run(), 0);

    int w = 0, h = 0;
    // A blank picture would have a single colour.
    EXPECT_GT(DistinctColours(shot, w, h), 50u);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);

    auto dump = engine::LoadJsonFile(state);
    ASSERT_TRUE(dump) << dump.error;
    // 20 frames and then 0.5 s at 60 a second make 20 + 30 = 50, so the button and shot commands
    // take up no frames.
    EXPECT_EQ((*dump.value)["frame"], 50);
    EXPECT_EQ((*dump.value)["tree"]["name"], "Root");
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "prefs.db"));
}

TEST(HeadlessApp, ABadScriptStopsBeforeStartingWithTheLine) {
    engine::testing::TempDir dir;
    const auto script = (dir / "bad.txt").string();
    std::ofstream(script) << "frames 1\nfly away\n";
    fizzwell::GameOptions options;
    options.headless = true;
    options.assetsDir = FIZZWELL_ASSETS_DIR;
    options.dataDir = (dir / "data").string();
    options.scriptFile = script;
    // The second line is no known command. The code 2 differs from the 0 of a script that ran to
    // its end.
    EXPECT_EQ(fizzwell::GameApp(options).Run(), 2);
}

}  // namespace
