#include "engine/app/url_opener.h"
#include "engine/core/log.h"
#include "services/controller/services_controller.h"
#include "services/controller/support_mail.h"

namespace services {

bool ServicesController::SendEmail() {
    SupportMail mail;
    mail.address = m_Setup.config.supportEmail;
    mail.productName = m_Setup.productName;
    mail.appVersion = m_Setup.appVersion;
    mail.platform = CurrentMailPlatform();
    mail.advertisingId = m_UserIDFA;
    const std::string link = SupportMailLink(mail);
    // The opener refuses a link whose address is not one plain address.
    if (!m_Setup.urlOpener || !m_Setup.urlOpener->Open(link)) {
        engine::log::Warn("The support mail could not be opened");
        return false;
    }
    return true;
}

}  // namespace services
