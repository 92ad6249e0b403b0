/*
 * Pins down which addresses the two URL checks accept and which ones an opener passes on. The
 * first two tests run tables of addresses through the https and mailto checks, and the last sends
 * a mix of both kinds through a recording opener and compares its list.
 */
#include "engine/app/url_opener.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeHttpsUrl, AcceptsOnlyPlainHttpsAddresses) {
    struct Case {
        const char* url;
        bool safe;
    };
    // The scheme must match in lower case from the first character, so a leading blank or capitals
    // fail. A host must follow that does not start with a dash, and blanks or line breaks are
    // refused.
    const Case cases[] = {
        {"https://store.test/details?id=org.fizzwell", true},
        {"https://a.test", true},
        {"http://a.test", false},
        {"market://details?id=org.test", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://-oProxyCommand=x", false},
        {"https://a.test/ x", false},
        {"https://a.test/\nx", false},
        {" https://a.test", false},
        {"HTTPS://a.test", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsSafeHttpsUrl(c.url), c.safe) << c.url;
}

TEST(SafeMailtoUrl, AcceptsOneAddressWithAnEscapedQuery) {
    struct Case {
        const char* url;
        bool safe;
    };
    // Exactly one @ is allowed, with text on both sides and neither side starting with a dash.
    // Blanks, line breaks and quotes in the query must come percent-encoded.
    const Case cases[] = {
        {"mailto:support@fizzwell.example", true},
        {"mailto:support@fizzwell.example?subject=Fizzwell%20Support&body=Hello%2C%0A", true},
        {"mailto:a+b@x.test", true},
        {"mailto:", false},
        {"mailto:@x.test", false},
        {"mailto:a@", false},
        {"mailto:a@b@c.test", false},
        {"mailto:a@x.test?subject=two words", false},
        {"mailto:a@x.test?body=\nx", false},
        {"mailto:a@x.test?body=\"quoted\"", false},
        {"mailto:-oProxy@x.test", false},
        {"mailto:a@-x.test", false},
        {"mailto:a;rm@x.test", false},
        {"MAILTO:a@x.test", false},
        {"javascript:alert(1)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsSafeMailtoUrl(c.url), c.safe) << c.url;
}

TEST(UrlOpener, HandsOnOnlyWhatIsSafe) {
    engine::RecordingUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://store.test/app"));
    EXPECT_TRUE(opener.Open("mailto:support@fizzwell.example?subject=Hi"));
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("mailto:a@x.test?subject=a b"));
    // Refused addresses leave no entry, and accepted ones are kept unchanged in call order.
    EXPECT_EQ(opener.Opened(),
              (std::vector<std::string>{"https://store.test/app", "mailto:support@fizzwell.example?subject=Hi"}));
}

}  // namespace
