/*
 * Checks the end screen with the level gift under the real game controller, event bus and
 * services. A test starts a level, sets the gift progress, skins and scripted draws, and then ends
 * the level, since the screen takes its draws and stores the win as it comes up. After that the
 * gift and next buttons are tapped and the purse, the record, the log and the labels are compared.
 * The order matters: values set after the level has ended come too late for that showing.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/meta/level_gift_fixture.h"

namespace meta::testing {
namespace {

using game::core::EventList;

class LevelGiftScreen : public LevelGiftFixture {};

// The gift's shadow covers the share not yet earned; a share that reaches
// exactly 1 opens the gift on this very screen and the count starts again.
TEST_F(LevelGiftScreen, ProgressGrowsByTheDrawAndAFullGiftIsOfferedAndRestarted) {
    struct Case {
        const char* name;
        float before;
        float draw;
        float after;
        bool offered;
        const char* startText;
        const char* endText;
    };
    // 0.9 plus 0.2 goes past 1: the screen shows 100%, the record restarts at 0, and the 0.1 left
    // over is not carried on.
    const Case cases[] = {
        {"reaches exactly one", 0.9f, 0.2f, 0, true, "90%", "100%"},
        {"half way", 0.5f, 0.2f, 0.7f, false, "50%", "70%"},
        {"from nothing", 0, 0.15f, 0.15f, false, "0%", "15%"},
    };
    StartLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player().giftProgressValue = c.before;
        // A scripted draw is used up when taken, so each case has to put in its own.
        random.floats[kProgressRange] = {c.draw};
        // StartEffect is called here without the controller's ShowGameOver, so the win has to be
        // marked by hand.
        controller->SetLevelWon(true);
        screen->StartEffect(true);
        GroupLevelGiftProgress& progress = *screen->levelGiftProgress;
        // The record changes at once, while the text still shows the old share and catches up
        // during the wait below.
        EXPECT_FLOAT_EQ(Player().giftProgressValue, c.after);
        EXPECT_EQ(progress.m_TxtPercent->text, c.startText);
        EXPECT_FALSE(Shown(screen->buttonGroup)) << "the buttons wait a moment";
        Seconds(GroupGameOver::kButtonDelaySeconds + 0.05);
        EXPECT_TRUE(Shown(screen->buttonGroup));
        EXPECT_EQ(GiftButtonShown(), c.offered);
        EXPECT_EQ(screen->IsGiftOnOffer(), c.offered);
        EXPECT_EQ(progress.m_TxtPercent->text, c.endText);
        // The shadow shows what is missing: 0.7 earned leaves 0.3. A full gift leaves 0, although
        // its record has already gone back to 0.
        EXPECT_NEAR(progress.m_GiftShadow->fillAmount, c.offered ? 0 : 1 - c.after, 1e-5);
        EXPECT_TRUE(Shown(progress.m_GiftSet));
        EXPECT_FALSE(Shown(progress.m_Tube));
    }
}

TEST_F(LevelGiftScreen, PercentIsTheWholeShareEarned) {
    struct Case {
        float fill;
        const char* text;
    };
    // The argument is the shadow's fill, so 0.42 gives 58%. Fractions are cut off, not rounded:
    // 0.005 gives 99%, and 100% is kept for a full gift.
    for (const Case c : {Case{1, "0%"}, Case{0.7f, "30%"}, Case{0.42f, "58%"}, Case{0.005f, "99%"}, Case{0, "100%"}})
        EXPECT_EQ(GroupLevelGiftProgress::GetTxtPercent(c.fill), c.text) << c.fill;
}

// Every skin owned: the gift is ten times the level's coins. The level's
// coins are stored as the screen shows, the gift's extra when the ad pays,
// and going on pays nothing more.
TEST_F(LevelGiftScreen, AllSkinsOwnedTheGiftMultipliesTheCoinsStoredAtOnce) {
    StartLevel();
    // With no skin left to unlock, the gift turns into coins.
    SetTubeSkins(3, 3);
    Player().giftProgressValue = 0.9f;
    Player().money = 100;
    random.floats[kProgressRange] = {0.2f};
    random.ints[kCoinRange] = {23};
    EndLevel(true);
    EXPECT_EQ(screen->moneyLevelGift, 23);
    EXPECT_EQ(screen->textGetGift->text, "x10 Gold");
    EXPECT_NE(screen->levelGiftProgress->textMoney->text.find("+23"), std::string::npos);
    EXPECT_EQ(Player().money, 123) << "the level's coins are stored with the win";
    EXPECT_EQ(Player().level, kLevelIndex + 1);

    // The placeholder ad pays within the click, so the results can be read without stepping.
    screen->buttonGetGift->Click();
    EXPECT_EQ(screen->moneyLevelGift, 230);
    EXPECT_NE(screen->levelGiftProgress->textMoney->text.find("+230"), std::string::npos);
    EXPECT_FALSE(GiftButtonShown());
    EXPECT_EQ(screen->textNext->text, "Next");
    // Only the difference is added: 230 - 23 = 207, and 123 + 207 = 330.
    EXPECT_EQ(Player().money, 330) << "the gift's extra is stored when the ad pays";
    EXPECT_EQ(Player().currentTubeType, 0);
    EXPECT_TRUE(Logged("show_reward_ad_gift_box"));
    // No skin was given, which the log writes as -1; the gold logged is the full 230, not the 207
    // added.
    EXPECT_TRUE(Logged("\"tube\":-1"));
    EXPECT_TRUE(Logged("\"gold\":230"));
    // A second answer from the network finds the gift taken.
    screen->OnAdsGiftClick();
    // Multiplying once more would give 2300.
    EXPECT_EQ(screen->moneyLevelGift, 230);

    // Names and params are matched by index, so both have to be cleared together.
    events->names.clear();
    events->params.clear();
    screen->buttonNext->Click();
    screen->buttonNext->Click();
    EXPECT_TRUE(AddedMoney().empty()) << "going on pays nothing more, whatever the taps";
    EXPECT_EQ(Player().money, 330);
    EXPECT_EQ(Player().level, kLevelIndex + 1);
    EXPECT_EQ(events->Count(EventList::GamePlay::INIT_LEVEL), 1);
}

TEST_F(LevelGiftScreen, TheGiftUnlocksATubeSkinNotYetOwnedAndShowsIt) {
    StartLevel();
    SetTubeSkins(4, 2);
    Player().giftProgressValue = 1;
    // The range ends at the number of skins not owned, 4 - 2 = 2, and the draw picks from the list
    // of those, 2 and 3.
    random.ints[{0, 2}] = {1};  // the second of the skins not owned: skin 3
    EndLevel(true);
    EXPECT_EQ(screen->textGetGift->text, "Open Gift");
    screen->buttonGetGift->Click();
    // The new skin is put on as well as added to the owned ones.
    EXPECT_EQ(Player().currentTubeType, 3);
    EXPECT_EQ(Player().unlockedTube, (std::vector<int>{0, 1, 3}));
    GroupLevelGiftProgress& progress = *screen->levelGiftProgress;
    EXPECT_TRUE(Shown(progress.m_Tube));
    EXPECT_FALSE(Shown(progress.m_GiftSet));
    EXPECT_EQ(progress.tubeImg->tubeSkinIndex, 3);
    EXPECT_FALSE(GiftButtonShown());
    EXPECT_EQ(screen->textNext->text, "Next");
    EXPECT_TRUE(Logged("\"tube\":3"));
}

TEST_F(LevelGiftScreen, AnAdThatDoesNotRewardLeavesTheGift) {
    StartLevel(false);
    SetTubeSkins(3, 3);
    Player().giftProgressValue = 1;
    random.ints[kCoinRange] = {23};
    EndLevel(true);
    screen->buttonGetGift->Click();
    // The network is given the dispatcher's queue, so its answer may come a frame later; without
    // these frames the checks could pass before it arrived.
    Frames(2);
    EXPECT_TRUE(GiftButtonShown());
    EXPECT_TRUE(screen->IsGiftOnOffer());
    EXPECT_EQ(screen->moneyLevelGift, 23);
    EXPECT_FALSE(Logged("show_reward_ad_gift_box"));
    // Read before going on, as it already holds the level's 23 coins.
    const std::int64_t stored = Player().money;
    screen->buttonNext->Click();
    EXPECT_EQ(Player().money, stored) << "the level's 23 coins were stored with the win";
}

// A win is stored with its coins as the screen shows; a loss stores and
// pays nothing. Going on starts the next level, or the same level again.
TEST_F(LevelGiftScreen, TheWinIsStoredAtOnceAndNextOnlyMovesOn) {
    struct Case {
        const char* name;
        bool isWin;
        int levelAfter;
        std::int64_t paid;
    };
    StartLevel();
    for (const Case c : {Case{"won", true, kLevelIndex + 1, 17}, Case{"lost", false, kLevelIndex, 0}}) {
        SCOPED_TRACE(c.name);
        // Sets the level up again at the same index, because the won case has moved the record on.
        Play(game::play::testing::Level({{1}, {1, 1, 1}, {2, 2, 2, 2}, {}}), kLevelIndex);
        // Scripted for the loss too, so that a loss which paid would show up as 17 coins.
        random.ints[kCoinRange] = {17};
        const std::int64_t before = Player().money;
        EndLevel(c.isWin);
        EXPECT_EQ(Player().money, before + c.paid);
        EXPECT_EQ(Player().level, c.levelAfter);
        // The title names the level just played, index 6 shown as 7, even after the win has moved
        // the record to the next one.
        EXPECT_EQ(screen->textLevel->text, "LEVEL 7 FINISHED!");
        const std::string& banner = screen->gameOverWinLose->textWinLost->text;
        if (c.isWin) {
            // The winning text may be any of the list, so the test only asks that it is one of
            // them.
            EXPECT_NE(std::find(GroupGameOver::TextWinBonus.begin(), GroupGameOver::TextWinBonus.end(), banner),
                      GroupGameOver::TextWinBonus.end());
        } else {
            EXPECT_EQ(banner, "GAME OVER");
        }
        events->names.clear();
        events->params.clear();
        screen->buttonNext->Click();
        EXPECT_EQ(Player().level, c.levelAfter);
        ASSERT_EQ(events->Count(EventList::GamePlay::INIT_LEVEL), 1);
        EXPECT_EQ(Player().money, before + c.paid) << "going on pays nothing";
        Seconds(1);
        EXPECT_FALSE(screen->IsShown());
    }
}

TEST_F(LevelGiftScreen, WithoutTheNewShopTabNoCoinsAreDrawnOrPaid) {
    StartLevel();
    // The coin draw is not scripted and would answer 15, its lower end, so a 0 below shows that no
    // draw was used.
    Switches().isHaveNewShopTab = false;
    EndLevel(true);
    EXPECT_EQ(screen->moneyLevelGift, 0);
    EXPECT_FALSE(Shown(&screen->levelGiftProgress->textMoney->GetNode()));
    screen->buttonNext->Click();
    // The journal was not cleared after the win, so this covers the win as well as going on.
    EXPECT_TRUE(AddedMoney().empty());
}

TEST_F(LevelGiftScreen, WithoutTheLevelGiftOnlyTheButtonsShow) {
    StartLevel();
    Switches().isHaveLevelGift = false;
    // An unscripted draw would add 0.15 and make it 0.65; staying at 0.5 shows that the progress
    // is left alone.
    Player().giftProgressValue = 0.5f;
    EndLevel(true);
    EXPECT_FALSE(Shown(&screen->levelGiftProgress->GetNode()));
    EXPECT_FLOAT_EQ(Player().giftProgressValue, 0.5f);
    EXPECT_FALSE(GiftButtonShown());
    EXPECT_TRUE(Shown(&screen->buttonNext->GetNode()));
}

// The tap-to-continue layout: no banner; with a gift on offer only the
// button goes on (and says what is lost), otherwise a tap anywhere does.
TEST_F(LevelGiftScreen, SecondLayoutLabelsAndTapAnywhere) {
    struct Case {
        const char* name;
        float progress;
        const char* label;
        bool tapAnywhere;
    };
    StartLevel();
    Switches().gameOverScreenVersion = 2;
    SetTubeSkins(2, 2);
    // Progress 1 is full whatever is drawn, while 0 only grows to 0.15, the lower end of the
    // range.
    for (const Case c : {Case{"gift on offer", 1, "Lose Gift", false}, Case{"no gift", 0, "Tap to continue", true}}) {
        SCOPED_TRACE(c.name);
        Player().giftProgressValue = c.progress;
        EndLevel(true);
        EXPECT_FALSE(Shown(&screen->gameOverWinLose->GetNode()));
        EXPECT_EQ(screen->textNext->text, c.label);
        engine::Node* tapArea = screen->buttonNext->GetNode().Find(GroupGameOver::kFullScreenTapName);
        ASSERT_NE(tapArea, nullptr);
        EXPECT_EQ(Shown(tapArea), c.tapAnywhere);
        // Once the gift is taken nothing can be lost any more, so the label and the tap area
        // become those of a screen without a gift.
        if (c.progress == 1) {
            screen->buttonGetGift->Click();
            EXPECT_EQ(screen->textNext->text, "Tap to continue");
            EXPECT_TRUE(Shown(tapArea));
        }
    }
}

TEST_F(LevelGiftScreen, FirstLayoutNextStepsBackWhileAGiftIsOffered) {
    StartLevel();
    // The offered case runs first, so the second also checks that the normal look is put back on
    // the same button.
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered);
        Player().giftProgressValue = offered ? 1.0f : 0.0f;
        EndLevel(true);
        auto* image = screen->buttonNext->GetNode().GetComponent<engine::Image>();
        EXPECT_EQ(image->sprite, offered ? screen->btnNextSkinWithGift : screen->btnNextSkinNormal);
        EXPECT_EQ(screen->textNext->fontSize, offered ? screen->btnNextFontWithGift : screen->btnNextFontNormal);
        EXPECT_EQ(screen->textNext->color, offered ? screen->btnNextTextColorWithGift : screen->btnNextTextColorNormal);
        EXPECT_EQ(screen->textNext->text, "Next");
        EXPECT_TRUE(Shown(&screen->gameOverWinLose->GetNode()));
    }
}

TEST_F(LevelGiftScreen, BannerRibbonsSweepBackHome) {
    StartLevel();
    GroupGameOverWinLose& banner = *screen->gameOverWinLose;
    // The resting places are read before the first showing, so later ones are compared with the
    // built layout.
    const engine::Vec2 home1 = banner.rectangle1->transform.anchoredPosition;
    const engine::Vec2 home2 = banner.rectangle2->transform.anchoredPosition;
    // The second showing would reveal a ribbon that took a place along its sweep as its new home.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        EndLevel(true);
        // EndLevel has already stepped through the button delay, so the tween is started again to
        // read its starting places before any step.
        banner.ShowTween();
        EXPECT_EQ(banner.rectangle1->transform.anchoredPosition, (engine::Vec2{1500, 0}));
        EXPECT_EQ(banner.rectangle2->transform.anchoredPosition, (engine::Vec2{-1500, -banner.rect2StartY}));
        EXPECT_FLOAT_EQ(banner.textWinLost->GetNode().transform.scale.x, 0.1f);
        // Three steps beyond the effect's length, so that the ribbons, crown and text have all
        // come to rest.
        Seconds(banner.effectDuration + 0.05);
        EXPECT_EQ(banner.rectangle1->transform.anchoredPosition, home1);
        EXPECT_EQ(banner.rectangle2->transform.anchoredPosition, home2);
        EXPECT_FLOAT_EQ(banner.imageCrown->transform.scale.x, 1);
        EXPECT_FLOAT_EQ(banner.textWinLost->GetNode().transform.scale.x, 1);
    }
}

}  // namespace
}  // namespace meta::testing
