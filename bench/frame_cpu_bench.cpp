// What the windowed game costs the machine: CPU seconds per real second at
// the idle main menu and while hints pour, on SDL's software renderer (the
// offscreen video driver, no display needed). The game runs as its own
// process on a script; two state dumps bracket the measured stretch.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Sample {
    double cpu = 0, wall = 0;
    int moves = 0;  // made in the measured stretch
    bool ok = false;
};

// Runs the game on `script` (with $A and $B for the two dumps).
Sample RunGame(const std::vector<std::string>& extraArgs, std::string script) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("fizzwell-bench-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    const std::string a = (dir / "a.json").string(), b = (dir / "b.json").string();
    for (auto [key, value] : {std::pair{std::string("$A"), a}, std::pair{std::string("$B"), b}})
        for (std::size_t at; (at = script.find(key)) != std::string::npos;) script.replace(at, key.size(), value);
    std::ofstream(dir / "run.txt") << script;

    std::vector<std::string> args{
        FIZZWELL_GAME_BINARY,      "--window", "540x960", "--data-dir", (dir / "data").string(), "--script",
        (dir / "run.txt").string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    // The software renderer in an offscreen window, silence for sound.
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);

    Sample sample;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream fa(a), fb(b);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && fa && fb) {
            const auto ja = nlohmann::json::parse(fa), jb = nlohmann::json::parse(fb);
            sample.cpu = jb["cpuSeconds"].get<double>() - ja["cpuSeconds"].get<double>();
            sample.wall = jb["wallSeconds"].get<double>() - ja["wallSeconds"].get<double>();
            sample.moves = jb.value("countMove", 0) - ja.value("countMove", 0);
            sample.ok = sample.wall > 0;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return sample;
}

void Report(benchmark::State& state, const Sample& s) {
    if (!s.ok) {
        state.SkipWithError("the game did not run its script");
        return;
    }
    state.SetIterationTime(s.wall);
    state.counters["cpu_per_s"] = s.cpu / s.wall;  // 1 = one core busy
    state.counters["moves"] = s.moves;
}

// A fresh data directory first asks for consent.
constexpr const char* kAccept = "frames 20\nbutton BtnAccept\nframes 30\n";
// The menu's play button, then the booster offer's.
constexpr const char* kStartLevel =
    "frames 20\nbutton BtnAccept\nframes 30\nbutton BtnStart\nframes 40\nbutton BtnPlay\nframes 60\n";

void BM_IdleMenu(benchmark::State& state) {
    for (auto _ : state)
        Report(state, RunGame({}, std::string(kAccept) + "frames 60\nstate $A\nwait 5\nstate $B\nquit\n"));
}

// A level in play with nothing moving: logic steps, no drawing.
void BM_IdleLevel(benchmark::State& state) {
    const std::string script = std::string(kStartLevel) + "state $A\nwait 5\nstate $B\nquit\n";
    for (auto _ : state) Report(state, RunGame({"--level", "31"}, script));
}

void BM_HintPours(benchmark::State& state) {
    std::string script = std::string(kStartLevel) + "state $A\n";
    for (int i = 0; i < 3; ++i) script += "key h\nwait 2\n";
    script += "state $B\nquit\n";
    for (auto _ : state) Report(state, RunGame({"--level", "31"}, script));
}

}  // namespace

BENCHMARK(BM_IdleMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_HintPours)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
