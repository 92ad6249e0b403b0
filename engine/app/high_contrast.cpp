#include "engine/app/high_contrast.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The program's standard output, or nothing when it could not be started
// or did not finish in time (it is killed then).
std::optional<std::string> RunForOutput(const char* const* argv, std::chrono::milliseconds timeout) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::string text;
    bool finished = false;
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
    if (!finished) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace

std::optional<bool> ParseHighContrastOverride(std::string_view value) {
    const std::string v = Lower(Trimmed(value));
    if (v == "1" || v == "true" || v == "on" || v == "yes") return true;
    if (v == "0" || v == "false" || v == "off" || v == "no") return false;
    return std::nullopt;
}

bool IsHighContrastThemeName(std::string_view theme) {
    // "HighContrast", "HighContrastInverse", "Adwaita:hc"...; the variant
    // after the colon names it as often as the theme does.
    const std::string t = Lower(theme);
    return t.find("highcontrast") != std::string::npos || t.find("high-contrast") != std::string::npos ||
           t.ends_with(":hc") || t.find(":hc-") != std::string::npos;
}

bool IsGsettingsTrue(std::string_view output) { return Trimmed(output) == "true"; }

bool ProbeDesktopHighContrast(std::chrono::milliseconds timeout) {
    if (const char* theme = std::getenv("GTK_THEME"); theme && IsHighContrastThemeName(theme)) return true;
    static constexpr const char* kArgs[] = {"gsettings", "get", "org.gnome.desktop.a11y.interface", "high-contrast",
                                            nullptr};
    const std::optional<std::string> answer = RunForOutput(kArgs, timeout);
    return answer && IsGsettingsTrue(*answer);
}

bool DesktopAsksHighContrast() {
    if (const char* value = std::getenv("FIZZWELL_HIGH_CONTRAST")) {
        if (const std::optional<bool> forced = ParseHighContrastOverride(value)) return *forced;
        log::Warn("FIZZWELL_HIGH_CONTRAST=\"{}\" is neither 1 nor 0; asking the desktop", value);
    }
    static const bool desktop = ProbeDesktopHighContrast(std::chrono::milliseconds(1000));
    return desktop;
}

}  // namespace engine
