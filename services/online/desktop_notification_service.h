#pragma once

#include <string>

#include "services/online/notification_controller.h"

namespace engine {
class DesktopNotifications;
}

namespace services {

// The notification service of the desktop build, over the freedesktop
// notifications and the user's timers. A desktop has no channels: the
// registration is only logged. Both icons of a reminder show as `iconFile`.
class DesktopNotificationService final : public INotificationService {
public:
    DesktopNotificationService(engine::DesktopNotifications& desktop, std::string iconFile);

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAll() override;
    void Schedule(const LocalNotification& notification) override;

private:
    engine::DesktopNotifications& m_Desktop;
    std::string m_IconFile;
};

}  // namespace services
