/*
 * Feeds raw request input to the server's parsers and its rate limiter. The parsers hand back
 * either a value or an error, so the tests check the value before reading through it. The refill
 * test passes its own time points to the limiter, so it moves time forward without sleeping.
 */
#include "server/request_parsing.h"

#include <gtest/gtest.h>

#include "server/rate_limiter.h"

namespace server {
namespace {

TEST(UploadFormTest, ReadsTheFieldsTheGameSends) {
    // %5B and %5D decode to the brackets of data[level], + to a space, and %C3%AD to the two bytes
    // of one letter. The country is also upper-cased, ch to CH.
    const auto row = ParseUploadForm(
        "data%5Bid_facebook%5D=3f2a-9c&data%5Bname%5D=Ana+Lu%C3%ADsa&data%5Blevel%5D=1001&data%5Bavatar%5D=&data%"
        "5Bcountry%5D=ch",
        {});
    ASSERT_TRUE(row.value) << row.error;
    EXPECT_EQ(row.value->id, "3f2a-9c");
    EXPECT_EQ(row.value->name, "Ana Lu\xc3\xadsa");
    EXPECT_EQ(row.value->level, 1001);
    EXPECT_EQ(row.value->avatar, "");
    EXPECT_EQ(row.value->country, "CH");
}

TEST(UploadFormTest, AnEmptyCountryAndNoNameAreAllowed) {
    const auto row = ParseUploadForm("data[id_facebook]=a&data[level]=5&data[country]=", {});
    ASSERT_TRUE(row.value) << row.error;
    EXPECT_EQ(row.value->country, "");
    EXPECT_EQ(row.value->name, "");
}

TEST(EventBatchTest, NormalisesEachLineAndSkipsBlankOnes) {
    // The first line ends in \r\n and the second holds only spaces. The stored line is rebuilt
    // from the parsed JSON, with its keys sorted and its spacing gone.
    const auto batch = ParseEventBatch(
        "{ \"name\": \"win\", \"kind\": \"event\", \"time_ms\": 12, \"params\": {\"level\": 3} }\r\n"
        "   \n"
        "{\"name\":\"group\",\"kind\":\"user_property\",\"time_ms\":13,\"params\":{\"value\":\"b\"}}",
        {});
    ASSERT_TRUE(batch.value) << batch.error;
    ASSERT_EQ(batch.value->size(), 2u);
    EXPECT_EQ((*batch.value)[0].line, R"({"kind":"event","name":"win","params":{"level":3},"time_ms":12})");
    EXPECT_EQ((*batch.value)[1].kind, "user_property");
    EXPECT_EQ((*batch.value)[1].timeMs, 13);
}

TEST(EventBatchTest, ABatchOverTheEventCountIsRefusedAsTooLarge) {
    InputLimits limits;
    // Two events fit the limit exactly; a third refuses the whole batch instead of cutting it
    // short.
    limits.maxBatchEvents = 2;
    const std::string line = R"({"name":"a","kind":"event","time_ms":1})";
    EXPECT_TRUE(ParseEventBatch(line + "\n" + line, limits).value);
    const auto refused = ParseEventBatch(line + "\n" + line + "\n" + line, limits);
    EXPECT_FALSE(refused.value);
    EXPECT_EQ(refused.status, 413);
}

TEST(CleanTextTest, RefusesControlCharactersAndBrokenUtf8) {
    EXPECT_TRUE(IsCleanText("Zoë 🧪"));
    EXPECT_FALSE(IsCleanText("tab\there"));
    // The explicit length keeps the NUL in the string, which a plain literal would end at.
    EXPECT_FALSE(IsCleanText(std::string("nul\0", 4)));
    EXPECT_FALSE(IsCleanText("\x7f"));
    EXPECT_FALSE(IsCleanText("\xc3"));
    EXPECT_FALSE(IsCleanText("\xed\xa0\x80"));  // a lone surrogate
}

TEST(RateLimiterTest, RefillsAtItsRateAndForgetsIdleAddresses) {
    // Two tokens a second, a burst of two and room for two addresses: 500 ms brings back 0.5 * 2 =
    // 1 token.
    RateLimiter limiter(2, 2, 2);
    const auto t0 = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
    EXPECT_TRUE(limiter.Allow("a", t0));
    EXPECT_TRUE(limiter.Allow("a", t0));
    EXPECT_FALSE(limiter.Allow("a", t0));
    EXPECT_TRUE(limiter.Allow("a", t0 + std::chrono::milliseconds(500)));  // one token back
    EXPECT_TRUE(limiter.Allow("b", t0));                                   // addresses do not share a bucket
    // The table is full of busy addresses: a newcomer waits...
    EXPECT_FALSE(limiter.Allow("c", t0 + std::chrono::milliseconds(600)));
    // ...until the others have been idle long enough to be forgotten.
    EXPECT_TRUE(limiter.Allow("c", t0 + std::chrono::seconds(3)));
    EXPECT_LE(limiter.TrackedAddresses(), 2u);
}

TEST(RateLimiterTest, ARateOfZeroLetsEverythingThrough) {
    // With a burst of 1, the second call would fail if a rate of zero did not switch the limit
    // off.
    RateLimiter limiter(0, 1);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(limiter.Allow("a"));
    EXPECT_EQ(limiter.TrackedAddresses(), 0u);
}

}  // namespace
}  // namespace server
