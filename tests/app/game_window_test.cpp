// The game in a window (SDL's windowless drivers stand in for a display):
// keys, idle drawing and the start without a display.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/game/game_app.h"
#include "engine/util/json.h"
#include "game/core/events/base_behaviour.h"
#include "game/core/events/event_controller.h"
#include "game/core/record/date_time.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "tests/engine/temp_dir.h"

namespace {

// Plays the whole game in-process and judges it by the JSON state dumps it leaves behind. A test
// writes a script naming the dump files, RunWindowed runs it, and Load reads the dumps back; a
// dump that was never written loads as null, which is how a run that ended too early shows up. The
// controllers, pool, caches and clock are process-wide statics, so ResetProcessState must run
// before and after every GameApp. The last test has no script and does both resets itself.
void ResetProcessState() {
    game::core::EventController::ResetStaticState();
    game::core::BaseBehaviour::ClearSharedCaches();
    game::core::Controllers::Clear();
    game::core::Pool::Clear();
    game::core::DateTime::UseClock(nullptr);
}

// Runs the shipped game windowed on a script; returns the exit code.
int RunWindowed(const engine::testing::TempDir& dir, const std::string& script,
                const std::function<void(fizzwell::GameOptions&)>& adjust = {}) {
    ResetProcessState();
    const auto file = (dir / "run.txt").string();
    // A first start shows the consent notice: accept it, as a player would.
    std::ofstream(file) << std::string("button BtnAccept\n") + script;
    fizzwell::GameOptions options;
    options.width = 270;
    options.height = 480;
    // Marks the size as asked for. The desktop-fit test clears this through `adjust` to let the
    // game choose its window.
    options.windowGiven = true;
    options.assetsDir = FIZZWELL_ASSETS_DIR;
    options.dataDir = (dir / "data").string();
    // The unnamed stream above closed at the end of its statement, so the script is complete on
    // disk before the game opens it.
    options.scriptFile = file;
    options.seedGiven = true;
    // Runs after the defaults so that it can override them; the check is needed because calling an
    // empty std::function throws.
    if (adjust) adjust(options);
    // The temporary GameApp is destroyed when this statement ends, so the reset below never pulls
    // the statics from under a live game.
    const int code = fizzwell::GameApp(options).Run();
    ResetProcessState();
    return code;
}

// Gives null instead of failing when the dump can't be loaded, leaving each test to assert with
// its own message.
engine::Json Load(const engine::testing::TempDir& dir, const std::string& name) {
    auto dump = engine::LoadJsonFile((dir / name).string());
    return dump ? *dump.value : engine::Json{};
}

bool Shows(const engine::Json& state, const std::string& popup) {
    for (const auto& name : state.value("activePopups", engine::Json::array()))
        if (name == popup) return true;
    return false;
}

TEST(GameWindow, EscapeInALevelPausesAndBacksOutOfThePauseButNeverQuits) {
    engine::testing::TempDir dir;
    // Each escape gets 40 frames to take effect. The last two form a pair, pause then resume, so
    // the final dump must show play again.
    const std::string script =
        "frames 20\nbutton BtnStart\nframes 40\nbutton BtnPlay\nframes 45\n"
        "key escape\nframes 40\nstate " +
        (dir / "paused.json").string() + "\nkey escape\nframes 40\nstate " + (dir / "resumed.json").string() +
        "\nkey escape\nframes 40\nkey escape\nframes 40\nstate " + (dir / "again.json").string() + "\nquit\n";
    EXPECT_EQ(RunWindowed(dir, script), 0);
    const engine::Json paused = Load(dir, "paused.json"), resumed = Load(dir, "resumed.json"),
                       again = Load(dir, "again.json");
    ASSERT_FALSE(paused.is_null()) << "the game ended at the first escape";
    EXPECT_TRUE(Shows(paused, "PopupPause"));
    EXPECT_EQ(paused["stateGame"], 2) << "paused";
    ASSERT_FALSE(resumed.is_null());
    EXPECT_FALSE(Shows(resumed, "PopupPause"));
    EXPECT_EQ(resumed["stateGame"], 1) << "playing again";
    ASSERT_FALSE(again.is_null()) << "the game ended at a later escape";
    EXPECT_EQ(again["stateGame"], 1);
}

TEST(GameWindow, AnIdleMenuDrawsNothingNew) {
    engine::testing::TempDir dir;
    const std::string script = "frames 60\nstate " + (dir / "settled.json").string() + "\nframes 60\nstate " +
                               (dir / "idle.json").string() +
                               "\nbutton BtnStart\nframes 40\nbutton BtnPlay\nframes 30\nstate " +
                               (dir / "level.json").string() + "\nquit\n";
    EXPECT_EQ(RunWindowed(dir, script), 0);
    const engine::Json settled = Load(dir, "settled.json"), idle = Load(dir, "idle.json"),
                       level = Load(dir, "level.json");
    ASSERT_TRUE(settled.contains("framesDrawn") && idle.contains("framesDrawn") && level.contains("framesDrawn"));
    EXPECT_GT(settled["framesDrawn"].get<int>(), 0);
    // Sixty frames pass between the dumps, yet the counter may grow by one at most: from 45, say,
    // only 45 or 46 passes.
    EXPECT_LE(idle["framesDrawn"].get<int>() - settled["framesDrawn"].get<int>(), 1)
        << "a second at the idle menu was drawn again";
    // Guards the check above: a counter that had simply stopped would pass the idle test but fail
    // here.
    EXPECT_GT(level["framesDrawn"].get<int>(), idle["framesDrawn"].get<int>()) << "the level's start is drawn";
}

// SDL's windowless display is 1024x768: too short for the preferred
// 540x960 window.
TEST(GameWindow, TheFirstWindowFitsTheDesktopAndTheNextStartOpensWhereThePlayerLeftIt) {
    engine::testing::TempDir dir;
    const std::string script = "frames 2\nstate " + (dir / "state.json").string() + "\nquit\n";
    const auto preferred = [](fizzwell::GameOptions& o) {
        o.width = 540;
        o.height = 960;
        o.windowGiven = false;
    };
    ASSERT_EQ(RunWindowed(dir, script, preferred), 0);
    const engine::Json first = Load(dir, "state.json")["window"];
    ASSERT_TRUE(first.is_object());
    // The bottom edge, not just the height, must lie on the 768-pixel desktop.
    EXPECT_LE(first["y"].get<int>() + first["h"].get<int>(), 768);
    EXPECT_GE(first["y"].get<int>(), 0);
    // The window shrinks in proportion: 9/16 is 0.5625, so a 432x768 window would pass and a
    // full-width one cut to 768 high (0.703) would not.
    EXPECT_NEAR(first["w"].get<double>() / first["h"].get<double>(), 9.0 / 16, 0.01);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "window.json"));

    // The player moved and shrank it.
    std::ofstream(dir / "data" / "window.json") << R"({"x": 50, "y": 60, "w": 300, "h": 600})";
    ASSERT_EQ(RunWindowed(dir, script, preferred), 0);
    // 300x600 is not 9:16, so this also shows that a saved window is restored as it is, not
    // reshaped.
    EXPECT_EQ(Load(dir, "state.json")["window"], (engine::Json{{"x", 50}, {"y", 60}, {"w", 300}, {"h", 600}}));

    // --window still decides the size.
    ASSERT_EQ(RunWindowed(dir, script), 0);
    const engine::Json asked = Load(dir, "state.json")["window"];
    // Only the size is checked; the position is left open.
    EXPECT_EQ(asked["w"], 270);
    EXPECT_EQ(asked["h"], 480);
}

// Restores an environment variable when the test ends.
class EnvUnset {
public:
    explicit EnvUnset(const char* name) : m_Name(name) {
        // Copied before unsetenv, which may invalidate the pointer getenv returned.
        if (const char* v = std::getenv(name)) m_Value = v;
        unsetenv(name);
    }
    ~EnvUnset() {
        if (m_Value) setenv(m_Name, m_Value->c_str(), 1);
    }

private:
    // Not a copy: the name must outlive this object, as string literals do.
    const char* m_Name;
    // Empty when the variable was not set, in which case the destructor leaves it unset.
    std::optional<std::string> m_Value;
};

TEST(GameWindow, WithoutADisplayTheGameSaysSoAndStops) {
    // The runtime directory goes too, because a Wayland client without WAYLAND_DISPLAY still tries
    // a default socket there. Declared first, these are restored after everything else in the test
    // is gone.
    const EnvUnset display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER"),
        runtime("XDG_RUNTIME_DIR");
    engine::testing::TempDir dir;
    ResetProcessState();
    fizzwell::GameOptions options;
    options.assetsDir = FIZZWELL_ASSETS_DIR;
    options.dataDir = (dir / "data").string();
    EXPECT_EQ(fizzwell::GameApp(options).Run(), 1);
    ResetProcessState();
}

}  // namespace
