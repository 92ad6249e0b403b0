// The developer menu in the shipped game, driven by a script: the corner
// gesture, the access code, entries by title, a rejected input, a switch.
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/game_process.h"
#include "tests/engine/temp_dir.h"

namespace {

constexpr const char* kGesture =
    "tap 1000 100\ntap 80 1850\ntap 1000 100\ntap 80 1850\ntap 1000 100\ntap 80 1850\ntap 1000 100\ntap 80 1850\n"
    "frames 2\n";

class DevMenuScene : public ::testing::Test {
protected:
    engine::testing::TempDir dir;

    // Runs the script after accepting the consent notice; returns the dump
    // written by its last `state` line.
    nlohmann::json Run(const std::string& code, const std::string& body) {
        const auto script = dir.Path() / "script.txt";
        const auto state = dir.Path() / "state.json";
        std::ofstream(script) << "wait 0.5\nbutton BtnAccept\nwait 0.5\n"
                              << body << "frames 2\nstate " << state.string() << "\nquit\n";
        setenv("FIZZWELL_DEV_ACCESS_CODE", code.c_str(), 1);
        fizzwell::testing::GameProcessOptions options;
        options.arguments = {"--headless", "--data-dir", (dir.Path() / "data").string(), "--script", script.string()};
        options.stderrFile = (dir.Path() / "stderr.txt").string();
        const auto exit = fizzwell::testing::RunGame(options);
        unsetenv("FIZZWELL_DEV_ACCESS_CODE");
        EXPECT_EQ(exit.exitCode, 0) << exit.err;
        std::ifstream in(state);
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(DevMenuScene, TheRightCodeOpensTheMenuAndAWrongOneDoesNot) {
    const auto right = Run("Fizz42", std::string(kGesture) + "text fizz42\n");
    EXPECT_EQ(right["devMenu"]["state"], 2);
    const auto wrong = Run("Fizz42", std::string(kGesture) + "text fizz41\n");
    EXPECT_EQ(wrong["devMenu"]["state"], 1);
    const auto none = Run("", std::string(kGesture) + kGesture);
#ifdef NDEBUG
    EXPECT_EQ(none["devMenu"]["state"], 0);
#else
    // A development build (the sanitizer presets) opens it without a code.
    EXPECT_EQ(none["devMenu"]["state"], 2);
#endif
}

TEST_F(DevMenuScene, SetLevelThenPlayStartsThatLevel) {
    const auto state = Run("c", std::string(kGesture) +
                                    "text c\nbutton Set%20Level/1\ntext 25\nbutton Set%20Level\nbutton Close\n"
                                    "frames 2\nbutton BtnPlay\nwait 1\n");
    EXPECT_EQ(state["level"], 24);
    EXPECT_EQ(state["devMenu"]["state"], 0);
}

TEST_F(DevMenuScene, AddMoneyPaysAndARejectedInputSaysWhyAndKeepsTheMenuOpen) {
    const auto paid = Run("c", std::string(kGesture) + "text c\nbutton Add%20Money\nframes 2\n");
    EXPECT_EQ(paid["money"], 1000);
    const auto refused = Run("c",
                             std::string(kGesture) + "text c\nbutton Add%20Money/1\ntext 12abc\nbutton Add%20Money\n");
    EXPECT_EQ(refused["money"], 1000);  // the earlier run's coins, nothing more
    EXPECT_EQ(refused["devMenu"]["state"], 2);
    EXPECT_NE(refused["devMenu"]["message"].get<std::string>().find("12abc"), std::string::npos);
}

TEST_F(DevMenuScene, SearchFindsSetLevelAndASwitchEntryChangesTheRun) {
    const auto state = Run("c", std::string(kGesture) +
                                    "text c\nbutton Game/isWaterBall:%20true\nbutton Search\ntext LEVEL\n");
    EXPECT_EQ(state["switches"]["isWaterBall"], false);
    EXPECT_EQ(state["tapMode"], "multi");
    const auto visible = state["devMenu"]["visibleEntries"];
    EXPECT_NE(std::find(visible.begin(), visible.end(), "Set Level"), visible.end());
    for (const auto& title : visible) EXPECT_NE(title.get<std::string>().find("evel"), std::string::npos) << title;
}

}  // namespace

namespace {

TEST_F(DevMenuScene, TheSolverSweepReportsItsProgressInTheMenu) {
    const auto state = Run("c",
                           std::string(kGesture) +
                               "text c\nbutton Find%20Levels%20Cannot%20Solve/2\ntext 5\n"
                               "button Find%20Levels%20Cannot%20Solve\nwait 20\nbutton Search\ntext CurrentLevel\n");
    const auto visible = state["devMenu"]["visibleEntries"];
    ASSERT_EQ(visible.size(), 1u) << visible;
    EXPECT_EQ(visible[0], "FindCannotSolve: 0 | CurrentLevel: 5");
}

TEST_F(DevMenuScene, ThemeAndInfiniteLivesEntriesChangeTheGame) {
    const auto state = Run("c", std::string(kGesture) +
                                    "text c\nbutton Switch%20Theme/Day\nbutton Toggle%20Infinite%20Live:%20false\n"
                                    "button Search\ntext Infinite\n");
    EXPECT_EQ(state["devMenu"]["visibleEntries"][0], "Toggle Infinite Live: true");
}

}  // namespace

namespace {

TEST_F(DevMenuScene, TheMenusOwnEntriesChangeTheRun) {
    const auto state = Run("c", std::string(kGesture) +
                                    "text c\nbutton Show%20FPS\nbutton Toggle%20Debug%20Log\nbutton Time%20Scale/1\n"
                                    "text abc\nbutton Time%20Scale\nbutton Search\ntext %20\n");
    const auto visible = state["devMenu"]["visibleEntries"];
    auto has = [&](const char* title) { return std::find(visible.begin(), visible.end(), title) != visible.end(); };
    EXPECT_TRUE(has("Hide FPS"));
    EXPECT_TRUE(has("Debug Log: enabled"));
    EXPECT_NE(state["devMenu"]["message"].get<std::string>().find("Time Scale"), std::string::npos);
}

TEST_F(DevMenuScene, ResetDeletesTheRecordAndQuits) {
    Run("c", std::string(kGesture) + "text c\nbutton Add%20Money\nbutton Close\nbackground\n");
    const auto reset = dir.Path() / "reset.txt";
    std::ofstream(reset) << "wait 0.5\n" << kGesture << "text c\nbutton RESET%20Player%20Data!!!!!\nframes 5\n";
    setenv("FIZZWELL_DEV_ACCESS_CODE", "c", 1);
    fizzwell::testing::GameProcessOptions options;
    options.arguments = {"--headless", "--data-dir", (dir.Path() / "data").string(), "--script", reset.string()};
    options.stderrFile = (dir.Path() / "stderr.txt").string();
    const auto exit = fizzwell::testing::RunGame(options);
    unsetenv("FIZZWELL_DEV_ACCESS_CODE");
    EXPECT_EQ(exit.exitCode, 0) << exit.err;
    // A new start is a new player: the consent notice again, no coins.
    const auto fresh = Run("c", "");
    EXPECT_EQ(fresh["money"], 0);
}

}  // namespace
