#pragma once

#include <string>
#include <string_view>

namespace services {

enum class MailPlatform { Android, Ios, Desktop };

// The platform this build runs on, for the mail's subject and line breaks.
MailPlatform CurrentMailPlatform();

struct SupportMail {
    std::string address;  // the support address, a setting
    std::string productName;
    std::string appVersion;
    std::string advertisingId;  // empty when not known
    MailPlatform platform = MailPlatform::Desktop;
};

// Percent-escapes everything but letters, digits and "-_.~", so spaces are
// "%20" and a "+" can never be read as a space.
std::string EscapeMailText(std::string_view text);

// "mailto:" + address + "?subject=" + subject + "&body=" + body, both
// escaped. Subject: the product name and " Android Support", " IOS Support"
// or " Desktop Support". Body: the product name, " version: ", the version,
// a line break; "ID: " and the advertising id and a line break when it is
// known; a line break, "Hello, ", a line break. Lines break with "<br>" on
// phones and "\n" on the desktop.
std::string SupportMailLink(const SupportMail& mail);

}  // namespace services
