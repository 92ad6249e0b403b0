// Runs fizzwell-cli as a player or a script would and checks what it prints.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <cstdio>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/preference_store.h"

namespace {

// Runs the command line tool as a child process and compares its exit code, standard output and
// standard error with expected text. RunCli builds the shell command and fills this struct; tables
// of Case drive the simple checks, while JsonLines parses the output of the sweeps. Tests that
// need files make them in the temporary directory under a name holding the process id, so that
// cases running at once do not collide. Within such a test the order of runs matters, because
// later commands read what earlier ones left behind.
struct CliRun {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// The arguments reach the shell unquoted. Callers may therefore add a redirection of their own,
// but a path with a space in it would be split in two.
CliRun RunCli(const std::string& arguments) {
    // One file per process: CTest runs the cases of this file side by side.
    const std::string errFile = ::testing::TempDir() + "cli_stderr_" + std::to_string(getpid()) + ".txt";
    // The error redirection stands last and concerns only stderr, so it works alongside a
    // redirection of stdout inside the arguments; in that case out stays empty.
    const std::string command = std::string(FIZZWELL_CLI) + " " + arguments + " 2>" + errFile;
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        // ADD_FAILURE marks the test as failed without returning, since ASSERT cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "cannot start " << command;
        return run;
    }
    std::array<char, 4096> buffer{};
    // Reads until fread gives 0. The output has to be drained before pclose, or a tool with more
    // to print than the pipe holds could not finish normally.
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    // Only a normal exit has a code. Anything else becomes -1, which satisfies neither the tests
    // that expect 0 nor those that expect 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Opened after pclose has waited for the command, so the error text is complete by now. The
    // buffer is free to be used again.
    if (FILE* err = fopen(errFile.c_str(), "r")) {
        while (std::size_t n = fread(buffer.data(), 1, buffer.size(), err)) {
            run.err.append(buffer.data(), n);
        }
        fclose(err);
    }
    std::remove(errFile.c_str());
    return run;
}

// One pair of texts with a use that depends on the test: arguments may be a whole command line,
// the tail of one, or the contents of a level file.
struct Case {
    const char* arguments;
    const char* expected;  // all of stdout, or a piece of stderr
};

TEST(Cli, PrintsTheKnownValues) {
    // Fixed seeds make the output repeatable, so it is compared to the last byte, closing newline
    // included. In the first deal, 3 colours at capacity 4 make 12 layers in three full tubes;
    // numberTube is 5 because the two empty tubes are counted but not listed.
    const Case cases[] = {
        {"random --seed 0 --max 100 --count 10", "72 81 76 55 20 55 90 44 97 27\n"},
        {"random --seed 5 --min 5 --max 5 --count 3", "5 5 5\n"},
        {"shuffle --seed 1 0 1 2 3 4 5 6 7", "4 6 7 5 3 2 0 1\n"},
        {"deal --seed 0 --colors 3 --capacity 4",
         R"({"numberTube":5,"tubes":[{"liquids":[2,1,0,1]},{"liquids":[0,2,0,0]},{"liquids":[1,1,2,2]}]})"
         "\n"},
        {"deal --seed 5 --colors 5 --capacity 4 --valid",
         R"({"numberTube":7,"tubes":[{"liquids":[4,4,4,2]},{"liquids":[4,3,2,0]},{"liquids":[0,2,0,3]},{"liquids":[3,0,3,1]},{"liquids":[2,1,1,1]}]})"
         "\n"},
        {"level --index 0 --switch isHaveTutorial=true",
         R"({"capacity":4,"numberTube":3,"tubes":[{"liquids":[1,0,0,0]},{"liquids":[]},{"liquids":[0,1,1,1]}]})"
         "\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments << "\n" << run.err;
        EXPECT_EQ(run.out, c.expected) << c.arguments;
    }
}

// The tool builds only the subcommands up to the one named, so each group
// must still be reached, whatever comes before its name.
TEST(Cli, FindsEverySubcommandWhateverPrecedesIt) {
    const CliRun help = RunCli("--help");
    EXPECT_EQ(help.exitCode, 0) << help.err;
    for (const char* name :
         {"random", "shuffle", "deal", "level", "demo", "solve", "par", "make-level", "sweep", "record", "analytics"}) {
        // The newline, two spaces and trailing space tie the match to the start of a help entry.
        // Without them make-level would also satisfy the search for level.
        EXPECT_NE(help.out.find(std::string("\n  ") + name + " "), std::string::npos) << name << "\n" << help.out;
    }
    const CliRun plain = RunCli("level --index 0");
    // Here an option with a value of its own stands before the subcommand, so the name is not the
    // first word. The output must match the run without it.
    const CliRun withAssets = RunCli(std::string("--assets ") + FIZZWELL_ASSETS_DIR + " level --index 0");
    EXPECT_EQ(withAssets.exitCode, 0) << withAssets.err;
    EXPECT_EQ(withAssets.out, plain.out);
    const CliRun lastGroup = RunCli("analytics --help");
    EXPECT_EQ(lastGroup.exitCode, 0) << lastGroup.err;
    // Shows that the help printed is for the subcommand's own options and not just the general
    // list.
    EXPECT_NE(lastGroup.out.find("--data-dir"), std::string::npos) << lastGroup.out;
}

TEST(Cli, LevelAppliesTheRestartVariation) {
    // The same command is run twice to show that the variation after a restart is repeatable; the
    // plain level is then fetched to show that there is a variation at all.
    const CliRun first = RunCli("level --index 9 --restarts 1 --switch isHavePseudoRandomColor=1");
    const CliRun again = RunCli("level --index 9 --restarts 1 --switch isHavePseudoRandomColor=1");
    const CliRun fresh = RunCli("level --index 9");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, fresh.out);
}

TEST(Cli, BadArgumentsFailWithAMessage) {
    // Each expected text is only a piece of the message, enough to show which argument was blamed.
    // The empty string runs the tool with no arguments at all.
    const Case cases[] = {
        {"random --seed 1 --max 10 --count -3", "count"},
        {"random --seed 1 --min 5 --max 2", "'minValue' cannot be greater than maxValue."},
        {"random --seed x1 --max 10", "seed"},
        {"deal --seed 1 --colors 0 --capacity 4", "colors"},
        {"level --index 3 --switch isTurbo=1", "unknown switch 'isTurbo'"},
        {"level --index 3 --switch difficultyVersion=seven", "difficultyVersion takes an integer"},
        {"level --index 3 --switch isHaveTutorial", "NAME=VALUE"},
        {"", "subcommand"},
        {"frobnicate --seed 1", "subcommand"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        // A failed command must leave stdout empty, so a script that reads it cannot take half a
        // result for a whole one.
        EXPECT_TRUE(run.out.empty()) << c.arguments << ": " << run.out;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << c.arguments << ": " << run.err;
    }
}

TEST(Cli, SolverCommands) {
    const std::string file = ::testing::TempDir() + "cli_small_level_" + std::to_string(getpid()) + ".json";
    // The shell started by RunCli carries out the redirection, so the level lands in the file and
    // deal.out is empty. It is the same deal whose text is checked among the known values.
    const CliRun deal = RunCli("deal --seed 0 --colors 3 --capacity 4 >" + file);
    ASSERT_EQ(deal.exitCode, 0) << deal.err;
    const CliRun solve = RunCli("solve --first --file " + file);
    // The first solution above takes 8 pours; 7 is the fewest.
    const CliRun par = RunCli("par --file " + file);
    // Removed only after both solve and par have read it.
    std::remove(file.c_str());
    EXPECT_EQ(par.exitCode, 0) << par.err;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The moves are left open, since more than one line of 7 pours may exist; the lower bound of 7
    // equals par.
    EXPECT_EQ(par.out.rfind(R"({"par":7,"proven":true,"status":"solved","lowerBound":7,"moves":[[)", 0), 0u) << par.out;
    EXPECT_EQ(solve.exitCode, 0) << solve.err;
    // A move is source tube, target tube and number of layers, and the first liquid listed is the
    // top one. [0,3,1] lifts the 2 off [2,1,0,1] into empty tube 3, [0,4,1] puts the 1 into tube
    // 4, and [1,0,1] then sets a 0 on the 0 now showing in tube 0. After all eight pours tubes 1,
    // 3 and 4 each hold four layers of one colour.
    EXPECT_NE(
        solve.out.find(
            R"("found":true,"moves":[[0,3,1],[0,4,1],[1,0,1],[1,3,1],[0,1,2],[0,4,1],[2,4,2],[2,3,2]],"results":1,)"),
        std::string::npos)
        << solve.out;
    EXPECT_NE(solve.out.find(R"("tryCount":14})"), std::string::npos) << solve.out;

    // Five tubes for three colours leave two empty ones. Unlike deal, this command lists them,
    // each with an empty liquids array.
    const CliRun make = RunCli("make-level --tube-size 4 --colors 3 --tubes 5 --seed 0");
    EXPECT_EQ(
        make.out,
        R"({"made":true,"numberTube":5,"tryCount":18,"tubes":[{"liquids":[1,0,2,1]},{"liquids":[0,2,0,2]},{"liquids":[1,1,0,2]},{"liquids":[]},{"liquids":[]}]})"
        "\n");

    // Takes the level by index instead of from a file, with switches applied. Only the fact that
    // it is solved is checked, not the moves.
    const CliRun byIndex = RunCli("solve --first --index 271 --switch isDifficultyZeph=1 --switch difficultyVersion=7");
    EXPECT_NE(byIndex.out.find(R"("found":true)"), std::string::npos) << byIndex.out << byIndex.err;
}

// The search resumes one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& piece) {
    int found = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++found;
    }
    return found;
}

// parse throws on a line that is not JSON, a blank one included, and the test then fails. Using
// this therefore also checks that notices stay out of stdout.
std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// The sweep as a content designer runs it: a line per level and table, a
// summary per table, the plot and the report; a run cut short resumes.
TEST(Cli, SweepReportsEveryLevelOfEveryTableAndResumes) {
    const std::filesystem::path dir = ::testing::TempDir() + "cli_sweep_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const std::string plot = (dir / "plot.svg").string();
    const std::string report = (dir / "report.md").string();
    // Shared by the full run and the resumed one, because their lines can be compared only if all
    // these settings agree. Indices 0 to 29 are printed as levels 1 to 30.
    const std::string range =
        "sweep --table 1 --table fixed --from 0 --to 29 --threads 3 --par-every 2 --par-all-to 10";
    const CliRun sweep = RunCli(range + " --plot " + plot + " --report " + report);
    ASSERT_EQ(sweep.exitCode, 0) << sweep.err;
    EXPECT_NE(sweep.err.find("swept 30/30 levels x 2 tables"), std::string::npos) << sweep.err;

    const std::vector<nlohmann::json> lines = JsonLines(sweep.out);
    // 30 levels for 2 tables make 60 lines, followed by a summary for each table and one closing
    // line. Asserted, since the code below indexes by these positions.
    ASSERT_EQ(lines.size(), 60u + 2 + 1);
    // Slot 0 counts for table 1 and slot 1 for the fixed table, which is printed as number 0.
    int parLevels[2] = {0, 0};
    for (std::size_t i = 0; i < 60; ++i) {
        const nlohmann::json& line = lines[i];
        SCOPED_TRACE(line.dump());
        // For i = 7 this gives 7 / 2 + 1 = level 4, and the odd index means the fixed table. The
        // order must hold although three threads do the work.
        EXPECT_EQ(line.at("level"), static_cast<int>(i / 2) + 1);  // level order, the tables in turn
        EXPECT_EQ(line.at("table"), i % 2 == 0 ? 1 : 0);
        for (const char* key : {"colours", "tubes", "capacity", "explored", "deadEnds"}) {
            EXPECT_TRUE(line.at(key).is_number_integer()) << key;
        }
        EXPECT_TRUE(line.at("solvable").get<bool>());
        // Par, and so the score, on every level to 10, then on about half.
        const bool withPar = line.at("par").is_number_integer();
        EXPECT_TRUE(withPar || line.at("level").get<int>() > 10);
        EXPECT_EQ(line.at("score").is_number(), withPar);
        if (withPar) {
            // The score is expected to be par or more, so a value below par means that one of the
            // two is wrong.
            EXPECT_GE(line.at("score").get<double>(), line.at("par").get<double>());
            ++parLevels[line.at("table").get<int>() == 0 ? 1 : 0];
        }
    }
    // Tables deal different levels for an index, but par is picked by level number.
    EXPECT_EQ(parLevels[0], parLevels[1]);
    // Ten levels have par for certain and about half of the other twenty should, so about 20 is
    // expected. The limits accept 14 to 26, which rules out both none and all of the later levels.
    EXPECT_GT(parLevels[0], 10 + 3);
    EXPECT_LT(parLevels[0], 30 - 3);
    for (std::size_t i = 60; i < 62; ++i) {
        EXPECT_EQ(lines[i].at("summary"), true);
        EXPECT_EQ(lines[i].at("levels"), 30);
        EXPECT_EQ(lines[i].at("unsolvable"), 0);
        // Checks the summary against the number counted from the level lines; both tables share
        // one number, as shown above.
        EXPECT_EQ(lines[i].at("withPar"), parLevels[0]);
        EXPECT_EQ(lines[i].at("rising"), true);
    }
    EXPECT_EQ(lines[62].at("cannotSolveCount"), 0);

    std::ifstream plotFile(plot);
    // The extra parentheses keep the compiler from reading this line as a function declaration.
    // The iterators take in the whole file, line breaks included.
    const std::string svg((std::istreambuf_iterator<char>(plotFile)), std::istreambuf_iterator<char>());
    // One curve for each table.
    EXPECT_EQ(Count(svg, "<polyline"), 2) << svg;
    EXPECT_NE(svg.find(">fixed curve<"), std::string::npos);
    std::ifstream reportFile(report);
    const std::string markdown((std::istreambuf_iterator<char>(reportFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(markdown.find("| table 1 | 30 | 0 |"), std::string::npos) << markdown;

    // A run killed after level 25, in the middle of writing a line.
    std::string cut;
    // Fifty lines are 25 whole levels, both tables each. The lines are written out again from the
    // parsed values.
    for (std::size_t i = 0; i < 50; ++i) {
        cut += lines[i].dump() + "\n";
    }
    // The 51st line is cut to 20 characters with no newline, which makes it the one unreadable
    // line that the message below must report.
    cut += lines[50].dump().substr(0, 20);
    const std::string earlier = (dir / "earlier.jsonl").string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the tool opens the file.
    std::ofstream(earlier) << cut;
    const CliRun resumed = RunCli(range + " --resume " + earlier);
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    EXPECT_NE(resumed.err.find("resuming: 25 of 30 levels already swept, 1 unreadable lines skipped"),
              std::string::npos)
        << resumed.err;
    const std::vector<nlohmann::json> rest = JsonLines(resumed.out);
    // Five levels are left, giving 10 lines, then two summaries and the closing line. Level 26 is
    // swept again in full because its only line was damaged.
    ASSERT_EQ(rest.size(), 10u + 2 + 1);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(rest[i], lines[50 + i]) << i;  // the same levels and summaries as one run gives
    }
    EXPECT_EQ(rest[12].at("cannotSolveCount"), 0);
    std::filesystem::remove_all(dir);
}

// Over 20,000 levels the summary also says whether the late levels are
// clearly harder than the early ones (table 7 climbs through 5-layer tubes,
// the fixed curve holds at 7 colours), and which levels have par above the
// move mode's limit, or, in the water-ball mode that counts single layers,
// the bound on those pours or the par line's layers: as the level lines say.
TEST(Cli, ALongSweepChecksTheClimbAndTheMoveLimits) {
    const CliRun sweep = RunCli(
        "sweep --table 7 --table fixed --from 0 --to 19999 --threads 3 --par-every 25 --par-all-to 300 --block 5000 "
        "--climb 0.05");
    ASSERT_EQ(sweep.exitCode, 0) << sweep.err;
    const std::vector<nlohmann::json> lines = JsonLines(sweep.out);
    // 20,000 levels for two tables, then two summaries and one closing line, as in the shorter
    // sweep.
    ASSERT_EQ(lines.size(), 40'000u + 2 + 1);
    // These three maps go from table number to the levels over the limit, in the order printed,
    // and are worked out here from the level lines alone. They are later held against the lists in
    // the summaries.
    std::map<int, std::vector<int>> belowPar;
    std::map<int, std::vector<int>> belowBound;
    std::map<int, std::vector<int>> belowParLayers;
    for (std::size_t i = 0; i < 40'000; ++i) {
        const nlohmann::json& line = lines[i];
        SCOPED_TRACE(line.dump());
        const int limit = line.at("moveLimit").get<int>();
        const int table = line.at("table").get<int>();
        const int level = line.at("level").get<int>();
        // The bound is printed for each level, so this check stands outside the test for par,
        // which is measured only on some.
        if (line.at("layerMovesAtLeast").get<int>() > limit) belowBound[table].push_back(level);
        if (line.at("par").is_number_integer()) {
            const int par = line.at("par").get<int>();
            const int parLayers = line.at("parLayers").get<int>();
            // One pour moves at least one layer, so the layers of a solution cannot be fewer than
            // its pours.
            ASSERT_GE(parLayers, par);
            ASSERT_LE(line.at("layerMovesAtLeast").get<int>(), parLayers);
            if (par > limit) belowPar[table].push_back(level);
            if (parLayers > limit) belowParLayers[table].push_back(level);
        }
    }
    struct Expected {
        int table;
        bool climbing;
    };
    // The same order as on the command line, so the summary for table 7 comes first and the one
    // for the fixed table, number 0, second.
    for (const Expected expected : {Expected{7, true}, Expected{0, false}}) {
        const nlohmann::json& summary = lines[40'000 + (expected.table == 7 ? 0 : 1)];
        SCOPED_TRACE(summary.dump());
        ASSERT_EQ(summary.at("table"), expected.table);
        const nlohmann::json& climb = summary.at("climb");
        EXPECT_EQ(climb.at("early").at("from"), 2001);
        EXPECT_EQ(climb.at("early").at("to"), 10'000);
        EXPECT_EQ(climb.at("late").at("from"), 10'001);
        EXPECT_EQ(climb.at("late").at("to"), 20'000);
        EXPECT_EQ(climb.at("climbing"), expected.climbing);
        // 0.05 is the value passed with --climb, so the two must be changed together. The verdict
        // has to agree with the figure printed beside it.
        EXPECT_EQ(climb.at("rise").get<double>() >= 0.05, expected.climbing);
        // A curve that never falls but does not climb is not rising.
        EXPECT_EQ(summary.at("rising"), expected.climbing);
        // A table with no such level gets an empty vector from the map, which turns into an empty
        // JSON array, so the summary must print an empty list and not leave the field out.
        EXPECT_EQ(summary.at("moveLimitBelowParLevels"), nlohmann::json(belowPar[expected.table]));
        EXPECT_EQ(summary.at("moveLimitBelowPar"), belowPar[expected.table].size());
        EXPECT_EQ(summary.at("waterBallLimitBelowBoundLevels"), nlohmann::json(belowBound[expected.table]));
        EXPECT_EQ(summary.at("waterBallLimitBelowParLayersLevels"), nlohmann::json(belowParLayers[expected.table]));
    }

    // Too short a sweep for the two spans: no climb to check.
    const CliRun shortSweep = RunCli("sweep --table 1 --to 99 --par-every 0");
    ASSERT_EQ(shortSweep.exitCode, 0) << shortSweep.err;
    EXPECT_TRUE(JsonLines(shortSweep.out).at(100).at("climb").is_null());
}

TEST(Cli, SolverCommandsRejectBadInput) {
    // The fixed table appears as 0 in the output but has to be asked for by the word fixed, so
    // --table 0 is refused. The rows on limits look only for the option's name, which leaves the
    // wording of those messages free.
    const Case cases[] = {
        {"solve --first", "exactly one of --file and --index"},
        {"solve --file /nonexistent.json", "nonexistent.json"},
        {"par", "--file is required"},
        {"par --file /nonexistent.json", "nonexistent.json"},
        {"sweep --from 5 --to 2", "--to at or above --from"},
        {"sweep --to 3 --table 0", "--table takes all, fixed or a table number"},
        {"sweep --to 3 --table 2x", "--table takes all, fixed or a table number"},
        {"sweep --to 3 --resume /nonexistent.jsonl", "cannot read the --resume file"},
        {"sweep --to 3 --switch isTurbo=1", "unknown switch 'isTurbo'"},
        {"make-level --tube-size 0 --colors 3 --tubes 5 --seed 0", "tube-size"},
        // Limits, refused before anything is allocated or started.
        {"make-level --tube-size 4 --colors 64 --tubes 64 --seed 0", "--colors"},
        {"sweep --from 2147483640 --to 2147483647", "--from"},
        {"sweep --from 0 --to 2147483647", "--to"},
        {"solve --index 2147483647", "--index"},
        {"level --index 100000001", "--index"},
        {"random --seed 1 --max 5 --count 2000000000", "--count"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << c.arguments << ": " << run.err;
    }
}

// Level files from outside: sizes are checked before the solver allocates,
// numbers no type holds name their field, and a level without tubes is fine.
TEST(Cli, SolveChecksALevelFileBeforeUsingIt) {
    const std::string file = ::testing::TempDir() + "cli_level_" + std::to_string(getpid()) + ".json";
    // Here arguments holds the contents of the file. 65 tubes is one over the limit, 1e400 is
    // beyond a double, 18446744073709551615 is the largest 64-bit value, and 4294967297 would turn
    // into a harmless 1 if it were cut to 32 bits. The last row expects the path of the very
    // element at fault.
    const Case cases[] = {
        {R"({"numberTube":3,"tubes":[{"liquids":[1]}],"capacity":500000000})", "capacity: must be from 1 to 64"},
        {R"({"numberTube":65,"tubes":[]})", "numberTube: must be from 0 to 64"},
        {R"({"numberTube":1e400,"tubes":[]})", "numberTube: is a number too large"},
        {R"({"numberTube":18446744073709551615,"tubes":[]})", "numberTube: is out of the 32-bit integer range"},
        {R"({"numberTube":2,"tubes":[{"liquids":[1,1]},{"liquids":[4294967297]}]})", "tubes[1].liquids[0]"},
    };
    for (const Case& c : cases) {
        // Opening truncates the file, so each case replaces the one before, and the temporary
        // stream closes it before the commands run.
        std::ofstream(file) << c.arguments;
        for (const char* command : {"solve --file ", "par --file "}) {
            const CliRun run = RunCli(command + file);
            EXPECT_NE(run.exitCode, 0) << command << c.arguments;
            EXPECT_NE(run.err.find(c.expected), std::string::npos) << command << c.arguments << ": " << run.err;
        }
    }
    // No pour sorts this one; the search proves it.
    std::ofstream(file) << R"({"numberTube":2,"tubes":[{"liquids":[1,0]},{"liquids":[0,1]}],"capacity":2})";
    const CliRun stuck = RunCli("par --file " + file);
    // Being unsolvable is an answer and not an error, so the command succeeds. Both tubes are full
    // at capacity 2 and there is no empty one, so no pour is possible.
    EXPECT_EQ(stuck.exitCode, 0) << stuck.err;
    EXPECT_EQ(stuck.out.rfind(R"({"par":null,"proven":true,"status":"unsolvable",)", 0), 0u) << stuck.out;
    std::ofstream(file) << R"({"numberTube":0,"tubes":[]})";
    // With no tubes the search has nothing to do: the run succeeds, yet reports no solution.
    const CliRun empty = RunCli("solve --file " + file);
    EXPECT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_NE(empty.out.find(R"("found":false)"), std::string::npos) << empty.out;
    // A file far larger than any level is refused unread.
    std::ofstream(file) << std::string(17 << 20, ' ');
    // 17 << 20 is 17,825,792 bytes of blanks. The message has to speak of the size; a complaint
    // about the JSON would mean that the contents had been parsed.
    const CliRun huge = RunCli("solve --file " + file);
    EXPECT_NE(huge.exitCode, 0);
    EXPECT_NE(huge.err.find("larger than"), std::string::npos) << huge.err;
    std::remove(file.c_str());
}

TEST(Cli, DemoDrawsTheFirstLevels) {
    const CliRun run = RunCli("demo --levels 2");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Level 1 (tutorial)"), std::string::npos) << run.out;
    // One row of the drawing, with a pair of bars for each tube: B in the first, A in the second
    // and nothing at that height in the third.
    EXPECT_NE(run.out.find("|B| |A| | |"), std::string::npos) << run.out;
}

}  // namespace

namespace {

TEST(CliRecord, ShowsTheDefaultThenKeepsEditsAndRefusesBadOnes) {
    const std::string dir = ::testing::TempDir() + "cli_record_" + std::to_string(getpid());
    // Starts from an empty directory, because an earlier process with the same id may have left
    // one behind, and the first run must find no record.
    std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str());

    CliRun first = RunCli("record --data-dir " + dir);
    // An empty directory is not an error: the defaults go to stdout and the notice to stderr, so
    // the output can still be read by a script.
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.err.find("no stored record"), std::string::npos);
    EXPECT_NE(first.out.find("\"money\":0"), std::string::npos);

    CliRun edit = RunCli("record --data-dir " + dir +
                         " --set money=1234 --set liveData.liveAmount=3 --set playerLbName=Ada");
    EXPECT_EQ(edit.exitCode, 0) << edit.err;
    // This is a new process, so the values it prints must have come from disk. The silence on
    // stderr shows that the notice about a missing record is gone.
    CliRun again = RunCli("record --data-dir " + dir);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(again.err.empty()) << again.err;
    for (const char* piece : {"\"money\":1234", "\"liveAmount\":3", "\"playerLbName\":\"Ada\""})
        EXPECT_NE(again.out.find(piece), std::string::npos) << piece;

    // Only the tail of the command line, added after the data directory below. The rows cover an
    // unknown field, a value of the wrong type, a derived field and a missing value.
    const Case refused[] = {{"--set nothing=1", "no field 'nothing'"},
                            {"--set money=lots", "'money' must be a whole number"},
                            {"--set levelUser=5", "'levelUser' is derived"},
                            {"--set money", "is not FIELD=VALUE"}};
    for (const auto& c : refused) {
        CliRun run = RunCli("record --data-dir " + dir + " " + c.arguments);
        // Exactly 2 is required here, where the tests above accept any code but 0.
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    }
    // Read back after all four refusals, so a partial write by any one of them would show.
    EXPECT_NE(RunCli("record --data-dir " + dir).out.find("\"money\":1234"), std::string::npos)
        << "a refused edit changes nothing";
    std::system(("rm -rf " + dir).c_str());
}

// While the game runs it holds the store: the tool may look, not change,
// and it never moves a file aside it only reads.
TEST(CliRecord, AGameHoldingTheStoreAllowsLookingButNotChanging) {
    const std::string dir = ::testing::TempDir() + "cli_record_held_" + std::to_string(getpid());
    std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str());
    // Creates the store with a known value; the rest of the test has nothing to look at if this
    // fails.
    ASSERT_EQ(RunCli("record --data-dir " + dir + " --set money=55").exitCode, 0);
    {
        // The test process plays the part of the game. It holds the store until the end of this
        // block, and the commands inside the block run as separate processes against it.
        auto game = engine::PreferenceStore::Open(std::filesystem::path(dir) / "prefs.db");
        ASSERT_TRUE(game.store) << game.error;
        const CliRun look = RunCli("record --data-dir " + dir);
        EXPECT_EQ(look.exitCode, 0) << look.err;
        EXPECT_NE(look.out.find("\"money\":55"), std::string::npos);
        EXPECT_NE(look.err.find("is running"), std::string::npos) << look.err;
        const CliRun change = RunCli("record --data-dir " + dir + " --set money=99");
        EXPECT_EQ(change.exitCode, 2);
        EXPECT_NE(change.err.find("close it first"), std::string::npos) << change.err;
        // The message must name the process holding the store, which here is the test itself.
        EXPECT_NE(change.err.find(std::to_string(getpid())), std::string::npos) << change.err;
    }
    // The store has been released by now, so this is an ordinary read. It shows that 99 was not
    // written, neither at once nor later.
    EXPECT_NE(RunCli("record --data-dir " + dir).out.find("\"money\":55"), std::string::npos);

    // A damaged database is reported and left exactly where it is.
    std::system(("rm -f " + dir + "/prefs.db* && head -c 4096 /dev/zero | tr '\\0' x > " + dir + "/prefs.db").c_str());
    // The database files have just been replaced by a single one of 4096 letters x, which is no
    // database at all.
    const CliRun damaged = RunCli("record --data-dir " + dir);
    EXPECT_NE(damaged.exitCode, 0);
    EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
    // The size and the count of files together show that the damaged file was not emptied, renamed
    // or copied, and that nothing new was left beside it.
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(dir) / "prefs.db"), 4096u);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1u);
    std::system(("rm -rf " + dir).c_str());
}

}  // namespace

namespace {

// A data directory as the game leaves it: a rotated log, the current one
// with a line cut short by a crash.
TEST(Cli, AnalyticsSummarisesWhatASessionRecorded) {
    const std::filesystem::path dir = ::testing::TempDir() + "cli_analytics_" + std::to_string(getpid());
    std::filesystem::create_directories(dir / "analytics");
    // Builds one event line in the form of the log. Only the name and level vary, so the expected
    // report can be worked out by hand.
    const auto line = [](const std::string& name, int level) {
        return R"({"kind":"event","name":")" + name + R"(","params":{"count":1,"level":)" + std::to_string(level) +
               R"(},"session":"s1","time_ms":1,"user":"u"})";
    };
    // The rotated log holds the older events, one play_level and one win, and must be read before
    // the current one.
    std::ofstream(dir / "analytics" / "app_events.jsonl.1") << line("play_level", 1) << '\n' << line("win", 1) << '\n';
    std::ofstream(dir / "analytics" / "app_events.jsonl")
        << line("play_level", 2) << '\n'
        << R"({"kind":"user_property","name":"Gold","params":{"value":"45"},"session":"s1","time_ms":2,"user":"u"})"
        << '\n'
        << R"({"kind":"event","name":"wi)";
    // Asking for the last 2 events crosses the two files: the win from the rotated log, then
    // play_level 2 from the current one, oldest first.
    const CliRun run = RunCli("analytics --last 2 --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Compared whole, so the layout is fixed too. The three events are two play_level and one win;
    // the user property is listed apart and not counted, and the cut line is only reported as
    // skipped.
    EXPECT_EQ(run.out,
              "3 events in 1 session(s), 1 damaged line(s) skipped\n"
              "\n"
              "Events by count:\n"
              "  play_level  2\n"
              "  win         1\n"
              "\n"
              "User properties:\n"
              "  Gold = 45\n"
              "\n"
              "Last 2 events:\n"
              "  win count=1 level=1\n"
              "  play_level count=1 level=2\n");
    const CliRun json = RunCli("analytics --json --data-dir " + dir.string());
    EXPECT_NE(json.out.find(R"("events":{"play_level":2,"win":1})"), std::string::npos) << json.out;

    // Only the log folder goes; the data directory itself stays, so the failure below is about
    // missing records and not about a bad path.
    std::filesystem::remove_all(dir / "analytics");
    const CliRun none = RunCli("analytics --data-dir " + dir.string());
    // Nothing recorded counts as a failure with a message, not as an empty report.
    EXPECT_NE(none.exitCode, 0);
    EXPECT_NE(none.err.find("no analytics recorded"), std::string::npos) << none.err;
    std::filesystem::remove_all(dir);
}

}  // namespace
