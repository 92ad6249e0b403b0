#include "services/online/notification_controller.h"

#include <gtest/gtest.h>

#include "game/core/config/game.h"
#include "game/core/record/date_time.h"
#include "game/core/registry/pool.h"
#include "tests/engine/scene_fixture.h"

namespace services {
namespace {

using game::core::Pool;

// What the controller asked of the device's notification service.
struct RecordingService : INotificationService {
    // The order of the calls, by short name. It keeps growing until a test clears it, unlike
    // scheduled.
    std::vector<std::string> calls;
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled;
    void RegisterChannel(const NotificationChannel& channel) override {
        calls.push_back("register");
        channels.push_back(channel);
    }
    void CancelAll() override {
        calls.push_back("cancel");
        // Dropping the list here makes scheduled show what would still be waiting on the device,
        // so reminders left over from an earlier round would show up in its size.
        scheduled.clear();
    }
    void Schedule(const LocalNotification& n) override {
        calls.push_back("schedule");
        scheduled.push_back(n);
    }
};

class NotificationTest : public ::testing::Test {
protected:
    NotificationTest() {
        Pool::Clear();
        scene.clock.FreezeWall(kNow);
        // DateTime keeps using this clock, which belongs to the fixture's scene, until it is told
        // otherwise.
        game::core::DateTime::UseClock(&scene.clock);
        // The last argument picks a message index below count. Counting up instead of drawing at
        // random gives 0, 1, 2, 3, 4, 0 and so on.
        controller = &scene.scene.Root()
                          .AddChild("NotificationController")
                          .AddComponent<NotificationController>(service, "Fizzwell",
                                                                [this](int count) { return picks++ % count; });
    }
    ~NotificationTest() override {
        // Done in the destructor body, before the members go, so that DateTime is never left
        // pointing at a destroyed clock.
        game::core::DateTime::UseClock(nullptr);
        Pool::Clear();
    }
    static constexpr auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));

    engine::testing::SceneFixture scene;
    std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
    NotificationController* controller = nullptr;
    int picks = 0;
};

TEST_F(NotificationTest, TheStartClearsOldRemindersAndRegistersTheChannel) {
    controller->BehaviourStart();
    // The order matters: old reminders are cancelled before the channel is registered, and nothing
    // is scheduled at the start.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"cancel", "register"}));
    ASSERT_EQ(service->channels.size(), 1u);
    EXPECT_EQ(service->channels[0].id, "notification_channel");
    EXPECT_EQ(service->channels[0].name, "Fizzwell Notification Channel");
    EXPECT_EQ(service->channels[0].description, "Generic Notification Channel");
    EXPECT_EQ(service->channels[0].importance, 4);
}

TEST_F(NotificationTest, LeavingTheGameSchedulesTheFiveRemindersAfresh) {
    // The second round shows that reminders are replaced: without the cancel there would be ten in
    // the list.
    for (int round = 0; round < 2; ++round) {
        scene.clock.AdvanceWall(std::chrono::hours(5));  // leaving later moves them all on
        controller->BehaviourPauseApp(true);
        ASSERT_EQ(service->scheduled.size(), 5u);
        const auto now = scene.clock.Now();
        const std::vector<int> days{1, 2, 7, 14, 30};
        for (std::size_t i = 0; i < days.size(); ++i) {
            const LocalNotification& n = service->scheduled[i];
            EXPECT_EQ(n.fireTime - now, std::chrono::hours(24 * days[i]));
            EXPECT_EQ(n.title, "Fizzwell");
            // The counter runs on across rounds. In round 1 the reminder at i = 2 is pick 7, and 7
            // % 5 gives message 2.
            EXPECT_EQ(n.text, controller->notiMsg[(static_cast<std::size_t>(round) * 5 + i) % 5]);
            EXPECT_EQ(n.smallIcon, "small_icon");
            EXPECT_EQ(n.largeIcon, "large_icon");
            EXPECT_EQ(n.channelId, "notification_channel");
        }
    }
    // Coming back changes nothing; quitting schedules again.
    service->calls.clear();
    controller->BehaviourPauseApp(false);
    EXPECT_TRUE(service->calls.empty());
    controller->BehaviourQuitApp();
    // A cancel comes first here too, which is why the count is five again and not ten.
    EXPECT_EQ(service->calls.front(), "cancel");
    EXPECT_EQ(service->scheduled.size(), 5u);
}

TEST_F(NotificationTest, ATestReminderComesFirstAndTheSwitchTurnsThemAllOff) {
    // A value of 10 adds one reminder ten seconds ahead, placed before the usual five.
    controller->m_CheatCodeShowNotificationTime = 10;
    controller->BehaviourPauseApp(true);
    ASSERT_EQ(service->scheduled.size(), 6u);
    EXPECT_EQ(service->scheduled[0].fireTime - scene.clock.Now(), std::chrono::seconds(10));

    service->calls.clear();
    // With the switch off, none of the three events reaches the service, not even as a cancel or a
    // channel registration.
    Pool::Get<game::core::Tarn::Game>().isHaveNotification = false;
    controller->BehaviourStart();
    controller->BehaviourPauseApp(true);
    controller->BehaviourQuitApp();
    EXPECT_TRUE(service->calls.empty());
}

TEST(NotificationMessages, AreTheFiveOfTheGame) {
    // Only the message list is read, so no service is needed and the picker is left at its
    // default.
    const NotificationController controller(nullptr, "Fizzwell");
    EXPECT_EQ(controller.notiMsg[0], "The more you play the more logical you are. Test with your friends now!");
    EXPECT_EQ(controller.notiMsg[4], "Play Fizzwell and compete with your friends now!");
}

}  // namespace
}  // namespace services
