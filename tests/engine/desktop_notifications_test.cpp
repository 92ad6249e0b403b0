/*
 * Checks the command lines that DesktopNotifications builds, without starting any program. The
 * runner given to its constructor appends each argument list to Recorded::runs and returns 0. The
 * tests schedule, call Flush, and only then read the list.
 */
#include "engine/notify/desktop_notifications.h"

#include <mutex>

#include <gtest/gtest.h>

namespace {

using engine::DesktopNotifications;
using Args = std::vector<std::string>;

// The runner keeps a pointer to this object, so it must outlive the DesktopNotifications that uses
// it. The tests declare it first for that reason.
struct Recorded {
    std::mutex mutex;
    std::vector<Args> runs;
    DesktopNotifications::Runner Runner() {
        return [this](const Args& argv) {
            // Lets the runner be called from another thread than the test's.
            std::lock_guard lock(mutex);
            runs.push_back(argv);
            return 0;
        };
    }
};

TEST(DesktopNotificationsTest, ShowsDueOnesNowAndHandsLaterOnesToAUserTimer) {
    Recorded recorded;
    DesktopNotifications desktop("Fizzwell", "fizzwell-reminder-", recorded.Runner());
    const auto now = std::chrono::system_clock::now();
    desktop.CancelAll();
    desktop.Schedule("-Fizzwell", "Play now; rm -rf $HOME", now - std::chrono::seconds(1), "/icons/app.png");
    desktop.Schedule("Fizzwell", "Fill all the tube", now + std::chrono::hours(24));
    desktop.Flush();
    ASSERT_EQ(recorded.runs.size(), 3u);
    EXPECT_EQ(recorded.runs[0], (Args{"systemctl", "--user", "--quiet", "stop", "fizzwell-reminder-*.timer"}));
    // Every text is one argument after "--": nothing is read by a shell or
    // taken for an option.
    EXPECT_EQ(recorded.runs[1], (Args{"notify-send", "--app-name=Fizzwell", "--icon=/icons/app.png", "--", "-Fizzwell",
                                      "Play now; rm -rf $HOME"}));
    const Args& timer = recorded.runs[2];
    ASSERT_GE(timer.size(), 9u);
    EXPECT_EQ(timer[0], "systemd-run");
    EXPECT_EQ(timer[1], "--user");
    EXPECT_EQ(timer[4].rfind("--unit=fizzwell-reminder-", 0), 0u);
    // std::stoll stops at the first character that is not a digit, so a unit after the number does
    // no harm. The tolerance of 2 seconds covers the time between taking now and working out the
    // delay.
    const long long seconds = std::stoll(timer[5].substr(std::string("--on-active=").size()));
    EXPECT_NEAR(static_cast<double>(seconds), 24 * 3600.0, 2.0);
    // The tail is the command that the timer will run. It has no --icon argument because this call
    // to Schedule gave no icon.
    EXPECT_EQ(Args(timer.end() - 5, timer.end()),
              (Args{"notify-send", "--app-name=Fizzwell", "--", "Fizzwell", "Fill all the tube"}));
}

TEST(DesktopNotificationsTest, TimerNamesAreNeverReused) {
    Recorded recorded;
    DesktopNotifications desktop("Fizzwell", "fizzwell-reminder-", recorded.Runner());
    const auto later = std::chrono::system_clock::now() + std::chrono::hours(1);
    desktop.Schedule("a", "b", later);
    desktop.Schedule("a", "b", later);
    desktop.Flush();
    ASSERT_EQ(recorded.runs.size(), 2u);
    // Title, text and time are equal in both calls, so the difference has to come from the unit
    // name in argument 4.
    EXPECT_NE(recorded.runs[0][4], recorded.runs[1][4]);
}

}  // namespace
