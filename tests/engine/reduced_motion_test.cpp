// How the game learns that the desktop asks for fewer animations.
#include "engine/app/reduced_motion.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/fake_gsettings.h"

namespace {

using namespace std::chrono_literals;
using ReducedMotionProbe = engine::testing::FakeGsettingsTest;

// Each script stands in for the gsettings command. The answer is true only if it prints false,
// exits with 0 and does so within the 300 ms limit.
TEST_F(ReducedMotionProbe, BelievesOnlyAPromptFalseFromTheAnimationsKey) {
    struct Case {
        const char* script;
        bool expected;
    };
    // The first row also checks the arguments: with any others the bracket test fails, nothing is
    // printed and the probe would return false.
    const Case cases[] = {
        {R"([ "$*" = "get org.gnome.desktop.interface enable-animations" ] && echo false)", true},
        {"echo true", false},
        {"echo false; exit 1", false},
        {"echo 'No such key'", false},
        {"sleep 5; echo false", false},  // too late: stopped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        FakeGsettings(c.script);
        EXPECT_EQ(engine::ProbeDesktopReducedMotion(300ms), c.expected);
    }
    std::filesystem::remove(dir / "gsettings");
    EXPECT_FALSE(engine::ProbeDesktopReducedMotion(300ms)) << "no gsettings at all";
}

TEST(ReducedMotion, TheVariableDecidesBeforeTheDesktopIsAsked) {
    const char* old = std::getenv("FIZZWELL_REDUCED_MOTION");
    // Copied before the loop overwrites the variable, since setenv() may invalidate the old
    // pointer.
    const std::string kept = old ? old : "";
    // Both "1" and "on" ask for reduced motion, while "0" refuses it.
    for (const auto& [value, expected] : {std::pair{"1", true}, std::pair{"on", true}, std::pair{"0", false}}) {
        setenv("FIZZWELL_REDUCED_MOTION", value, 1);
        EXPECT_EQ(engine::DesktopAsksReducedMotion(), expected) << value;
    }
    if (old)
        setenv("FIZZWELL_REDUCED_MOTION", kept.c_str(), 1);
    else
        unsetenv("FIZZWELL_REDUCED_MOTION");
}

}  // namespace
