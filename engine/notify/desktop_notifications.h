#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Reminders on the desktop through the freedesktop notification service:
// `notify-send` shows one now, and one that is due later is handed to the
// user's own service manager as a transient timer (`systemd-run --user
// --on-active=...`), so it fires even when the game has been closed. Every
// program is started with a fixed argument list, never through a shell.
//
// The programs run on a worker thread in the order asked; the destructor
// waits for those already asked for, so reminders scheduled at quit are
// handed over before the process ends.
class DesktopNotifications {
public:
    // Runs one program with its arguments and returns its exit status (-1
    // when it could not start). Tests give their own.
    using Runner = std::function<int(const std::vector<std::string>& argv)>;

    // `appName` names the sender in the desktop's list; `unitPrefix` names
    // the timers, so CancelAll stops only this game's.
    DesktopNotifications(std::string appName, std::string unitPrefix, Runner runner = {});
    ~DesktopNotifications();
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    // False when `notify-send` is not installed (the desktop gets nothing).
    bool IsAvailable() const { return m_HasNotify; }
    // False without a per-user service manager: a reminder for later is
    // then dropped with a warning, and the closed game reminds no one.
    bool CanScheduleLater() const { return m_HasTimers; }

    // Shows at `at` (now when `at` has passed); `icon` is a file or a
    // theme icon name, may be empty.
    void Schedule(const std::string& title, const std::string& body, std::chrono::system_clock::time_point at,
                  const std::string& icon = {});
    // Stops every timer this game has set.
    void CancelAll();
    // Waits until the programs asked for so far have run.
    void Flush();

    // The argument lists, for the tests.
    std::vector<std::string> ShowNowArgs(const std::string& title, const std::string& body,
                                         const std::string& icon) const;
    std::vector<std::string> TimerArgs(const std::string& unit, long long seconds, const std::string& title,
                                       const std::string& body, const std::string& icon) const;
    std::vector<std::string> CancelArgs() const;

    // Starts `argv` (looked up on PATH) and waits for it.
    static int RunProgram(const std::vector<std::string>& argv);
    static bool IsOnPath(const std::string& program);

private:
    void Enqueue(std::vector<std::string> argv);
    void Work();

    std::string m_AppName;
    std::string m_UnitPrefix;
    Runner m_Runner;
    bool m_HasNotify = false;
    bool m_HasTimers = false;
    unsigned m_NextUnit = 0;

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::vector<std::string>> m_Queue;
    bool m_Busy = false;
    bool m_Stopping = false;
    std::thread m_Worker;
};

}  // namespace engine
