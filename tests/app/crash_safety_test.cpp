// The player record against the worst a machine does to a game: killed with
// SIGKILL at any moment while it plays and saves, a disk that refuses the
// writes, two games on one data directory. The record on disk is always the
// last one committed, never lost and never damaged.
//
// FIZZWELL_CRASH_ROUNDS sets the number of kill rounds (default 30; a long
// run: FIZZWELL_CRASH_ROUNDS=500 build/default/tests/app/app_tests
// --gtest_filter='CrashSafety.*').
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "engine/app/script.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/preference_store.h"
#include "engine/util/json.h"
#include "puzzle/level_data.h"
#include "puzzle/solver/auto_solve.h"
#include "tests/app/game_process.h"
#include "tests/engine/temp_dir.h"

namespace {

// Under the sanitizers the game runs many times slower: fewer levels and
// rounds keep the suite's time in bounds there (the plain build runs them all).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

using fizzwell::testing::GameExit;
using fizzwell::testing::GameProcessOptions;
using fizzwell::testing::RunGame;
namespace fs = std::filesystem;

// What the record holds that play changes: the level reached and the coins.
struct Progress {
    long long level = 0;
    long long money = 0;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "{level " << p.level << ", money " << p.money << "}";
}

GameProcessOptions Game(const fs::path& dataDir, const fs::path& script, const fs::path& stderrFile) {
    GameProcessOptions options;
    options.arguments = {"--headless",   "--window",          "270x480",    "--seed",         "3",
                         "--switch",     "isWaterBall=false", "--data-dir", dataDir.string(), "--script",
                         script.string()};
    options.stderrFile = stderrFile.string();
    options.scriptMayTapNothing = true;  // a won level's script presses every end screen's buttons
    return options;
}

std::optional<engine::Json> ReadJson(const fs::path& file) {
    auto loaded = engine::LoadJsonFile(file.string());
    if (!loaded) return std::nullopt;
    return *loaded.value;
}

// The record as fizzwell-cli prints it, read-only, and whether it was whole.
struct StoredRecord {
    bool readable = false;  // the tool read the store and the record in it
    bool present = false;
    Progress progress;
    std::string problem;
};

StoredRecord ReadRecord(const fs::path& dataDir, const fs::path& work) {
    StoredRecord result;
    const fs::path out = work / "record.json", err = work / "record.err";
    const std::string command = std::string(FIZZWELL_CLI) + " record --data-dir " + dataDir.string() + " >" +
                                out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    const std::string errors = fizzwell::testing::ReadWhole(err.string());
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos || name.find(".damaged-") != std::string::npos)
            result.problem += "set aside: " + name + "; ";
    }
    if (status != 0 || errors.find("damaged") != std::string::npos) {
        result.problem += "the tool says: " + errors;
        return result;
    }
    result.readable = result.problem.empty();
    result.present = errors.find("no stored record") == std::string::npos;
    const auto json = ReadJson(out);
    if (!json) {
        result.readable = false;
        result.problem += "no JSON printed";
        return result;
    }
    result.progress = {(*json)["level"].get<long long>(), (*json)["money"].get<long long>()};
    return result;
}

// A script that wins the first levels of a new record, sending the app to
// the background after each win (a save) and dumping the state after it.
// It is built level by level from the game's own state dumps, so its taps
// fit the levels the game deals.
class WinningScript {
public:
    WinningScript(const fs::path& work, int levels) : m_Work(work) {
        // The consent notice comes first on a new data directory; the
        // booster popup stands before every level.
        m_Script = "button BtnAccept\nframes 30\nbutton BtnStart\nframes 40\nbutton BtnPlay\nframes 30\n";
        for (int level = 0; level < levels; ++level) {
            const auto state = Run("state " + (m_Work / "probe.json").string() + "\n");
            if (!state) return;
            puzzle::LevelData position;
            for (const auto& tube : (*state)["tubes"]) position.tubes.push_back({tube.get<std::vector<int>>()});
            position.numberTube = static_cast<int>(position.tubes.size());
            puzzle::Solve::AutoSolve solver;
            solver.isStopOnFirstResult = true;
            solver.SolveLevel(position, 4);
            solver.WaitForSolve();
            const auto moves = solver.BestSolve();
            if (moves.empty()) return;
            for (const auto& move : moves)
                // Waits long enough for the longest pour: a tap while the tubes
                // move would be refused.
                m_Script += "tube " + std::to_string(move.x) + "\nwait 0.6\ntube " + std::to_string(move.y) +
                            "\nwait 2.5\n";
            m_Script += "wait 2\nbackground\nstate @DIR@/state-" + std::to_string(level) +
                        ".json\nwait 0.5\nbutton ButtonNext\nbutton NextBtn\nbutton ButtonClose\nwait 6\n"
                        // an interstitial may come between levels
                        "button BtnCloseAd\nwait 1\nbutton BtnPlay\nframes 30\n";
            ++m_Levels;
        }
    }

    int Levels() const { return m_Levels; }
    // The script with its state dumps written into dir, after `prefix`.
    fs::path WriteFor(const fs::path& dir, const std::string& prefix = {}, bool states = true) const {
        std::string text = prefix + m_Script;
        if (!states)
            for (std::size_t at; (at = text.find("state @DIR@")) != std::string::npos;)
                text.erase(at, text.find('\n', at) + 1 - at);
        for (std::size_t at; (at = text.find("@DIR@")) != std::string::npos;) text.replace(at, 5, dir.string());
        fs::path file = dir / "script.txt";
        std::ofstream(file) << text << "quit\n";
        return file;
    }

private:
    std::optional<engine::Json> Run(const std::string& tail) const {
        const fs::path data = m_Work / "probe-data";
        fs::remove_all(data);
        const fs::path script = m_Work / "probe.txt";
        std::string text = m_Script + tail;
        // The state dumps of the levels played so far land in the work folder.
        for (std::size_t at; (at = text.find("@DIR@")) != std::string::npos;) text.replace(at, 5, m_Work.string());
        std::ofstream(script) << text << "quit\n";
        const GameExit run = RunGame(Game(data, script, m_Work / "probe.err"));
        if (run.exitCode != 0) {
            ADD_FAILURE() << "the probe run failed (" << run.exitCode << "): " << run.err;
            return std::nullopt;
        }
        return ReadJson(m_Work / "probe.json");
    }

    fs::path m_Work;
    std::string m_Script;
    int m_Levels = 0;
};

Progress ProgressIn(const engine::Json& state) {
    return {state["level"].get<long long>(), state["money"].get<long long>()};
}

class CrashSafety : public ::testing::Test {
protected:
    engine::testing::TempDir work;
};

TEST_F(CrashSafety, AKilledGameAlwaysLeavesTheLastCommittedRecord) {
    const int levels = kSanitized ? 2 : 5;
    const WinningScript winning(work.Path(), levels);
    ASSERT_EQ(winning.Levels(), levels) << "the script must win levels to have saves to check";
    // The uninterrupted run: every state it commits, in order.
    const fs::path refDir = work.Path() / "reference";
    fs::create_directories(refDir);
    const auto refStart = std::chrono::steady_clock::now();
    const GameExit ref = RunGame(Game(refDir / "data", winning.WriteFor(refDir), refDir / "err.txt"));
    const double refSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - refStart).count();
    ASSERT_EQ(ref.exitCode, 0) << ref.err;
    std::vector<Progress> committed{{0, 0}};
    for (int level = 0; level < winning.Levels(); ++level) {
        const auto state = ReadJson(refDir / ("state-" + std::to_string(level) + ".json"));
        ASSERT_TRUE(state);
        committed.push_back(ProgressIn(*state));
    }
    ASSERT_EQ(committed.back().level, winning.Levels()) << "the script wins every level it plays";

    const char* env = std::getenv("FIZZWELL_CRASH_ROUNDS");
    const int rounds = env ? std::max(1, std::atoi(env)) : kSanitized ? 4 : 30;
    std::mt19937 random(20261225);
    std::uniform_real_distribution<double> when(0.0, refSeconds * 1.05);
    int lost = 0, damaged = 0, killedMidRun = 0;
    for (int round = 0; round < rounds; ++round) {
        const fs::path dir = work.Path() / ("round-" + std::to_string(round));
        fs::create_directories(dir);
        const pid_t game = fizzwell::testing::StartGame(Game(dir / "data", winning.WriteFor(dir), dir / "err.txt"));
        std::this_thread::sleep_for(std::chrono::duration<double>(when(random)));
        killedMidRun += kill(game, SIGKILL) == 0;
        fizzwell::testing::WaitForGame(game, {});

        // The saves this run is known to have committed: each state dump
        // follows its save.
        std::size_t confirmed = 0;
        while (confirmed < static_cast<std::size_t>(winning.Levels()) &&
               ReadJson(dir / ("state-" + std::to_string(confirmed) + ".json")))
            ++confirmed;
        if (!fs::exists(dir / "data" / "prefs.db")) {
            lost += confirmed > 0;
            continue;
        }
        const StoredRecord stored = ReadRecord(dir / "data", dir);
        if (!stored.readable) {
            ++damaged;
            ADD_FAILURE() << "round " << round << ": " << stored.problem;
            continue;
        }
        const Progress found = stored.present ? stored.progress : Progress{};
        // The last committed state, or one committed after it (a save the
        // run finished before its state dump).
        bool ok = false;
        for (std::size_t i = confirmed; i < committed.size(); ++i) ok |= found == committed[i];
        if (!ok) {
            ++lost;
            ADD_FAILURE() << "round " << round << ": found " << found << ", last committed " << committed[confirmed];
        }
        fs::remove_all(dir);
    }
    std::cout << "crash safety: " << rounds << " rounds (" << killedMidRun << " killed mid-run), lost " << lost
              << ", damaged " << damaged << "\n";
    RecordProperty("rounds", rounds);
    RecordProperty("lost", lost);
    RecordProperty("damaged", damaged);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(damaged, 0);
}

// What a player pays or is paid for, each killed right after it: the record
// found on the next start holds the change (and the coins it cost), where a
// record saved only at pause and quit would hand it back.
struct KilledAfter {
    std::string name;
    std::string presetMoney;          // coins the record holds before the game starts ("": untouched)
    std::string setUp;                // the taps up to the screen of the change
    std::string change;               // the taps of the change itself
    std::vector<std::string> fields;  // record fields the change sets ("shop/x": in the state's shop section)
};

// The record as fizzwell-cli prints it, whole.
std::optional<engine::Json> StoredJson(const fs::path& dataDir, const fs::path& work) {
    const fs::path out = work / "stored.json";
    const std::string command = std::string(FIZZWELL_CLI) + " record --data-dir " + dataDir.string() + " >" +
                                out.string() + " 2>" + (work / "stored.err").string();
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return ReadJson(out);
}

engine::Json StateField(const engine::Json& state, const std::string& field) {
    if (field.rfind("shop/", 0) == 0) return state["shop"][field.substr(5)];
    return state[field];
}

TEST_F(CrashSafety, WhatThePlayerPaidOrWasPaidSurvivesAKillRightAfterIt) {
    const std::string toShop =
        "button BtnPlay\nframes 40\nbutton SettingBtn\nframes 40\nbutton ButtonShop\nframes 40\n";
    const std::vector<KilledAfter> cases = {
        {"the life a level start takes", "", "", "button BtnPlay\nframes 2\n", {"curentLives"}},
        // The house ad network is the game's ad double: its rewarded ad pays
        // once watched to its close button.
        {"coins of a rewarded ad",
         "",
         toShop,
         "button ButtonWatchAd\nwait 6\nbutton BtnCloseAd\nframes 2\n",
         {"money"}},
        {"a theme bought in the shop",
         "1000",
         toShop + "button TabTheme\nframes 10\n",
         "button ButtonWatchOpenRandom\nwait 1.5\nbutton ButtonClaim\nframes 2\n",
         {"money", "shop/currentThemeType", "shop/unlockedTheme"}},
    };
    for (const KilledAfter& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = work.Path() / c.fields.front() / std::to_string(&c - cases.data());
        fs::create_directories(dir);
        if (!c.presetMoney.empty()) {
            const std::string set = std::string(FIZZWELL_CLI) + " record --data-dir " + (dir / "data").string() +
                                    " --set money=" + c.presetMoney + " >/dev/null 2>&1";
            ASSERT_EQ(std::system(set.c_str()), 0);
        }
        const fs::path before = dir / "before.json", done = dir / "done.json", script = dir / "script.txt";
        std::ofstream(script) << "button BtnAccept\nframes 30\nbutton BtnStart\nframes 40\n"
                              << c.setUp << "state " << before.string() << "\n"
                              << c.change << "state " << done.string() << "\nwait 3600\nquit\n";
        const pid_t game = fizzwell::testing::StartGame(Game(dir / "data", script, dir / "err.txt"));
        for (int i = 0; i < 6000 && !ReadJson(done); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        kill(game, SIGKILL);
        fizzwell::testing::WaitForGame(game, {});
        const auto was = ReadJson(before), now = ReadJson(done);
        ASSERT_TRUE(was && now) << "the script reached its state dumps: "
                                << fizzwell::testing::ReadWhole((dir / "err.txt").string());
        EXPECT_EQ(fizzwell::testing::ReadWhole((dir / "err.txt").string()).find(engine::kScriptTappedNothing),
                  std::string::npos)
            << "every tap of the script found its button";
        const auto stored = StoredJson(dir / "data", dir);
        ASSERT_TRUE(stored) << "the record is readable after the kill";
        for (const std::string& field : c.fields) {
            const std::string key = field.rfind("shop/", 0) == 0 ? field.substr(5) : field;
            ASSERT_NE(StateField(*was, field), StateField(*now, field)) << field << ": the change happened";
            EXPECT_EQ((*stored)[key], StateField(*now, field)) << field << " as the game had it when killed";
        }
    }
}

// A disk that refuses every save after the first game: the second game
// plays on, every save it tries (background, quit) is refused, it says so
// with exit code 4, and the record is still the first game's.
TEST_F(CrashSafety, AFullDiskKeepsTheRecordCommittedBeforeIt) {
    const WinningScript winning(work.Path(), 1);
    ASSERT_EQ(winning.Levels(), 1);
    const fs::path dir = work.Path() / "full-disk";
    fs::create_directories(dir);
    // No state dumps: the disk would refuse those as well.
    const fs::path script = winning.WriteFor(dir, {}, false);
    ASSERT_EQ(RunGame(Game(dir / "data", script, dir / "err.txt")).exitCode, 0);
    const StoredRecord before = ReadRecord(dir / "data", dir);
    ASSERT_TRUE(before.readable && before.present) << before.problem;
    {
        // Padding so that any rewrite of the store needs more room than the
        // limit below leaves.
        auto store = engine::PreferenceStore::Open(engine::PreferenceFile(dir / "data"));
        ASSERT_TRUE(store.store) << store.error;
        for (int k = 0; k < 40; ++k) store.store->SetString("padding" + std::to_string(k), std::string(4000, 'p'));
        ASSERT_TRUE(store.store->Save());
    }
    GameProcessOptions full = Game(dir / "data", script, dir / "err.txt");
    full.fileSizeLimit = 48L * 1024;
    const GameExit run = RunGame(full);
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.err.find("could not be saved"), std::string::npos) << run.err;
    const StoredRecord after = ReadRecord(dir / "data", dir);
    ASSERT_TRUE(after.readable) << after.problem;
    EXPECT_EQ(after.progress, before.progress);
}

// Two games on one data directory: the second refuses at once with a clear
// message; the first plays on as if alone, and what it saved is whole.
TEST_F(CrashSafety, ASecondGameOnTheSameDataDirectoryRefusesAndTheFirstPlaysOn) {
    const fs::path dir = work.Path();
    const fs::path firstScript = dir / "first.txt", saved = dir / "saved.json";
    // The first game saves, says so, and then plays on for a long while.
    std::ofstream(firstScript) << "button BtnAccept\nframes 30\nbutton BtnStart\nframes 40\nbackground\nstate "
                               << saved.string() << "\nwait 3600\nquit\n";
    const pid_t first = fizzwell::testing::StartGame(Game(dir / "data", firstScript, dir / "first.err"));
    for (int i = 0; i < 3000 && !ReadJson(saved); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(ReadJson(saved)) << "the first game saved";
    EXPECT_EQ(engine::PreferenceStore::Holder(engine::PreferenceFile(dir / "data")), first);

    const fs::path other = dir / "other.txt";
    std::ofstream(other) << "frames 5\nbackground\nquit\n";
    const GameExit second = RunGame(Game(dir / "data", other, dir / "second.err"));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(std::to_string(first)), std::string::npos) << "names the process: " << second.err;

    // The first was still playing all along; it ends as a killed game would.
    EXPECT_EQ(kill(first, 0), 0) << "the first game plays on";
    kill(first, SIGKILL);
    fizzwell::testing::WaitForGame(first, {});
    const StoredRecord stored = ReadRecord(dir / "data", dir);
    EXPECT_TRUE(stored.readable && stored.present) << stored.problem;
}

}  // namespace
