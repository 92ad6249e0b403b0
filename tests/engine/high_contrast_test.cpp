// How the game learns that the desktop asks for high contrast.
#include "engine/app/high_contrast.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/engine/fake_gsettings.h"

namespace {

using namespace std::chrono_literals;
using DesktopProbe = engine::testing::FakeGsettingsTest;

TEST(HighContrast, TheOverrideTakesTheUsualSpellingsOfYesAndNo) {
    // An empty optional means that the text decides nothing, which is different from a clear no.
    // The " On\n" case requires that case and surrounding white space are ignored.
    struct Case {
        const char* value;
        std::optional<bool> expected;
    };
    const Case cases[] = {{"1", true},        {"true", true},      {" On\n", true},        {"YES", true},
                          {"0", false},       {"false", false},    {"off", false},         {"no", false},
                          {"", std::nullopt}, {"2", std::nullopt}, {"maybe", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::ParseHighContrastOverride(c.value), c.expected) << '"' << c.value << '"';
}

TEST(HighContrast, ThemeNamesAndGsettingsAnswers) {
    for (const char* theme : {"HighContrast", "HighContrastInverse", "Adwaita:hc", "high-contrast", "Adwaita:hc-dark"})
        EXPECT_TRUE(engine::IsHighContrastThemeName(theme)) << theme;
    // "hcl" contains "hc" but must not match, so a plain search for those letters would be wrong.
    for (const char* theme : {"Adwaita", "Adwaita:dark", "Arc-Dark", "", "hcl"})
        EXPECT_FALSE(engine::IsHighContrastThemeName(theme)) << theme;
    EXPECT_TRUE(engine::IsGsettingsTrue("true\n"));
    EXPECT_FALSE(engine::IsGsettingsTrue("false\n"));
    // The error text itself contains "high-contrast", so the whole answer has to be read as true,
    // not searched for a word.
    EXPECT_FALSE(engine::IsGsettingsTrue("No such key \"high-contrast\"\n"));
    EXPECT_FALSE(engine::IsGsettingsTrue(""));
}

// Each script becomes the body of the fake gsettings. The first prints true only for exactly these
// arguments, so asking for another key would fail the test. The third prints true but exits with
// 1, so the exit status matters as well as the output.
TEST_F(DesktopProbe, BelievesOnlyAPromptTrueFromTheAccessibilityKey) {
    struct Case {
        const char* script;
        bool expected;
    };
    const Case cases[] = {
        {R"([ "$*" = "get org.gnome.desktop.a11y.interface high-contrast" ] && echo true)", true},
        {"echo false", false},
        {"echo true; exit 1", false},
        {"echo nonsense", false},
        {"sleep 5; echo true", false},  // too late: stopped
    };
    for (const Case& c : cases) {
        // All cases fail on the same line, so the trace is what tells them apart.
        SCOPED_TRACE(c.script);
        FakeGsettings(c.script);
        // The limit of 300 ms is far below the 5 s that the last script sleeps, so waiting for its
        // answer would give the wrong result.
        EXPECT_EQ(engine::ProbeDesktopHighContrast(300ms), c.expected);
    }
}

TEST_F(DesktopProbe, AHighContrastGtkThemeNeedsNoProgram) {
    // The desktop says no here, so a yes can come only from GTK_THEME.
    FakeGsettings("echo false");
    setenv("GTK_THEME", "HighContrast", 1);
    EXPECT_TRUE(engine::ProbeDesktopHighContrast(300ms));
    std::filesystem::remove(dir / "gsettings");
    // Needed for the next check and for later tests: TearDown puts GTK_THEME back only if it was
    // set before, so the value would otherwise stay in the process.
    unsetenv("GTK_THEME");
    EXPECT_FALSE(engine::ProbeDesktopHighContrast(300ms)) << "no gsettings at all";
}

}  // namespace
