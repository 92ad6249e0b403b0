/*
 * Turns reminders into command lines and runs them one at a time on a worker thread. Schedule
 * picks between an immediate notification and a timer, and CancelAll asks for a stop; both only
 * queue an argument list, so the caller does not wait for a program. Work takes the lists in order
 * and passes each to the runner, which is RunProgram unless the constructor was given another.
 * m_Mutex guards the queue, m_Busy and m_Stopping, while the runner and the availability flags are
 * settled before the thread starts.
 */
#include "engine/notify/desktop_notifications.h"

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

DesktopNotifications::DesktopNotifications(std::string appName, std::string unitPrefix, Runner runner)
    : m_AppName(std::move(appName)), m_UnitPrefix(std::move(unitPrefix)), m_Runner(std::move(runner)) {
    // A runner given by the caller counts as having both services, so nothing is probed and PATH
    // does not matter.
    if (m_Runner) {
        m_HasNotify = m_HasTimers = true;
    } else {
        m_Runner = &RunProgram;
        m_HasNotify = IsOnPath("notify-send");
        // A user service manager answers; without one (a bare session, a
        // container) timers cannot outlive the game.
        m_HasTimers = m_HasNotify && IsOnPath("systemd-run") && IsOnPath("systemctl") &&
                      std::getenv("XDG_RUNTIME_DIR") != nullptr &&
                      RunProgram({"systemctl", "--user", "--quiet", "is-system-running"}) >= 0 &&
                      RunProgram({"systemctl", "--user", "show-environment"}) == 0;
    }
    // Started last, because Work reads m_Runner without taking the lock.
    m_Worker = std::thread([this] { Work(); });
}

DesktopNotifications::~DesktopNotifications() {
    {
        // Set under the mutex; otherwise the worker could test the flag just before the change and
        // then sleep through the wake-up.
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Worker.join();
}

std::vector<std::string> DesktopNotifications::ShowNowArgs(const std::string& title, const std::string& body,
                                                           const std::string& icon) const {
    std::vector<std::string> argv = {"notify-send", "--app-name=" + m_AppName};
    if (!icon.empty()) argv.push_back("--icon=" + icon);
    // "--" ends the options: a title that starts with "-" stays a title.
    argv.insert(argv.end(), {"--", title, body});
    return argv;
}

std::vector<std::string> DesktopNotifications::TimerArgs(const std::string& unit, long long seconds,
                                                         const std::string& title, const std::string& body,
                                                         const std::string& icon) const {
    // For 90 seconds this yields --on-active=90. The "--" at the end closes systemd-run's own
    // options, so the notify-send options appended after it are left for notify-send.
    std::vector<std::string> argv = {"systemd-run",
                                     "--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit=" + unit,
                                     "--on-active=" + std::to_string(seconds),
                                     "--timer-property=AccuracySec=1s",
                                     "--description=" + m_AppName + " reminder",
                                     "--"};
    const auto show = ShowNowArgs(title, body, icon);
    argv.insert(argv.end(), show.begin(), show.end());
    return argv;
}

std::vector<std::string> DesktopNotifications::CancelArgs() const {
    // No shell expands the asterisk: systemctl matches the pattern itself, so timers left by an
    // earlier run with the same prefix stop too.
    return {"systemctl", "--user", "--quiet", "stop", m_UnitPrefix + "*.timer"};
}

void DesktopNotifications::Schedule(const std::string& title, const std::string& body,
                                    std::chrono::system_clock::time_point at, const std::string& icon) {
    if (!m_HasNotify) return;
    // The cast cuts toward zero: 90.7 s becomes 90, and 0.9 s becomes 0, which shows the reminder
    // at once.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(at - std::chrono::system_clock::now()).count();
    if (seconds <= 0) {
        Enqueue(ShowNowArgs(title, body, icon));
        return;
    }
    if (!m_HasTimers) {
        log::Warn("no per-user timer service: the reminder in {} s is dropped", seconds);
        return;
    }
    // Unique per process and call: stopped timers are collected, but a name
    // is never reused while an old one may linger.
    const std::string unit = m_UnitPrefix + std::to_string(getpid()) + "-" + std::to_string(m_NextUnit++);
    Enqueue(TimerArgs(unit, seconds, title, body, icon));
}

void DesktopNotifications::CancelAll() {
    // The stop waits its turn in the queue, so it also reaches timers asked for earlier but not
    // yet set; those scheduled afterwards survive.
    if (m_HasTimers) Enqueue(CancelArgs());
}

void DesktopNotifications::Flush() {
    std::unique_lock lock(m_Mutex);
    // An empty queue is not enough, since Work removes a command before running it; m_Busy covers
    // that one. A runner must not call this, as it would wait for itself.
    m_Idle.wait(lock, [this] { return m_Queue.empty() && !m_Busy; });
}

void DesktopNotifications::Enqueue(std::vector<std::string> argv) {
    {
        std::lock_guard lock(m_Mutex);
        m_Queue.push_back(std::move(argv));
    }
    m_Wake.notify_one();
}

void DesktopNotifications::Work() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
        if (m_Queue.empty()) return;  // stopping, and nothing is left to hand over
        std::vector<std::string> argv = std::move(m_Queue.front());
        m_Queue.pop_front();
        m_Busy = true;
        // The lock is released while the program runs, so Enqueue can add more in the meantime.
        lock.unlock();
        const int status = m_Runner(argv);
        if (status != 0) log::Warn("{} exited with {}", argv.front(), status);
        lock.lock();
        m_Busy = false;
        if (m_Queue.empty()) m_Idle.notify_all();
    }
}

bool DesktopNotifications::IsOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With "/a:/b" (size 5) the ends are 2 and 5; start then becomes 6 and the loop stops. An
    // empty entry is skipped, not read as the current directory.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

int DesktopNotifications::RunProgram(const std::vector<std::string>& args) {
    if (args.empty()) return -1;
    // posix_spawnp wants pointers to mutable characters, so they point into this copy, which must
    // stay unchanged until the call returns.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    argv.reserve(copy.size() + 1);
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Quiet: the game's console is not the programs' place to talk.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A program ended by a signal has no exit status and reports -1, like one that did not start.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace engine
