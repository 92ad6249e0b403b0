#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "game/core/events/base_controller.h"
#include "game/core/events/event_behaviour.h"
#include "game/core/events/locators.h"

namespace services {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 4;  // high
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime;
    std::string smallIcon;
    std::string largeIcon;
    std::string channelId;
};

// The device's local notifications: shown at their time whether or not the
// game still runs (where the platform allows).
class INotificationService {
public:
    virtual ~INotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void CancelAll() = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
};

// Calls the player back: whenever the game goes to the background or quits,
// every reminder is cancelled and five are scheduled anew, 1, 2, 7, 14 and 30
// days ahead, each with one of the five messages at random. Only when the
// run has notifications (Game::isHaveNotification).
class NotificationController : public engine::ComponentOf<NotificationController, game::core::BaseController>,
                               public game::core::IController,
                               public game::core::IEventStart,
                               public game::core::IEventPauseApp,
                               public game::core::IEventQuitApp {
public:
    static constexpr const char* CHANNEL_ID = "notification_channel";
    static constexpr std::array<int, 5> REMINDER_DAYS{1, 2, 7, 14, 30};

    // `pickMessage(n)` answers a uniform index below n (the scene's random
    // source when empty).
    NotificationController(std::shared_ptr<INotificationService> service, std::string productName,
                           std::function<int(int)> pickMessage = {});

    std::array<std::string, 5> notiMsg{
        "The more you play the more logical you are. Test with your friends now!",
        "Play now, Fill the tube, No Matter Where You Are.",
        "Fill all the tube, Do brain exercise now!!",
        "Fill all the tube, Play & relax now!!",
        "Play Fizzwell and compete with your friends now!",
    };
    // Seconds ahead of a test reminder at the next pause, 0 for none (the
    // developer menu's "Send Test Notification").
    int m_CheatCodeShowNotificationTime = 0;

    bool IsActive() const override { return engine::Component::IsActive(); }
    void LocateController() override { game::core::Controllers::Add(this); }
    void OnDestroy() override { game::core::Controllers::Remove(this); }
    void BehaviourStart() override;
    void BehaviourPauseApp(bool isPause) override;
    void BehaviourQuitApp() override;

    void RegisterNotification();
    void CancelAllNotification();
    void ScheduleNotification(const std::string& title, const std::string& message, std::chrono::seconds timeSpan);
    // Cancels all, then the test reminder (if asked for) and the five.
    void RescheduleAll();

private:
    bool IsOn() const;
    int Pick(int count);

    std::shared_ptr<INotificationService> m_Service;
    std::string m_ProductName;
    std::function<int(int)> m_PickMessage;
};

}  // namespace services
