/*
 * Schedules the come-back reminders through whichever service it was given. Start-up clears what
 * an earlier run left and registers the channel; going to the background or quitting replaces the
 * whole set, so the reminders count from the player's last moment in the game. A missing service
 * or a switched-off setting turns these steps into no-ops.
 */
#include "services/online/notification_controller.h"

#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/record/date_time.h"
#include "game/core/registry/pool.h"

namespace services {

NotificationController::NotificationController(std::shared_ptr<INotificationService> service, std::string productName,
                                               std::function<int(int)> pickMessage)
    : m_Service(std::move(service)), m_ProductName(std::move(productName)), m_PickMessage(std::move(pickMessage)) {}

bool NotificationController::IsOn() const {
    return m_Service && game::core::Pool::Get<game::core::Tarn::Game>().isHaveNotification;
}

int NotificationController::Pick(int count) {
    if (m_PickMessage) return m_PickMessage(count);
    engine::Scene* scene = GetScene();
    // The answer indexes notiMsg, so it has to stay below count; without a scene the first message
    // is used.
    return scene ? scene->GetRandom().Range(0, count) : 0;
}

void NotificationController::BehaviourStart() {
    if (!IsOn()) return;
    CancelAllNotification();
    RegisterNotification();
}

void NotificationController::RegisterNotification() {
    if (!m_Service) return;
    m_Service->RegisterChannel(
        {CHANNEL_ID, m_ProductName + " Notification Channel", "Generic Notification Channel", 4});
}

void NotificationController::CancelAllNotification() {
    if (m_Service) m_Service->CancelAll();
}

void NotificationController::ScheduleNotification(const std::string& title, const std::string& message,
                                                  std::chrono::seconds timeSpan) {
    if (!m_Service) return;
    // The game's clock, so a test or a script that moves the date moves
    // the reminders too.
    const auto now = game::core::DateTime::Now().ToTimePoint();
    m_Service->Schedule({title, message, now + timeSpan, "small_icon", "large_icon", CHANNEL_ID});
}

void NotificationController::RescheduleAll() {
    CancelAllNotification();
    // Drawn anew for each reminder, so two of them can carry the same text.
    const auto message = [this] { return notiMsg[static_cast<std::size_t>(Pick(static_cast<int>(notiMsg.size())))]; };
    if (m_CheatCodeShowNotificationTime != 0)
        ScheduleNotification(m_ProductName, message(), std::chrono::seconds(m_CheatCodeShowNotificationTime));
    for (const int days : REMINDER_DAYS) ScheduleNotification(m_ProductName, message(), std::chrono::hours(24 * days));
}

void NotificationController::BehaviourPauseApp(bool isPause) {
    // Coming back (isPause false) leaves the reminders in place.
    if (isPause && IsOn()) RescheduleAll();
}

void NotificationController::BehaviourQuitApp() {
    // May follow a pause that already scheduled them; RescheduleAll cancels first, so none is
    // doubled.
    if (IsOn()) RescheduleAll();
}

}  // namespace services
