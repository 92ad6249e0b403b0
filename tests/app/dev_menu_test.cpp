// The developer menu in the shipped game, driven by a script: the corner
// gesture, the access code, entries by title, a rejected input, a switch.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "puzzle/io/puzzle_config.h"
#include "puzzle/level_choice.h"
#include "tests/app/game_process.h"
#include "tests/engine/temp_dir.h"

namespace {

constexpr const char* kGesture =
    "tap 1000 100\ntap 80 1850\ntap 1000 100\ntap 80 1850\ntap 1000 100\ntap 80 1850\ntap 1000 100\ntap 80 1850\n"
    "frames 2\n";

class DevMenuScene : public ::testing::Test {
protected:
    engine::testing::TempDir dir;
    // The next run starts on a data directory that has no answer to the
    // consent notice yet, so the notice shows (a later run keeps the answer).
    bool newPlayer = true;

    // Runs the script after accepting the consent notice if it shows;
    // returns the dump written by its last `state` line.
    nlohmann::json Run(const std::string& code, const std::string& body, const std::vector<std::string>& extra = {}) {
        const auto script = dir.Path() / "script.txt";
        const auto state = dir.Path() / "state.json";
        std::ofstream(script) << "wait 0.5\n"
                              << (newPlayer ? "button BtnAccept\n" : "") << "wait 0.5\n"
                              << body << "frames 2\nstate " << state.string() << "\nquit\n";
        newPlayer = false;
        setenv("FIZZWELL_DEV_ACCESS_CODE", code.c_str(), 1);
        fizzwell::testing::GameProcessOptions options;
        options.arguments = {"--headless", "--data-dir", (dir.Path() / "data").string(), "--script", script.string()};
        options.arguments.insert(options.arguments.end(), extra.begin(), extra.end());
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

// The gesture's corner taps open the menu's settings popup too: the player
// closes it and plays.
TEST_F(DevMenuScene, SetLevelThenPlayStartsThatLevel) {
    const auto state = Run("c", std::string(kGesture) +
                                    "text c\nbutton Set%20Level/1\ntext 25\nbutton Set%20Level\nbutton Close\n"
                                    "frames 2\nbutton ButtonClose\nwait 0.5\nbutton BtnStart\nwait 1\n"
                                    "button BtnPlay\nwait 1\n");
    EXPECT_EQ(state["level"], 24);
    EXPECT_EQ(state["stateGame"], 1) << "level 25 in play";
    EXPECT_EQ(state["activePopups"], nlohmann::json::array());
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
    newPlayer = true;
    const auto fresh = Run("c", "");
    EXPECT_EQ(fresh["money"], 0);
}

}  // namespace

namespace {

// The corner gesture with taps clear of the menu's and the play screen's
// buttons, so that it opens the menu and nothing else.
constexpr const char* kClearGesture =
    "tap 1000 300\ntap 80 1600\ntap 1000 300\ntap 80 1600\ntap 1000 300\ntap 80 1600\ntap 1000 300\ntap 80 1600\n"
    "frames 2\ntext c\n";
constexpr const char* kPlay = "button BtnStart\nwait 1\nbutton BtnPlay\nwait 1\n";
// The tables in which the solver makes nearly every level.
const std::vector<std::string> kSolverTables = {
    "--verbose",           "--switch", "isDifficultyZeph=true",   "--switch",
    "difficultyVersion=7", "--switch", "isNewLevelGenerator=true"};

// The level choice of the shipped tables under those switches.
puzzle::LevelChoiceInput ChoiceInput(int levelIndex) {
    static const puzzle::LevelList tutorials = puzzle::io::LoadTutorialLevels(
        puzzle::io::TutorialLevelsFile(FIZZWELL_ASSETS_DIR));
    static const std::vector<puzzle::LevelDesignConfig> designs = puzzle::io::LoadLevelDesigns(
        puzzle::io::LevelDesignFile(FIZZWELL_ASSETS_DIR));
    puzzle::LevelChoiceInput input;
    input.levelIndex = levelIndex;
    input.switches.isDifficultyZeph = true;
    input.switches.difficultyVersion = 7;
    input.switches.isNewLevelGenerator = true;
    input.tutorials = &tutorials;
    input.levelDesigns = &designs;
    return input;
}

// Numbers of the first solver-made levels from level 1001 on.
std::vector<int> SolverMadeLevelNumbers(int count) {
    std::vector<int> numbers;
    for (int index = 1000; static_cast<int>(numbers.size()) < count; ++index)
        if (puzzle::SolverLevelRequestFor(ChoiceInput(index))) numbers.push_back(index + 1);
    return numbers;
}

std::vector<std::vector<int>> Liquids(const puzzle::LevelData& level) {
    std::vector<std::vector<int>> tubes;
    for (const puzzle::TubeData& tube : level.tubes) tubes.push_back(tube.liquids);
    return tubes;
}

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string ChooseLevel(int levelNumber) {
    return "button Set%20Level/1\ntext " + std::to_string(levelNumber) + "\nbutton Set%20Level\n";
}

struct MenuLevelStart {
    const char* name;
    bool inPlay;              // chosen while a level is played, else at the main menu
    std::vector<int> chosen;  // level numbers chosen one after the other, in one frame
};

// A solver-made level chosen in the menu starts as any level start does:
// made on the worker, never on the main thread, and only the last of
// several quick choices starts.
TEST_F(DevMenuScene, AChosenSolverMadeLevelIsMadeOnTheWorkerAndStartsOnce) {
    const std::vector<int> levels = SolverMadeLevelNumbers(2);
    const MenuLevelStart cases[] = {
        {"in play", true, {levels[0]}},
        {"twice in play", true, {levels[0], levels[1]}},
        {"at the menu", false, {levels[1]}},
    };
    for (const MenuLevelStart& c : cases) {
        SCOPED_TRACE(c.name);
        std::string choices;
        for (int number : c.chosen) choices += ChooseLevel(number);
        const std::string body = c.inPlay ? std::string(kPlay) + kClearGesture + choices + "button Close\nwait 1\n"
                                          : std::string(kClearGesture) + choices + "button Close\nframes 2\n" + kPlay;
        std::filesystem::remove_all(dir.Path() / "data");
        newPlayer = true;
        const auto state = Run("c", body, kSolverTables);
        const int chosen = c.chosen.back();
        ASSERT_EQ(state["level"], chosen - 1);
        EXPECT_EQ(state["stateGame"], 1);
        ASSERT_EQ(state["switches"]["difficultyVersion"], 7);
        ASSERT_EQ(state["switches"]["isNewLevelGenerator"], true);
        const puzzle::LevelChoiceInput input = ChoiceInput(chosen - 1);
        EXPECT_EQ(state["tubes"].get<std::vector<std::vector<int>>>(), Liquids(puzzle::ChooseLevel(input).level));
        EXPECT_EQ(state["levelMaking"]["madeOnMainThread"], 0);
        EXPECT_TRUE(state["levelMaking"]["making"].is_null());
        std::ifstream log(dir.Path() / "stderr.txt");
        const std::string err((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        for (int number : c.chosen)
            EXPECT_EQ(CountOf(err, "Level " + std::to_string(number) + " set up"), number == chosen ? 1 : 0)
                << "level " << number;
    }
}

}  // namespace
