// A recorded bug report replays itself: the same seed, the same taps, the
// same moves and the same coins.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game/game_app.h"
#include "engine/util/json.h"
#include "game/core/events/base_behaviour.h"
#include "game/core/events/event_controller.h"
#include "game/core/record/date_time.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "puzzle/solver/auto_solve.h"
#include "tests/engine/temp_dir.h"

namespace {

// These statics outlive a GameApp, so two runs in one test process would otherwise share event
// subscriptions, caches, controllers and pooled objects. RunHeadless calls this on both sides of a
// run: before, against leftovers of an earlier test, and after, for the next one.
void ResetProcessState() {
    game::core::EventController::ResetStaticState();
    game::core::BaseBehaviour::ClearSharedCaches();
    game::core::Controllers::Clear();
    game::core::Pool::Clear();
    game::core::DateTime::UseClock(nullptr);
}

// Runs the shipped game headless on a script in its own data directory.
int RunHeadless(const std::filesystem::path& dir, const std::string& scriptFile, const std::string& recordFile = {}) {
    ResetProcessState();
    fizzwell::GameOptions options;
    options.headless = true;
    options.assetsDir = FIZZWELL_ASSETS_DIR;
    options.dataDir = (dir / "data").string();
    options.scriptFile = scriptFile;
    options.recordFile = recordFile;
    // With water balls off a tap pair pours a whole run of layers, so each solver move maps to
    // exactly one pair of taps.
    options.switches = {"isWaterBall=false"};
    // The app is a temporary: it is destroyed at the end of this statement, before the reset below
    // clears what it may still use.
    const int code = fizzwell::GameApp(options).Run();
    ResetProcessState();
    return code;
}

// The temporary stream closes at the semicolon, so the text is on disk before the path is handed
// to a run.
std::string Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
    return path.string();
}

// The report's notes: its comment lines after the header.
std::vector<std::string> Notes(const std::filesystem::path& path) {
    // A file that cannot be opened yields no notes, which the size check in the test then reports.
    std::ifstream in(path);
    std::vector<std::string> notes;
    std::string line;
    std::getline(in, line);  // the header says what the file is
    while (std::getline(in, line))
        if (line.rfind("# ", 0) == 0) notes.push_back(line);
    return notes;
}

// A new data directory: the consent notice comes first.
constexpr const char* kStart = "button BtnAccept\nframes 20\nbutton BtnStart\nframes 40\nbutton BtnPlay\nframes 45\n";

// Three runs, each in a fresh directory: one dumps the starting level, one plays a solution while
// recording, and one takes the recording as its script.
TEST(BugReport, ARecordedRunReplaysToTheSameMovesAndCoins) {
    engine::testing::TempDir dir;
    // The level as it starts, to play it through by taps.
    const auto first = dir / "first";
    std::filesystem::create_directories(first);
    ASSERT_EQ(RunHeadless(first, Write(dir / "look.txt",
                                       std::string(kStart) + "state " + (dir / "start.json").string() + "\nquit\n")),
              0);
    const auto start = engine::LoadJsonFile((dir / "start.json").string());
    ASSERT_TRUE(start.value);
    puzzle::LevelData level;
    for (const auto& tube : start.value->at("tubes")) level.tubes.push_back({tube.get<std::vector<int>>()});
    level.numberTube = static_cast<int>(level.tubes.size());
    puzzle::Solve::AutoSolve solver;
    // Any solution will do here; it need not be the shortest.
    solver.isStopOnFirstResult = true;
    solver.SolveLevel(level, 4);
    solver.WaitForSolve();
    const auto moves = solver.BestSolve();
    ASSERT_FALSE(moves.empty());

    std::ostringstream play;
    play << kStart;
    // A move is a tap on tube x and then on tube y, so a move from 0 to 3 becomes "tube 0", 20
    // frames, "tube 3", 120 frames. The longer wait lets the pour end before the next tap.
    for (const auto& move : moves) play << "tube " << move.x << "\nframes 20\ntube " << move.y << "\nframes 120\n";
    play << "frames 120\nquit\n";
    const auto recorded = dir / "recorded";
    std::filesystem::create_directories(recorded);
    ASSERT_EQ(RunHeadless(recorded, Write(dir / "play.txt", play.str()), (dir / "report.txt").string()), 0);

    const auto replayed = dir / "replayed";
    std::filesystem::create_directories(replayed);
    // The report is itself a script. This run records as well, so that the notes of both can be
    // compared.
    ASSERT_EQ(RunHeadless(replayed, (dir / "report.txt").string(), (dir / "again.txt").string()), 0);

    const std::vector<std::string> report = Notes(dir / "report.txt");
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[0].rfind("# level 1, coins ", 0), 0u) << report[0] << ": the level was won and paid";
    EXPECT_NE(report[0], "# level 1, coins 0");
    // The bracket stays open because only the two tube numbers matter: a first move from 0 to 3 is
    // looked for as "[0,3".
    EXPECT_NE(report[1].find('[' + std::to_string(moves.front().x) + ',' + std::to_string(moves.front().y)),
              std::string::npos)
        << report[1];
    EXPECT_EQ(Notes(dir / "again.txt"), report) << "the replay made the same moves and drew the same coins";
}

}  // namespace
