/*
 * Runs a small program and turns its answer into plain values. RunForOutput spawns the child with
 * its output on a pipe, reads until end of file or a deadline, then reaps the child and judges its
 * exit status. The text comes back untrimmed, so callers pass it through TrimmedText, or through
 * ParseOnOff, which trims for itself.
 */
#include "engine/app/desktop_query.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <string>

extern char** environ;

namespace engine {

std::string_view TrimmedText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<bool> ParseOnOff(std::string_view value) {
    std::string v(TrimmedText(value));
    // tolower takes no negative value, which a plain char may hold, hence the unsigned parameter.
    // " Yes\n" arrives here as "Yes" and leaves as "yes".
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    if (v == "1" || v == "true" || v == "on" || v == "yes") return true;
    if (v == "0" || v == "false" || v == "off" || v == "no") return false;
    return std::nullopt;
}

std::optional<std::string> RunForOutput(const char* const* argv, std::chrono::milliseconds timeout) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The copy on descriptor 1 does not inherit close-on-exec, so it stays open in the program
    // while the pipe's own ends close there.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must let go of its write end, or read would never see end of file and the loop
    // would run into the timeout.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::string text;
    bool finished = false;
    // One fixed deadline: output that trickles in cannot stretch the wait, as each round polls
    // only for the time left.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A yes or no is a few bytes; more is not an answer.
    while (text.size() < 4096) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{out[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        std::array<char, 256> buffer{};
        const ssize_t n = read(out[0], buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            finished = true;
            break;
        }
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(out[0]);
    // Reached on a timeout, a failed poll or 4096 bytes of output. Without the kill, waitpid could
    // block on a program that is still running.
    if (!finished) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace engine
