// The game binary where its data directory is in trouble: held by another
// game, read-only, full, or holding a damaged record. The game says what is
// wrong, exits non-zero where it cannot keep the player's progress, and never
// loses a record it could not read.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/prefs/data_dir.h"
#include "engine/prefs/preference_store.h"
#include "engine/util/json.h"
#include "game/core/config/game_config.h"
#include "game/core/config/game_config_loader.h"
#include "game/core/data/security_player_prefs.h"
#include "game/core/data/security_settings.h"
#include "game/core/record/data_controller.h"
#include "tests/app/game_process.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::GameExit;
using fizzwell::testing::GameProcessOptions;
using fizzwell::testing::RunGame;

// A test calls Options once per start of the game and hands the result to RunGame. Starts within
// one test share the temporary directory, so a later start finds what an earlier one stored.
class GameProcessTest : public ::testing::Test {
protected:
    engine::testing::TempDir dir;
    // A subfolder of its own keeps scripts, stderr and state dumps outside the data directory, so
    // making it read-only or counting its files does not involve them.
    std::filesystem::path DataDir() const { return dir / "data"; }

    // A headless run of the script text.
    GameProcessOptions Options(const std::string& script) const {
        // The test's first start shows the consent notice: accept it, as a
        // player would (the later starts keep the answer).
        const bool firstStart = m_Scripts == 0;
        // The counter goes up here, after firstStart was read from it: the first call writes
        // script-0.txt with the consent press, the second script-1.txt without it.
        const std::string file = (dir / ("script-" + std::to_string(m_Scripts++) + ".txt")).string();
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game is started.
        std::ofstream(file) << (firstStart ? "button BtnAccept\n" : "") << script;
        GameProcessOptions options;
        // --headless has to stay the first argument, because the damaged-files test drops it by
        // erasing the front of the list.
        options.arguments = {"--headless", "--window",         "270x480",  "--seed", "1",
                             "--data-dir", DataDir().string(), "--script", file};
        // The same file serves all runs of a test; StartGame reopens it with "w", so GameExit::err
        // holds only the latest run's output.
        options.stderrFile = (dir / "stderr.txt").string();
        return options;
    }

private:
    // Counts calls of Options, not finished runs; mutable because Options is const. GoogleTest
    // builds a new fixture for each test, so it starts at 0 again.
    mutable int m_Scripts = 0;
};

TEST_F(GameProcessTest, ASecondGameOnTheSameDataDirectoryRefusesWithAClearMessage) {
    ASSERT_EQ(RunGame(Options("frames 5\nquit\n")).exitCode, 0);
    {
        // The test process plays the first game itself: it holds the store open until the end of
        // this block, while the child tries the same directory.
        auto running = engine::PreferenceStore::Open(engine::PreferenceFile(DataDir()));
        ASSERT_TRUE(running.store) << running.error;
        const GameExit second = RunGame(Options("frames 5\nquit\n"));
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
        // The holder of the store is this test process, so the message has to show its pid, not
        // the child's.
        EXPECT_NE(second.err.find(std::to_string(getpid())), std::string::npos) << second.err;
    }
    // The store was released with the block above, so the directory must open normally again.
    EXPECT_EQ(RunGame(Options("frames 5\nquit\n")).exitCode, 0);
}

TEST_F(GameProcessTest, AReadOnlyDataDirectoryIsNamedAndTheGameExitsNonZero) {
    ASSERT_EQ(RunGame(Options("frames 5\nquit\n")).exitCode, 0);
    const auto before = fizzwell::testing::ReadWhole(engine::PreferenceFile(DataDir()).string());
    // As another user where the tests run as root, for whom the folder (and
    // the files in it) are read-only.
    std::filesystem::permissions(DataDir(),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    for (const auto& entry : std::filesystem::directory_iterator(DataDir()))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    GameProcessOptions options = Options("frames 5\nquit\n");
    // Root passes over permission bits, so without the switch of user the write would succeed.
    // When the tests do not run as root this changes nothing.
    options.asOtherUser = true;
    const GameExit run = RunGame(options);
    // Deleting a file needs write permission on its folder, so the owner gets it back before the
    // temporary directory is cleaned up.
    std::filesystem::permissions(DataDir(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("read-only"), std::string::npos) << run.err;
    // The file can still be read here, so the message must not blame its contents.
    EXPECT_EQ(run.err.find("unreadable"), std::string::npos) << run.err;
    EXPECT_EQ(fizzwell::testing::ReadWhole(engine::PreferenceFile(DataDir()).string()), before);
}

TEST_F(GameProcessTest, ASaveTheDiskRefusesAtQuitIsReportedAndTheExitCodeSaysSo) {
    {
        // Enough stored that rewriting it cannot fit under the limit below.
        auto filled = engine::PreferenceStore::Open(engine::PreferenceFile(DataDir()));
        ASSERT_TRUE(filled.store) << filled.error;
        // 40 values of 4000 characters make 160,000, against a limit of 40 * 1024 = 40,960 bytes.
        for (int k = 0; k < 40; ++k) filled.store->SetString("filler" + std::to_string(k), std::string(4000, 'f'));
        ASSERT_TRUE(filled.store->Save());
    }
    GameProcessOptions options = Options("frames 5\nquit\n");
    // StartGame sets the limit in the child after the fork, so this process can still write large
    // files.
    options.fileSizeLimit = 40L * 1024;
    const GameExit run = RunGame(options);
    // Code 4 tells a failed save at quit from the 1 expected for a directory that is held or
    // read-only, and from StartGame's own 120 to 124.
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.err.find("could not be saved"), std::string::npos) << run.err;
    auto after = engine::PreferenceStore::Open(engine::PreferenceFile(DataDir()));
    ASSERT_TRUE(after.store) << after.error;
    // The last filler at its full length shows that the failed save did not cut short the file
    // stored before it.
    EXPECT_EQ(after.store->GetString("filler39"), std::string(4000, 'f'));
}

TEST_F(GameProcessTest, ADamagedRecordIsKeptAsideAndThePlayerIsToldOnce) {
    ASSERT_EQ(RunGame(Options("frames 5\nquit\n")).exitCode, 0);
    {
        const std::string assets = FIZZWELL_ASSETS_DIR;
        const auto config = game::core::LoadGameConfig(assets);
        const auto settings = game::core::LoadSecuritySettings(std::filesystem::path(assets) / "config" /
                                                               config.securitySettings);
        auto opened = engine::PreferenceStore::Open(engine::PreferenceFile(DataDir()));
        ASSERT_TRUE(opened.store) << opened.error;
        game::core::SecurityPlayerPrefs secure(*opened.store, settings);
        // The record is stored under a name derived from the settings, so the test loads the
        // shipped ones to find the entry the game wrote.
        const std::string name = secure.EntryName(game::core::DataController::PLAYER_DATA_KEY);
        std::string entry = opened.store->GetString(name);
        // Must come before the change below: in an empty string index 0 is the terminator, which
        // may not be overwritten.
        ASSERT_FALSE(entry.empty());
        // Swaps one character in the middle, for 100 characters the one at index 50. The length
        // stays the same, and choosing R where a Q stands makes sure the entry really differs.
        entry[entry.size() / 2] = entry[entry.size() / 2] == 'Q' ? 'R' : 'Q';
        opened.store->SetString(name, entry);
        ASSERT_TRUE(opened.store->Save());
    }
    const auto state = (dir / "state.json").string();
    const GameExit first = RunGame(Options("frames 40\nstate " + state + "\nquit\n"));
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.err.find("damaged"), std::string::npos) << first.err;
    auto dump = engine::LoadJsonFile(state);
    ASSERT_TRUE(dump) << dump.error;
    EXPECT_TRUE((*dump.value)["invalidMove"].get<bool>()) << "the notice banner shows";
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir()))
        copies += entry.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_EQ(copies, 1);

    // Writes its state over the first dump. If it wrote none, the old dump would still say true
    // and the check below would fail.
    const GameExit second = RunGame(Options("frames 40\nstate " + state + "\nquit\n"));
    EXPECT_EQ(second.exitCode, 0) << second.err;
    dump = engine::LoadJsonFile(state);
    ASSERT_TRUE(dump) << dump.error;
    EXPECT_FALSE((*dump.value)["invalidMove"].get<bool>()) << "told once";
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
std::size_t CountOf(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

// Damaged files never stop the game: a sprite that does not parse, sounds
// that are noise and a font that is not one are each logged once, and the
// game plays on without them (windowed on the dummy drivers, so that sound
// is on).
TEST_F(GameProcessTest, DamagedArtSoundAndFontAreLoggedOnceAndTheGamePlaysOn) {
    // The damage is done to a copy, so the assets other tests use stay whole.
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::copy(FIZZWELL_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "art" / "icons" / "add_tube.svg", std::ios::trunc) << "<svg garbage";
    for (const auto& entry : std::filesystem::directory_iterator(assets / "sounds"))
        std::ofstream(entry.path(), std::ios::trunc | std::ios::binary) << std::string(300, '\x7f');
    std::ofstream(dir / "font.ttf") << "not a font";

    const auto shot = (dir / "shot.png").string();
    GameProcessOptions options = Options(
        "frames 30\nbutton BtnStart\nframes 40\nbutton BtnPlay\nframes 30\ntube 0\nwait 0.6\ntube 1\nwait 1\n"
        "tube 0\nwait 0.6\ntube 1\nwait 1\nshot " +
        shot + "\nquit\n");
    options.arguments.erase(options.arguments.begin());  // not headless
    options.arguments.insert(options.arguments.end(),
                             {"--assets", assets.string(), "--font", (dir / "font.ttf").string()});
    const GameExit run = RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The shot comes just before quit in the script, so the file shows that the run got through
    // the taps.
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(CountOf(run.err, "add_tube.svg"), 1u) << run.err;
    EXPECT_EQ(CountOf(run.err, "font.ttf"), 1u) << run.err;
    // Only a lower bound, as the number of sounds tried depends on what the run plays; the loop
    // below holds each file to one mention at most.
    EXPECT_GE(CountOf(run.err, "cannot load sound"), 1u) << run.err << "the damaged sounds are tried";
    for (const auto& entry : std::filesystem::directory_iterator(assets / "sounds"))
        EXPECT_LE(CountOf(run.err, entry.path().filename().string()), 1u) << run.err;
}

}  // namespace
