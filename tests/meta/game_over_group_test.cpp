/*
 * Checks the plain end screen, which pays a win by level and leads on to the next level, a retry
 * or the menu. The screen is driven through Show and its buttons, and its effects are read from
 * the player record and the event journal. Coins and level starts are only announced as events,
 * which the journal records without acting on them. Draws are pinned, so each reward is known
 * beforehand.
 */
#include <gtest/gtest.h>

#include "meta/end_level/end_screens_builder.h"
#include "meta/end_level/game_over_group.h"
#include "tests/meta/end_screen_fixture.h"

namespace meta::testing {
namespace {

class PlainEndScreen : public EndScreenFixture {
protected:
    PlainEndScreen() { screen = &BuildGameOverGroup(*screens); }
    GameOverGroup* screen = nullptr;
};

// The win pays at once by the shown number of the level just won; the game
// controller, not the screen, counts the level as passed.
TEST_F(PlainEndScreen, AWinPaysByTheLevelAtOnce) {
    struct Case {
        int shown;
        std::pair<int, int> range;
    };
    // The cases sit on both sides of each change: level 30 still draws from 5 to 10 and 31 from 10
    // to 20, then 99 and 100 do the same for the step to 20 to 30.
    const Case cases[] = {{1, {5, 10}}, {30, {5, 10}}, {31, {10, 20}}, {99, {10, 20}}, {100, {20, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The record counts levels from zero, so shown level 31 is stored as 30.
        Player().level = c.shown - 1;
        Player().money = 40;
        draws.asked.clear();
        // The offset is added to the lower end of the range: level 31 gets 10 + 3 = 13 coins.
        draws.offsets = {3};
        events->Clear();
        screen->Show(true);
        const std::int64_t coins = c.range.first + 3;
        EXPECT_EQ(draws.asked, (std::vector<std::pair<int, int>>{c.range}));
        EXPECT_EQ(Player().level, c.shown - 1) << "the screen leaves the record's level alone";
        EXPECT_EQ(screen->coinFinish, coins);
        EXPECT_EQ(screen->txtCoinReward->text, "+" + std::to_string(coins));
        EXPECT_EQ(events->Coins(EventList::GamePlay::ADD_MONEY), std::vector<std::int64_t>{coins});
        EXPECT_EQ(screen->titleTxt->text, "AWESOME");
        // The reward is not yet in the purse, so the text still shows the 40 set above.
        EXPECT_EQ(screen->txtCoin->text, "40");
        EXPECT_TRUE(screen->formWin->ActiveSelf());
        EXPECT_FALSE(screen->formLose->ActiveSelf());
    }
}

TEST_F(PlainEndScreen, ALossPaysNothingAndKeepsTheLevel) {
    Player().level = 7;
    screen->Show(false);
    EXPECT_EQ(screen->titleTxt->text, "GAME OVER");
    EXPECT_EQ(Player().level, 7);
    EXPECT_EQ(events->Count(EventList::GamePlay::ADD_MONEY), 0);
    EXPECT_TRUE(screen->formLose->ActiveSelf());
    EXPECT_FALSE(screen->formWin->ActiveSelf());
}

// The level was already counted when it was won: next only sets the new
// one up, once however often it is tapped.
TEST_F(PlainEndScreen, NextStartsTheAdvancedLevelOnce) {
    Player().level = 4;
    Player().isAddOneTube = true;
    screen->Show(true);
    // Drops what showing the win raised, so the count below belongs to the taps alone.
    events->Clear();
    screen->nextBtn->Click();
    screen->nextBtn->Click();
    EXPECT_EQ(Player().level, 4);
    EXPECT_FALSE(Player().isAddOneTube);
    EXPECT_EQ(events->Count(EventList::GamePlay::INIT_LEVEL), 1);
    Seconds(0.6);
    EXPECT_FALSE(screen->IsShown());
}

TEST_F(PlainEndScreen, NextAndRetryGoThroughTheBoosterPopupWhenThereIsOne) {
    std::vector<bool> boosterCloseShown;
    int moreLives = 0;
    // When this hook is set, next and retry call it instead of raising INIT_LEVEL; the flag is
    // false after a win and true for a retry.
    screen->hooks.showBoosterPopup = [&](bool isShowClose) { boosterCloseShown.push_back(isShowClose); };
    screen->hooks.showMoreLivesPopup = [&] { ++moreLives; };
    screen->Show(true);
    screen->nextBtn->Click();
    screen->Show(false);
    // Without lives the retry stops at the other popup, so this click adds nothing to
    // boosterCloseShown.
    Player().curentLives = 0;
    screen->replayBtn->Click();
    EXPECT_EQ(moreLives, 1) << "no lives: buy some first";
    Player().curentLives = 2;
    screen->replayBtn->Click();
    EXPECT_EQ(boosterCloseShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(events->Count(EventList::GamePlay::INIT_LEVEL), 0) << "the booster popup starts the level";
}

TEST_F(PlainEndScreen, HomeLeavesForTheMenu) {
    screen->Show(false);
    screen->homeLoseBtn->Click();
    EXPECT_EQ(events->Count(EventList::Leaderboard::LOAD_DATA_FROM_SERVER), 1);
    Seconds(0.6);
    EXPECT_FALSE(screen->IsShown());
}

TEST_F(PlainEndScreen, TheCoinTextFollowsThePurseWhileShown) {
    Player().money = 10;
    screen->Show(true);
    // The record keeps its 10 coins, so a text of 17 proves that the amount comes from the event.
    screen->OnEventRaise(EventList::GamePlay::UPDATE_MONEY, game::core::EventParam(nullptr, std::int64_t{17}));
    EXPECT_EQ(screen->txtCoin->text, "17");
}

}  // namespace
}  // namespace meta::testing
