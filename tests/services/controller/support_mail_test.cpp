/*
 * Checks the whole mailto link for each platform, with its subject, body and line breaks, and then
 * the percent-escaping of text on its own.
 */
#include "services/controller/support_mail.h"

#include <gtest/gtest.h>

namespace {

using services::MailPlatform;

TEST(SupportMail, SubjectAndBodyFollowThePlatform) {
    struct Case {
        MailPlatform platform;
        const char* id;
        const char* link;
    };
    // Desktop breaks lines with %0A, the two phones with an escaped br tag (%3Cbr%3E). The ID line
    // appears for ab-12 and is left out when the id is empty.
    const Case cases[] = {
        {MailPlatform::Desktop, "",
         "mailto:help@x.test?subject=Fizz%20Desktop%20Support&body=Fizz%20version%3A%201.2%0A%0AHello%2C%20%0A"},
        {MailPlatform::Android, "ab-12",
         "mailto:help@x.test?subject=Fizz%20Android%20Support&body=Fizz%20version%3A%201.2%3Cbr%3EID%3A%20ab-12%3Cbr%3E"
         "%3Cbr%3EHello%2C%20%3Cbr%3E"},
        {MailPlatform::Ios, "",
         "mailto:help@x.test?subject=Fizz%20IOS%20Support&body=Fizz%20version%3A%201.2%3Cbr%3E%3Cbr%3EHello%2C%20%3Cbr%"
         "3E"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(services::SupportMailLink({"help@x.test", "Fizz", "1.2", c.id, c.platform}), c.link);
}

TEST(SupportMail, EscapingLeavesNoPlusSpaceOrQueryCharacter) {
    EXPECT_EQ(services::EscapeMailText("a+b c&d=e?f#g\n~_.-"), "a%2Bb%20c%26d%3De%3Ff%23g%0A~_.-");
    // Escaping works on bytes, not characters: the two UTF-8 bytes of é become two escapes.
    EXPECT_EQ(services::EscapeMailText("\xC3\xA9"), "%C3%A9");
}

}  // namespace
