// Where the first window opens, and the remembered window in the data dir.
#include "engine/app/window_placement.h"

#include <fstream>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace {

using engine::PlaceWindow;
using engine::WindowRect;

TEST(WindowPlacement, FitsTheFirstWindowInsideTheUsableDesktopKeepingItsShape) {
    struct Case {
        const char* name;
        WindowRect usable;
        bool sizeGiven;
        std::optional<WindowRect> remembered;
        WindowRect expected;
    };
    // Columns are the usable area, whether the size was given, the remembered window and the
    // result. A given size is centred without shrinking: x = (1366 - 540) / 2 = 413 and y = 32 +
    // (736 - 960) / 2 = -80, above the screen's top edge.
    const Case cases[] = {
        // A 1366x768 laptop with a 32-pixel panel: 540x960 cannot fit.
        {"laptop", {0, 32, 1366, 736}, false, std::nullopt, {0, 0, 385, 688}},
        {"tall desktop keeps the size", {0, 0, 1920, 1200}, false, std::nullopt, {690, 120, 540, 960}},
        {"asked for on the command line", {0, 32, 1366, 736}, true, std::nullopt, {413, -80, 540, 960}},
        {"remembered and still on the desktop",
         {0, 32, 1366, 736},
         false,
         WindowRect{100, 80, 360, 640},
         {100, 80, 360, 640}},
        {"remembered on a screen that is gone",
         {0, 32, 1366, 736},
         false,
         WindowRect{2000, 80, 360, 640},
         {0, 0, 385, 688}},
        {"remembered too small to use", {0, 32, 1366, 736}, false, WindowRect{10, 40, 20, 20}, {0, 0, 385, 688}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowRect got = PlaceWindow(c.usable, 540, 960, c.sizeGiven, c.remembered);
        // A width of 385 marks the rows where the window is fitted. Their other expected numbers
        // are not compared; the rules below are checked instead.
        if (c.expected.w == 385) {
            // Fitted: inside the area below a title bar, 9:16, centred across.
            EXPECT_LE(got.h + 40, c.usable.h + 8);
            EXPECT_GE(got.y, c.usable.y + 40);
            EXPECT_LE(got.y + got.h, c.usable.y + c.usable.h);
            EXPECT_NEAR(static_cast<double>(got.w) / got.h, 9.0 / 16, 0.01);
            EXPECT_GT(got.h, 600) << "no smaller than it needs to be";
            // One pixel of slack covers the rounding when whole-pixel sizes are halved.
            EXPECT_NEAR(got.x + got.w / 2.0, c.usable.x + c.usable.w / 2.0, 1);
        } else {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST(WindowPlacement, IsRememberedInTheDataDirectoryAndAMangledFileIsIgnored) {
    engine::testing::TempDir dir;
    // Nothing has been saved yet, so a missing file must load as no window.
    EXPECT_FALSE(engine::LoadWindowRect(dir.Path()));
    ASSERT_EQ(engine::SaveWindowRect(dir.Path(), {12, 34, 360, 640}), "");
    EXPECT_EQ(engine::LoadWindowRect(dir.Path()), (WindowRect{12, 34, 360, 640}));
    // In turn: no JSON at all, an array instead of an object, a missing h, and a w that is a
    // string.
    for (const char* bad :
         {"not json", "[1,2]", "{\"x\":1,\"y\":2,\"w\":3}", "{\"x\":1,\"y\":2,\"w\":\"3\",\"h\":4}"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load. Opening it also truncates the previous content.
        std::ofstream(dir / "window.json") << bad;
        EXPECT_FALSE(engine::LoadWindowRect(dir.Path())) << bad;
    }
}

}  // namespace
