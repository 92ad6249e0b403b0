#pragma once

// Runs the game binary as a player's machine would: its own process, its
// own data directory, stderr kept for the test to read.
#include <csignal>
#include <sstream>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/script.h"

namespace fizzwell::testing {

struct GameProcessOptions {
    std::vector<std::string> arguments;
    std::string stderrFile;
    // Runs as an unprivileged user when the tests run as root, so that file
    // permissions apply.
    bool asOtherUser = false;
    // No file may grow beyond this many bytes (0: no limit), as on a full disk.
    long fileSizeLimit = 0;
    // A `button` or `tube` line of the script that taps nothing fails the test
    // (seen in stderrFile), unless the script presses buttons that may not show.
    bool scriptMayTapNothing = false;
};

inline pid_t StartGame(const GameProcessOptions& options) {
    const pid_t child = fork();
    if (child != 0) return child;
    std::vector<std::string> args{FIZZWELL_GAME};
    args.insert(args.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (freopen("/dev/null", "w", stdout) == nullptr) _exit(120);
    if (!options.stderrFile.empty() && freopen(options.stderrFile.c_str(), "w", stderr) == nullptr) _exit(121);
    if (options.fileSizeLimit > 0) {
        signal(SIGXFSZ, SIG_IGN);  // a refused write fails instead of killing
        const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(122);
    }
    if (options.asOtherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(123);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(argv[0], argv.data());
    _exit(124);
}

struct GameExit {
    int exitCode = -1;  // -1 when killed
    int signal = 0;
    std::string err;
};

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline GameExit WaitForGame(pid_t child, const std::string& stderrFile) {
    int status = 0;
    waitpid(child, &status, 0);
    GameExit result;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    if (!stderrFile.empty()) result.err = ReadWhole(stderrFile);
    return result;
}

// The runner's warnings for script lines that tapped nothing, one a line.
inline std::string ScriptLinesThatTappedNothing(const std::string& err) {
    std::istringstream lines(err);
    std::string missed;
    for (std::string line; std::getline(lines, line);)
        if (line.find(engine::kScriptTappedNothing) != std::string::npos) missed += line + "\n";
    return missed;
}

inline GameExit RunGame(const GameProcessOptions& options) {
    GameExit result = WaitForGame(StartGame(options), options.stderrFile);
    if (!options.scriptMayTapNothing)
        if (const std::string missed = ScriptLinesThatTappedNothing(result.err); !missed.empty())
            ADD_FAILURE() << "the script pressed what does not show:\n" << missed;
    return result;
}

}  // namespace fizzwell::testing
