/*
 * Builds a prefilled support message as one mailto link: subject and body are first put together
 * as plain text, then escaped whole, so a "&" or "=" inside them stays text.
 */
#include "services/controller/support_mail.h"

namespace services {

MailPlatform CurrentMailPlatform() {
#if defined(__ANDROID__)
    return MailPlatform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return MailPlatform::Ios;
#else
    return MailPlatform::Desktop;
#endif
}

std::string EscapeMailText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Room for the worst case, where each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Unsigned, since a plain char may be negative above 0x7f and u >> 4 would then index
        // outside kHex; byte 0xC3 gives 12 and 3, so "%C3".
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0x0f];
        }
    }
    return out;
}

std::string SupportMailLink(const SupportMail& mail) {
    const char* subjectTail = mail.platform == MailPlatform::Android ? " Android Support"
                              : mail.platform == MailPlatform::Ios   ? " IOS Support"
                                                                     : " Desktop Support";
    // Escaped later with the rest of the body: "<br>" leaves as "%3Cbr%3E", "\n" as "%0A".
    const std::string lineBreak = mail.platform == MailPlatform::Desktop ? "\n" : "<br>";
    std::string body = mail.productName + " version: " + mail.appVersion + lineBreak;
    if (!mail.advertisingId.empty()) body += "ID: " + mail.advertisingId + lineBreak;
    body += lineBreak + "Hello, " + lineBreak;
    return "mailto:" + mail.address + "?subject=" + EscapeMailText(mail.productName + subjectTail) +
           "&body=" + EscapeMailText(body);
}

}  // namespace services
