/*
 * Passes reminders on to the desktop notification engine, adding one fixed icon file to each.
 */
#include "services/online/desktop_notification_service.h"

#include "engine/core/log.h"
#include "engine/notify/desktop_notifications.h"

namespace services {

DesktopNotificationService::DesktopNotificationService(engine::DesktopNotifications& desktop, std::string iconFile)
    : m_Desktop(desktop), m_IconFile(std::move(iconFile)) {}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
    // The result only picks the log line and is not kept: Schedule and CancelAll call m_Desktop
    // whatever it was.
    if (!m_Desktop.IsAvailable()) {
        engine::log::Warn("no desktop notifications (notify-send is not installed): no reminders");
        return;
    }
    engine::log::Info("notifications: \"{}\"{}", channel.name,
                      m_Desktop.CanScheduleLater() ? ""
                                                   : " (no per-user timers here: reminders for later are not kept)");
}

void DesktopNotificationService::CancelAll() { m_Desktop.CancelAll(); }

// Only title, text and time are taken from the reminder; its icon names and channel id are
// dropped.
void DesktopNotificationService::Schedule(const LocalNotification& n) {
    m_Desktop.Schedule(n.title, n.text, n.fireTime, m_IconFile);
}

}  // namespace services
