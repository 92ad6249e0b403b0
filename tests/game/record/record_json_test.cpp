/*
 * Checks the JSON form of the player record and of the dates and countdowns inside it. Records are
 * written by JsonService and read back, either untouched or after the parsed document has been
 * edited to drop, add or damage members. Missing and unknown members are tolerated, while a member
 * of the wrong type makes the whole read fail. The date and countdown cases lean on the fixture's
 * frozen clock and its zone of +02:00.
 */
#include "game/core/record/record_json.h"

#include "game/core/data/json_service.h"
#include "tests/game/record/record_fixture.h"
#include "tests/game/support/engine_log_capture.h"

namespace {

using game::core::DateTime;
using game::core::DateTimeKind;
using game::core::PlayerSecret;
using game::core::ThemeType;
using nlohmann::json;

class RecordJson : public fizzwell::testing::RecordFixture {
protected:
    game::core::JsonService service;

    // Builds a record whose values mostly differ from the defaults, so that a member lost in
    // writing or reading shows up.
    PlayerSecret Played() {
        PlayerSecret record;
        // Must come first: it creates the optional theme list, rate list and lives that are
        // dereferenced below.
        record.AfterInit();
        record.lastVersion = "1.4.2";
        // Larger than 32 bits can hold (4,294,967,295), so any narrowing on the way would change
        // it.
        record.money = 9'876'543'210LL;
        record.level = 41;
        record.highestLevel = 41;
        record.currentThemeType = ThemeType::Space;
        record.unlockedTheme->push_back(ThemeType::Space);
        record.levelShowRate->push_back(30);
        record.giftProgressValue = 0.35f;
        record.AddHintSkill(game::core::HintSkillType::Undo, 3);
        record.lastLevelHintData = puzzle::LevelData{5, {{{1, 1, 2}}, {{2, 1}}, {{2}}}};
        record.lastLevelHint = 42;
        // A UTC time here and a local date from the ad count below put both suffix forms into one
        // record.
        record.lastTimeShowATTPopup = DateTime::UtcNow();
        record.IncreaseNumberInterShow(2);
        // The quotes and the accented letter need correct escaping and encoding to survive the
        // trip.
        record.playerLbName = "Ada \"Fizz\" \u00e9";
        record.liveData->isIngame = true;
        record.isReducedMotion = true;
        record.pourSpeed = 1.5f;
        record.isColorSymbols = false;
        return record;
    }
};

TEST_F(RecordJson, ARecordReadsBackIdentically) {
    const PlayerSecret record = Played();
    const std::string text = service.ToJson(record);
    const auto back = service.FromJson<PlayerSecret>(text);
    ASSERT_TRUE(back);
    // Comparing the second text with the first covers every member that is written, including
    // those not checked one by one below.
    EXPECT_EQ(service.ToJson(*back), text);
    EXPECT_EQ(back->money, record.money);
    EXPECT_EQ(back->lastLevelHintData, record.lastLevelHintData);
    EXPECT_EQ(back->lastTimeShowATTPopup, record.lastTimeShowATTPopup);
    EXPECT_EQ(back->currentInterShowDate, record.currentInterShowDate);
    EXPECT_EQ(back->playerLbName, record.playerLbName);
    EXPECT_TRUE(back->isReducedMotion);
    EXPECT_EQ(back->pourSpeed, 1.5f);
    EXPECT_EQ(back->isColorSymbols, std::optional<bool>(false)) << "an explicit off is not the absent default";
}

TEST_F(RecordJson, TheTextUsesTheMemberNamesNumbersForEnumsAndNullsForAbsentValues) {
    // AfterInit is deliberately not called, so the optional members are still absent and come out
    // as null.
    PlayerSecret fresh;
    const json doc = json::parse(service.ToJson(fresh));
    for (const char* member : {"curentLives", "bossterMove", "bossterTime", "bossterAddTube", "levelUser", "LevelName",
                               "numberInterShow", "currentInterShowDate", "playerLbID"})
        EXPECT_TRUE(doc.contains(member)) << member;
    EXPECT_TRUE(doc["unlockedBall"].is_null());
    EXPECT_TRUE(doc["liveData"].is_null());
    EXPECT_TRUE(doc["lastVersion"].is_null());
    EXPECT_TRUE(doc["isColorSymbols"].is_null()) << "no choice yet";
    EXPECT_EQ(doc["currentThemeType"], 0);
    // Computed as level + 1 when writing, so a record at level 0 shows 1.
    EXPECT_EQ(doc["levelUser"], 1);
    EXPECT_EQ(doc["currentInterShowDate"], "0001-01-01T00:00:00");

    const json played = json::parse(service.ToJson(Played()));
    EXPECT_EQ(played["currentThemeType"], 113);
    // Undo is the first configured skill and is written as its number, 1, with the 3 uses added in
    // Played.
    EXPECT_EQ(played["listHintSkill"][0], (json{{"skillType", 1}, {"amount", 3}}));
    EXPECT_EQ(played["liveData"]["IsFullLive"], true);
    EXPECT_EQ(played["liveData"]["countDownLive"]["isCountLoop"], true);
    EXPECT_TRUE(played["liveData"]["countDownLive"].contains("TimeShow"));
    EXPECT_EQ(played["lastTimeShowATTPopup"], "2026-03-14T09:30:00Z");
    // The count's date is the local day's midnight and carries the zone offset, unlike the UTC
    // time above with its Z.
    EXPECT_EQ(played["currentInterShowDate"], "2026-03-14T00:00:00+02:00");
}

TEST_F(RecordJson, ReadOnlyValuesAndUnknownMembersAreIgnoredAndMissingOnesKeepDefaults) {
    json doc = json::parse(service.ToJson(Played()));
    // These members are written for readers of the text but derived in code. The forged 999 must
    // lose to 41 + 1 = 42 on reading.
    doc["levelUser"] = 999;
    doc["LevelName"] = 999;
    doc["liveData"]["IsOutOfLive"] = true;
    doc["someLaterMember"] = {1, 2};
    doc.erase("curentLives");
    doc.erase("playerLbID");
    // A record from before the motion settings plays as it always did.
    for (const char* member : {"isReducedMotion", "isSetReducedMotionDefault", "pourSpeed"}) {
        // Makes sure erase has something to remove; with a renamed member the test would otherwise
        // pass without testing anything.
        ASSERT_TRUE(doc.contains(member)) << member;
        doc.erase(member);
    }
    const auto back = service.FromJson<PlayerSecret>(doc.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 41);
    EXPECT_EQ(back->levelUser(), 42);
    EXPECT_EQ(back->curentLives, 5);
    EXPECT_EQ(back->playerLbID, "");
    // The record held true and 1.5 before the erase, so false and 1.0 can come from the defaults
    // alone.
    EXPECT_FALSE(back->isReducedMotion);
    EXPECT_EQ(back->pourSpeed, 1.0f);
}

// One way to spoil a valid record. The name becomes part of the test's name, so it is limited to
// letters, digits and underscores. The pointer is a JSON pointer to the member to replace, and the
// value is JSON text, so a string brings its own quotes.
struct Damage {
    const char* name;
    const char* pointer;
    const char* value;
};

class DamagedRecordJson : public fizzwell::testing::RecordFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecordJson, IsRefusedWholeWithAWarning) {
    game::core::JsonService service;
    PlayerSecret record;
    record.AfterInit();
    json doc = json::parse(service.ToJson(record));
    // A single member is replaced in an otherwise valid document, so a refusal can be blamed on
    // that member.
    doc[json::json_pointer(GetParam().pointer)] = json::parse(GetParam().value);
    fizzwell::testing::EngineLogCapture log;
    // The result is empty, not a record with the bad member left at its default.
    EXPECT_FALSE(service.FromJson<PlayerSecret>(doc.dump()));
    EXPECT_TRUE(log.Contains("warning")) << log.Text();
}

// HugeLevel is 2^32, one more than 32 bits can hold. BadDate is no date at all, whereas
// DateOutOfRange is well formed but names 30 February. A null is refused for a plain count,
// although absent optional members are written as null.
INSTANTIATE_TEST_SUITE_P(
    Members, DamagedRecordJson,
    ::testing::Values(Damage{"TextForCoins", "/money", "\"lots\""}, Damage{"FractionalLevel", "/level", "1.5"},
                      Damage{"HugeLevel", "/level", "4294967296"}, Damage{"NullCount", "/interCount", "null"},
                      Damage{"NumberForFlag", "/isShowATT", "1"}, Damage{"TextForSpeed", "/pourSpeed", "\"2x\""},
                      Damage{"TextForOptionalFlag", "/isColorSymbols", "\"yes\""},
                      Damage{"ListOfText", "/unlockedTube", "[\"a\"]"},
                      Damage{"BadDate", "/currentInterShowDate", "\"yesterday\""},
                      Damage{"DateOutOfRange", "/lastTimeShowATTPopup", "\"2026-02-30T00:00:00\""},
                      Damage{"LivesAsText", "/liveData", "\"ten\""},
                      Damage{"HintLevelNegativeColour", "/lastLevelHintData",
                             "{\"numberTube\":2,\"tubes\":[{\"liquids\":[-4]}]}"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RecordJson, DateTimesKeepTheirKind) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // No kind gives no suffix, UTC gives Z and local gives the offset. A tick is 100 ns, so
    // 1234500 ticks are 0.12345 s, written without trailing zeros.
    const Case cases[] = {
        {DateTime::FromCivil(2026, 12, 23, 4, 5, 6), "2026-12-23T04:05:06"},
        {DateTime::FromCivil(2026, 12, 23, 4, 5, 6, DateTimeKind::Utc), "2026-12-23T04:05:06Z"},
        {DateTime::FromCivil(2026, 12, 23, 4, 5, 6, DateTimeKind::Local), "2026-12-23T04:05:06+02:00"},
        {DateTime{DateTime::FromCivil(2026, 1, 1, 0, 0, 0).ticks + 1234500, DateTimeKind::Utc},
         "2026-01-01T00:00:00.12345Z"},
        {DateTime{}, "0001-01-01T00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToIso8601(), c.text);
        const auto back = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(*back, c.value) << c.text;
    }
    // Another zone's offset reads as this device's local time.
    const auto other = DateTime::ParseIso8601("2026-12-23T04:05:06-05:00");
    ASSERT_TRUE(other);
    // 04:05:06 at -05:00 is 09:05:06 UTC, which is 11:05:06 in the fixture's zone.
    EXPECT_EQ(other->ToIso8601(), "2026-12-23T11:05:06+02:00");
    // In order: no time part, month 13, an offset without its colon, a point without digits, eight
    // fraction digits where ticks hold seven, and hour 24.
    for (const char* bad : {"2026-12-23", "2026-13-01T00:00:00", "2026-12-23T04:05:06+0200", "2026-12-23T04:05:06.Z",
                            "2026-12-23T04:05:06.12345678Z", "2026-12-23T24:00:00"})
        EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
}

TEST_F(RecordJson, CountdownTexts) {
    game::core::TimeCountDown countdown(true);
    struct Case {
        double seconds;
        const char* shown;
    };
    // Below an hour the text is minutes and seconds, from 3600 s it gains hours, from a full day
    // it is empty, and a time already past shows zero.
    const Case cases[] = {{65, "01:05"},       {3599, "59:59"}, {3600, "01:00:00"}, {7200, "02:00:00"},
                          {86399, "23:59:59"}, {86400, ""},     {-5, "00:00"}};
    for (const auto& c : cases) {
        // The frozen clock lets no time pass before TimeShow, so the remaining time is exactly
        // what was set.
        countdown.SetTimeDone(c.seconds);
        EXPECT_EQ(countdown.TimeShow(), c.shown) << c.seconds;
    }
    // 90061.5 s is 86400 + 3600 + 60 + 1.5, hence one day, one hour, one minute and 1.5 s. The
    // fraction has seven digits and is left out when zero.
    EXPECT_EQ(game::core::FormatTimeSpan(90061.5), "1.01:01:01.5000000");
    EXPECT_EQ(game::core::FormatTimeSpan(-30), "-00:00:30");
}

TEST_F(RecordJson, ALoopingCountdownPastItsEndCountsPeriodsAndRestartsInStep) {
    game::core::TimeCountDown loop(true);
    loop.SetTimeDone(0);
    Advance(std::chrono::seconds(100));
    // The end passed 100 s ago: floor(100 / 1800) + 1 = 1 period. The call also moves the end on
    // to 1800 - 100 = 1700 s from now, so asking again gives 0.
    EXPECT_EQ(loop.GetCountDoneTimes(1800), 1);
    EXPECT_NEAR(loop.Delta(), 1700, 1e-6);
    EXPECT_EQ(loop.GetCountDoneTimes(1800), 0);

    game::core::TimeCountDown once(false);
    once.SetTimeDone(10);
    Advance(std::chrono::seconds(5000));
    // It ended 4990 s ago, which would be three periods for a looping countdown; one that does not
    // loop finishes a single time.
    EXPECT_EQ(once.GetCountDoneTimes(1800), 1);
}

}  // namespace
