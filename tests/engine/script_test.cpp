/*
 * Checks the parser for input scripts and the runner that plays them. Parser tests compare the
 * commands, or the one error, produced from a text. Runner tests feed parsed commands to a fake
 * host, calling the runner once per frame, and compare the host's log, in which each entry carries
 * its frame number.
 */
#include "engine/app/script.h"

#include <gtest/gtest.h>

namespace {

using engine::ScriptCommand;
using K = ScriptCommand::Kind;

TEST(Script, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
    const auto result = engine::ParseScript(
        "# start\n\nwait 0.5\nframes 3   # inline comment\ntap 540 960.5\ntube 2\nbutton Play\nkey escape\n"
        "shot out/a.png\nstate out/s.json\ndown 1 2\nmove 3 4\nup 5 6\nclock 2000\nquit\n");
    ASSERT_EQ(result.error, "");
    std::vector<K> kinds;
    for (const auto& c : result.commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Frames, K::Tap, K::Tube, K::Button, K::Key, K::Shot, K::State, K::Down,
                                     K::Move, K::Up, K::Clock, K::Quit}));
    EXPECT_DOUBLE_EQ(result.commands[11].number, 2000);
    EXPECT_DOUBLE_EQ(result.commands[0].number, 0.5);
    EXPECT_EQ(result.commands[2].point, (engine::Vec2{540, 960.5f}));
    EXPECT_EQ(result.commands[2].line, 5);
    EXPECT_EQ(result.commands[4].text, "Play");
}

TEST(Script, ErrorsNameTheLine) {
    // Some values sit just past a type's range: 9223372036854775808 is 2^63, 4294967296 is 2^32
    // and would wrap to tube 0, and 1e39 does not fit a float.
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"tap 10\n", "line 1: tap needs X and Y"},
        {"\n\nframes 2.5", "line 3: frames needs a whole number"},
        {"wait -1", "line 1: wait needs one number that is not negative"},
        {"wait soon", "line 1: wait needs one number that is not negative"},
        {"shot", "line 1: shot needs one name"},
        {"quit now", "line 1: quit takes nothing after it"},
        {"clock later", "line 1: clock needs a number of seconds"},
        {"background 1", "line 1: background takes nothing after it"},
        // Limits that keep every script finite and every number in range.
        {"frames 1e300", "line 1: frames takes at most 216000"},
        {"frames 9223372036854775808", "line 1: frames takes at most 216000"},
        {"wait 1e18", "line 1: wait takes at most 3600"},
        {"tube 4294967296", "line 1: tube takes at most 63"},
        {"tap 1e39 0", "line 1: tap takes X and Y from -100000 to 100000"},
        {"clock -1e300", "line 1: clock takes at most 10 years either way"},
        {"frames 1\nwait inf", "line 2: wait needs one number that is not negative"},
    };
    for (const auto& [text, error] : cases) {
        const auto result = engine::ParseScript(text);
        EXPECT_EQ(result.error, error) << text;
        // One bad line discards everything, even the valid commands before it.
        EXPECT_TRUE(result.commands.empty());
    }
}

// Notes what the runner asks for; hasButton and shotError choose whether a button is found and
// whether a shot fails.
struct FakeHost : engine::ScriptHost {
    std::vector<std::string> log;
    int frame = 0;
    bool hasButton = false;
    std::string shotError;
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(frame)); }
    // The kind is ignored, so any pointer command would be logged as a tap, with only the whole
    // part of x.
    void Pointer(K, engine::Vec2 p) override { Note("tap " + std::to_string(static_cast<int>(p.x))); }
    bool TapTube(int) override { return false; }
    bool TapButton(const std::string& name) override {
        if (hasButton) Note("button " + name);
        return hasButton;
    }
    void Key(const std::string& k) override { Note("key " + k); }
    std::string Shot(const std::string& p) override {
        Note("shot " + p);
        // An empty string means success; any other text is the reason for the failure.
        return shotError;
    }
    std::string State(const std::string& p) override {
        Note("state " + p);
        return {};
    }
    std::string AdvanceClock(double seconds) override {
        Note("clock " + std::to_string(static_cast<int>(seconds)));
        return {};
    }
    void Background() override { Note("background"); }
    void Quit() override { Note("quit"); }
};

// The loop counter is the host's own frame field, so notes made during a call carry that call's
// frame, starting at 0.
void RunFrames(engine::ScriptRunner& runner, FakeHost& host, int frames) {
    for (host.frame = 0; host.frame < frames; ++host.frame) runner.Frame(host);
}

TEST(ScriptRunner, WaitsInWholeFramesAndCarriesOnPastMissingTargets) {
    auto script = engine::ParseScript(
        "tap 1 1\nwait 0.5\ntap 2 2\nframes 1\nbutton Gone\ntube 4\nclock 60\nkey a\nquit\ntap 9 9");
    engine::ScriptRunner runner(script.commands);
    FakeHost host;
    RunFrames(runner, host, 100);
    // Half a second is 30 frames, and one more leads to 31. The missing button and tube leave no
    // entry, cost no frame and set no error, and nothing runs after quit.
    EXPECT_EQ(host.log, (std::vector<std::string>{"tap 1@0", "tap 2@30", "clock 60@31", "key a@31", "quit@31"}));
    EXPECT_TRUE(runner.Finished());
    EXPECT_EQ(runner.Error(), "");
}

TEST(ScriptRunner, AFailedShotStopsTheScriptWithItsLine) {
    auto script = engine::ParseScript("frames 2\nshot /nowhere/x.png\ntap 1 1");
    engine::ScriptRunner runner(script.commands);
    FakeHost host;
    host.shotError = "cannot write";
    RunFrames(runner, host, 10);
    EXPECT_EQ(host.log, (std::vector<std::string>{"shot /nowhere/x.png@2"}));
    EXPECT_EQ(runner.Error(), "script line 2: cannot write");
}

}  // namespace
