/*
 * Checks web addresses and hands the accepted ones to xdg-open in a child process. The check runs
 * before anything is started. A true result from OpenUrlOnDesktop means that the process was
 * started, not that a page opened, because its exit status is not looked at.
 */
#include "meta/end_level/url_opener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/log.h"

extern char** environ;

namespace meta {

namespace {

constexpr std::string_view kHttps = "https://";

}  // namespace

bool IsSafeHttpsUrl(const std::string& url) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Refusing the bare prefix also guarantees that the index below names a real character.
    if (url.rfind(kHttps, 0) != 0 || url.size() == kHttps.size()) return false;
    const char hostStart = url[kHttps.size()];
    if (hostStart == '/' || hostStart == '.' || hostStart == '-') return false;
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and would be taken for control
        // characters without the cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool OpenUrlOnDesktop(const std::string& url) {
    if (!IsSafeHttpsUrl(url)) {
        engine::log::Warn("Not opening \"{}\": only https addresses are opened", url);
        return false;
    }
    engine::log::Info("Opening {}", url);
    std::string program = "xdg-open";
    std::string argument = url;
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // No shell: the address reaches the opener as one argument, untouched.
    const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        engine::log::Warn("Could not start xdg-open: {}", std::strerror(failed));
        return false;
    }
    // Reaped off the main thread so the frame loop never waits for it.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait with EINTR; without another try the finished child would
        // remain as a zombie.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace meta
