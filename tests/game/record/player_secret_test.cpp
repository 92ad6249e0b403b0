/*
 * Checks how a player's saved record is brought to a playable state at load and how its later
 * changes keep their limits. Most cases set stored values first and then call AfterInit, which
 * fills what is absent, settles lives and replaces unusable settings, while leaving stored choices
 * alone. The rest call the record's own operations for skins, hints, lives, gift progress, sound,
 * motion and the daily ad count. Time and configuration come from the shared fixture, so elapsed
 * time is simulated by moving its clock between calls.
 */
#include "game/core/record/player_secret.h"

#include <set>
#include <vector>

#include "puzzle/random_sources.h"
#include "tests/game/record/record_fixture.h"

namespace {

using game::core::HintSkillType;
using game::core::PlayerSecret;
using game::core::ThemeType;

// Adds nothing to the fixture; the subclass gives these tests their own suite name.
class PlayerRecord : public fizzwell::testing::RecordFixture {};

TEST_F(PlayerRecord, AFirstLaunchGetsTheStartingRecord) {
    for (bool dayDefault : {false, true}) {
        // The switch decides the theme in use, not the themes owned: both passes expect the same
        // unlocked list.
        Switches().isDefaultThemeDay = dayDefault;
        PlayerSecret record;
        record.AfterInit();
        EXPECT_EQ(record.money, 0);
        EXPECT_EQ(record.level, 0);
        EXPECT_EQ(record.unlockedBall, std::vector<int>{0});
        EXPECT_EQ(record.unlockedTube, std::vector<int>{0});
        EXPECT_EQ(record.unlockedTheme, (std::vector<ThemeType>{ThemeType::Day, ThemeType::NightV1}));
        EXPECT_EQ(record.currentThemeType, dayDefault ? ThemeType::Day : ThemeType::NightV1);
        ASSERT_TRUE(record.listHintSkill);
        // The entries follow the fixture's configured skills in order (Undo, Hint, AddTube,
        // Restart), which is why index 1 is Hint.
        ASSERT_EQ(record.listHintSkill->size(), 4u);
        EXPECT_EQ((*record.listHintSkill)[1].skillType, HintSkillType::Hint);
        for (const auto& skill : *record.listHintSkill) EXPECT_EQ(skill.amount, 0);
        ASSERT_TRUE(record.liveData);
        // Ten is the fixture's maxLive. The separate curentLives below starts at 5 whatever the
        // configuration says.
        EXPECT_EQ(record.liveData->liveAmount, 10);
        EXPECT_TRUE(record.liveData->countDownLive && record.liveData->countDownLive->isCountLoop);
        // The countdown to the next life restarts itself, while the one for unlimited lives runs
        // out once.
        EXPECT_TRUE(record.liveData->countDownInfinite && !record.liveData->countDownInfinite->isCountLoop);
        EXPECT_EQ(record.curentLives, 5);
        EXPECT_TRUE(record.levelShowRate && record.levelShowRate->empty());
    }
}

TEST_F(PlayerRecord, LoadingAddsTheBaseThemesAndKeepsWhatIsThere) {
    PlayerSecret record;
    // NightV1 is the base theme missing here. It has to be appended behind the stored entries, and
    // Day must not be added a second time.
    record.unlockedTheme = std::vector<ThemeType>{ThemeType::Day, ThemeType::Ocean};
    record.currentThemeType = ThemeType::Ocean;
    // One entry against the four configured ones shows that AfterInit builds the list when there
    // is none, and does not top it up.
    record.listHintSkill = std::vector<game::core::HintSkillData>{game::core::HintSkillData(HintSkillType::Hint)};
    record.AfterInit();
    EXPECT_EQ(record.unlockedTheme, (std::vector<ThemeType>{ThemeType::Day, ThemeType::Ocean, ThemeType::NightV1}));
    EXPECT_EQ(record.currentThemeType, ThemeType::Ocean);
    EXPECT_EQ(record.listHintSkill->size(), 1u) << "a stored skill list is not rebuilt";
}

TEST_F(PlayerRecord, ALevelLeftWithACommittedLifeCostsItAtTheNextLoad) {
    PlayerSecret record;
    // Lives have to exist before AfterInit runs, otherwise it would create fresh ones and there
    // would be no interrupted level to settle.
    record.liveData.emplace();
    record.liveData->Init();
    record.liveData->isIngame = true;
    record.AfterInit();
    // The full bar of 10 loses one life. Clearing the flag keeps the following load from charging
    // for the same level again.
    EXPECT_EQ(record.liveData->liveAmount, 9);
    EXPECT_FALSE(record.liveData->isIngame);
    // A full bar has no regeneration running, so losing this life starts a whole period of 1200 s;
    // the frozen clock lets none of it pass.
    EXPECT_NEAR(record.liveData->countDownLive->Delta(), 1200, 1e-6) << "the regeneration started";

    // Unlimited lives: nothing is taken and the flag stays.
    PlayerSecret unlimited;
    unlimited.liveData.emplace();
    unlimited.liveData->Init();
    unlimited.liveData->isInfinite = true;
    unlimited.liveData->isIngame = true;
    unlimited.AfterInit();
    EXPECT_EQ(unlimited.liveData->liveAmount, 10);
    EXPECT_TRUE(unlimited.liveData->isIngame);
}

TEST_F(PlayerRecord, LivesRegeneratedWhileAwayAreCreditedAtLoad) {
    PlayerSecret record;
    record.liveData.emplace();
    record.liveData->Init();
    // Five of ten leaves room for the three lives earned below, so the maximum does not hide a
    // wrong count.
    record.liveData->liveAmount = 5;
    record.liveData->SetTimeDone();  // next life in 1200 s
    Advance(std::chrono::seconds(1200 + 2500));
    record.AfterInit();
    // 2500 s past the end: floor(2500 / 1200) + 1 = 3 lives, and the running
    // period has 1200 - 100 s left.
    EXPECT_EQ(record.liveData->liveAmount, 8);
    // Seen from the start, periods end at 1200, 2400 and 3600 s. The clock stands at 3700 s, so
    // the next end, at 4800 s, is 1100 s away.
    EXPECT_NEAR(record.liveData->countDownLive->Delta(), 1100, 1e-6);
}

TEST_F(PlayerRecord, LivesNeverPassTheMaximumNorDropBelowZero) {
    game::core::LiveData lives;
    lives.Init();
    // Adding beyond the bar is cut to maxLive: 0 to 10 lives may be held, however large the gift.
    lives.AddLife(50);
    EXPECT_EQ(lives.liveAmount, 10);
    EXPECT_TRUE(lives.IsFullLive());
    // Twelve uses from ten lives: the last two meet an empty bar and must leave it at 0 instead of
    // going negative.
    for (int i = 0; i < 12; ++i) lives.UseLife();
    EXPECT_EQ(lives.liveAmount, 0);
    EXPECT_TRUE(lives.IsOutOfLive());
    // Switching to unlimited also refills the bar, here from 0 to 10.
    lives.SetInfinite(true);
    EXPECT_EQ(lives.liveAmount, 10);
    lives.UseLife();
    EXPECT_EQ(lives.liveAmount, 10) << "unlimited lives are not used up";
}

TEST_F(PlayerRecord, GiftProgressStopsAtOne) {
    PlayerSecret record;
    record.AddGiftProgressValue(0.7f);
    // 0.7 + 0.7 would be 1.4; the sum is cut to 1, the full gift bar.
    record.AddGiftProgressValue(0.7f);
    EXPECT_FLOAT_EQ(record.giftProgressValue, 1.0f);
}

TEST_F(PlayerRecord, ChangingTheTubeSkinNeverKeepsTheOldOne) {
    // A fixed seed makes the 200 draws below repeatable, so a failure can be reproduced.
    puzzle::RandomSources::Uniform().SetSeed(7);
    PlayerSecret record;
    record.AfterInit();
    for (int i = 0; i < 200; ++i) {
        const int before = record.currentTubeType;
        // With false the draw is among all five skins, 0 to 4, except the one in use; owning a
        // skin plays no part in these checks.
        record.ChangeTubeId(5, false);
        ASSERT_NE(record.currentTubeType, before);
        ASSERT_GE(record.currentTubeType, 0);
        ASSERT_LT(record.currentTubeType, 5);
    }
}

TEST_F(PlayerRecord, TheNewShopTabGivesEachUnownedSkinOnceThenKeepsTheCurrentOne) {
    PlayerSecret record;
    record.AfterInit();
    std::set<int> given;
    // AfterInit leaves skin 0 owned, so five skins offer exactly four new ones. A repeated skin
    // would make the insert report false.
    for (int i = 0; i < 4; ++i) {
        record.ChangeTubeId(5, true);
        EXPECT_TRUE(given.insert(record.currentTubeType).second);
        EXPECT_NE(record.currentTubeType, 0);
    }
    EXPECT_EQ(record.unlockedTube->size(), 5u);
    const int last = record.currentTubeType;
    // A fifth call finds nothing unowned. It must return with the current skin and the owned list
    // unchanged, not loop or add a duplicate.
    record.ChangeTubeId(5, true);
    EXPECT_EQ(record.currentTubeType, last);
    EXPECT_EQ(record.unlockedTube->size(), 5u);
}

TEST_F(PlayerRecord, TheInterstitialCountStartsAgainOnANewLocalDay) {
    PlayerSecret record;
    record.IncreaseNumberInterShow(3);
    EXPECT_EQ(record.GetNumberInterShow(), 3);
    Advance(std::chrono::hours(12));  // 23:30 local: the same day
    EXPECT_EQ(record.GetNumberInterShow(), 3);
    Advance(std::chrono::hours(1));  // 00:30 local the next day
    // Reading the count is enough to notice the new day: no other call touches the record between
    // here and the stored date checked next, which has moved to local midnight.
    EXPECT_EQ(record.GetNumberInterShow(), 0);
    EXPECT_EQ(record.currentInterShowDate.ToIso8601(), "2026-03-15T00:00:00+02:00");
}

TEST_F(PlayerRecord, DynamicPacingReadsTodaysCount) {
    Switches().ishaveDynamicInter = true;
    Switches().interDelayConfig = game::core::InterDelayConfig{0, 2, 4, 0, 0};
    // DelayInterstitial takes no record, so the count has to be put into the pool's shared one; a
    // local PlayerSecret would not reach it.
    auto& record = game::core::Pool::Get<PlayerSecret>();
    record.IncreaseNumberInterShow(4);
    EXPECT_FLOAT_EQ(Switches().DelayInterstitial(), 60);
    // A day later the count of 4 no longer holds, so the delay falls from 60 back to 30 without
    // any call on the record.
    Advance(std::chrono::hours(24));
    EXPECT_FLOAT_EQ(Switches().DelayInterstitial(), 30);
}

TEST_F(PlayerRecord, HintSkillsAndTheSavedHintPosition) {
    PlayerSecret record;
    record.AfterInit();
    // A fresh skill exists with amount 0, which counts as not usable. Adding 2 and using 1 then
    // leaves 1.
    EXPECT_FALSE(record.IsCanUseHintSkill(HintSkillType::Hint));
    record.AddHintSkill(HintSkillType::Hint, 2);
    EXPECT_TRUE(record.IsCanUseHintSkill(HintSkillType::Hint));
    record.UseHintSkill(HintSkillType::Hint);
    EXPECT_EQ(record.GetHintSkillData(HintSkillType::Hint)->amount, 1);
    // Setting is not among the configured skills, so there is no entry to return, and callers must
    // expect null.
    EXPECT_EQ(record.GetHintSkillData(HintSkillType::Setting), nullptr);

    record.level = 9;
    record.lastLevelHintData = puzzle::LevelData{3, {{{1, 2}}}};
    // Setting the position alone does not offer it: the hint is tied to a level number, which
    // SaveLevelHint writes.
    EXPECT_EQ(record.GetLevelHint(), nullptr);
    record.SaveLevelHint();
    ASSERT_NE(record.GetLevelHint(), nullptr);
    // The number stored is the one the player sees, level + 1, so level 9 gives 10.
    EXPECT_EQ(record.lastLevelHint, 10);
    // The player is now on 11 while the saved hint belongs to 10, so it is withheld.
    record.level = 10;
    EXPECT_EQ(record.GetLevelHint(), nullptr);
}

TEST_F(PlayerRecord, DefaultSoundAndVibrationApplyOnceAndOnlyWhenOn) {
    PlayerSecret record;
    Switches().isSoundDefaultOn = true;
    Switches().isHapticFeedbackDefaultOn = false;
    record.SetDefaultSoundAndVibrate();
    EXPECT_TRUE(record.isSoundOn);
    EXPECT_FALSE(record.isHapticFeedback);
    // SetSound takes no value and flips the setting, here from on to off.
    record.SetSound();  // the player turns sound off
    Switches().isHapticFeedbackDefaultOn = true;
    record.SetDefaultSoundAndVibrate();
    EXPECT_FALSE(record.isSoundOn) << "the default is applied once";
    EXPECT_TRUE(record.isHapticFeedback) << "an off default is looked at again";

    int ticks = 0;
    // The player callback is static and captures a local by reference, so it must be reset before
    // this test ends.
    PlayerSecret::SetHapticPlayer([&ticks] { ++ticks; });
    record.Haptic();
    // Haptics are on for the first call and flipped off before the second, hence a single tick.
    record.SetHapticFeedback();
    record.Haptic();
    PlayerSecret::SetHapticPlayer(nullptr);
    EXPECT_EQ(ticks, 1);
}

TEST_F(PlayerRecord, PourSpeedCyclesThroughTheOfferedSpeedsAndAnUnofferedOneLoadsAsNormal) {
    PlayerSecret record;
    EXPECT_EQ(record.PourSpeed(), 1.0f);
    std::vector<float> seen;
    // Starting from 1, a fourth step is needed to show the wrap from 2 back to 1 and on to 1.5.
    for (int i = 0; i < 4; ++i) {
        record.CyclePourSpeed();
        seen.push_back(record.pourSpeed);
    }
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 2.0f, 1.0f, 1.5f}));

    // Zero, a negative, a value between two offered speeds and one far above them: membership in
    // the list decides, not a range.
    for (const float stored : {0.0f, -2.0f, 1.25f, 40.0f}) {
        SCOPED_TRACE(stored);
        record.pourSpeed = stored;
        EXPECT_EQ(record.PourSpeed(), 1.0f);
        record.CyclePourSpeed();
        EXPECT_EQ(record.pourSpeed, 1.5f) << "the cycle goes on from the normal speed";
        // The cycle above has replaced the odd value, so it is put back to show that loading
        // rewrites the field itself.
        record.pourSpeed = stored;
        record.AfterInit();
        EXPECT_EQ(record.pourSpeed, 1.0f);
    }
}

TEST_F(PlayerRecord, TheDesktopsReducedMotionWishAppliesOnceAndThePlayersChoiceStays) {
    PlayerSecret record;
    // A false wish changes nothing and does not use up the single application. The true one below
    // does, so the second true wish cannot undo the player's toggle.
    record.SetDefaultReducedMotion(false);
    EXPECT_FALSE(record.isReducedMotion);
    EXPECT_FALSE(record.isSetReducedMotionDefault) << "a desktop that asks later still counts";
    record.SetDefaultReducedMotion(true);
    EXPECT_TRUE(record.isReducedMotion);
    record.SetReducedMotion();  // the player turns it off again
    record.SetDefaultReducedMotion(true);
    EXPECT_FALSE(record.isReducedMotion);
}

}  // namespace
