// The lives stock as a player meets it in the shipped scene: the menu's
// counter, the refill on the device clock (also while the game is closed),
// the more-lives popup and the free-lives window.
#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "game/core/config/game.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/date_time.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::DeviceClock;
using fizzwell::testing::Launch;
using game::core::DateTime;

// PLAY, then the booster popup's play button.
void StartLevel(Launch& game) {
    // Needs a life in the stock or a running free window, because at zero lives BtnStart opens the
    // more-lives popup instead. The 40 steps let the booster popup arrive. Nothing is stepped
    // after the last press, so callers step the game themselves before they look at the result.
    ASSERT_TRUE(game.Press("BtnStart"));
    game.Step(40);
    ASSERT_TRUE(game.Press("BtnPlay"));
}

// The more-lives popup has a node of the same name, so this is the menu's count only while that
// popup is closed.
std::string Count(Launch& game) { return game.Text<engine::Text>("TxtLives").text; }
std::string Status(Launch& game) { return game.Text<engine::Text>("TxtStatusLives").text; }

// A record left by an earlier launch: `lives` in the stock, the refill
// period begun `secondsAgo` before now.
void LeaveRecord(const std::filesystem::path& dir, DeviceClock& device, int lives, double secondsAgo,
                 double freeSecondsLeft = 0) {
    // Goes through a real launch and Quit, so the next launch on the directory loads a record the
    // game itself has saved. Callers advance the clock after this returns to imitate time spent
    // with the game closed.
    Launch first(dir, {}, &device);
    first.Record().curentLives = lives;
    first.Record().oldTimeLives = DateTime::Now().AddSeconds(-secondsAgo).ToIso8601();
    // With the default of 0 the field is left untouched, so the record has no free window at all,
    // rather than one that has already ended.
    if (freeSecondsLeft > 0) first.Record().endTimeFreeLives = DateTime::Now().AddSeconds(freeSecondsLeft).ToIso8601();
    first.Quit();
}

class LivesStock : public ::testing::Test {
protected:
    engine::testing::TempDir dir;
    DeviceClock device;
};

TEST_F(LivesStock, ALevelStartTakesALifeFromAFullStockAndStartsTheRefillThere) {
    Launch game(dir.Path(), {}, &device);
    EXPECT_EQ(Count(game), "5");
    EXPECT_EQ(Status(game), "Full");
    StartLevel(game);
    game.Step(5);
    EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
    EXPECT_EQ(game.Record().curentLives, 4);
    const auto began = DateTime::ParseIso8601(game.Record().oldTimeLives.value_or(""));
    // Five steps of a sixtieth of a second come to about 0.083 s. The tolerance of 0.001 s is far
    // below one frame, so a refill stamped even one frame early or late fails.
    ASSERT_TRUE(began);
    EXPECT_NEAR(DateTime::Now().SecondsSince(*began), 5.0 / 60, 1e-3) << "the refill began at the start";
}

// One stretch of time with the game closed, and the two menu texts expected afterwards. A negative
// closedSeconds stands for a device clock that was set back. The name becomes the test's suffix,
// so it must be unique and made of characters that are valid in an identifier.
struct Absence {
    const char* name;
    int lives;
    double closedSeconds;
    const char* count;
    const char* status;
};

class ClosedGame : public LivesStock, public ::testing::WithParamInterface<Absence> {};

// Period 900 s: 2000 s away grants two lives and leaves 200 s of the
// running period behind, so 700 s remain.
TEST_P(ClosedGame, RefillsOnTheDeviceClock) {
    const Absence a = GetParam();
    // The refill period starts at the moment of leaving, so closedSeconds is exactly the age of
    // the period when the next launch reads it.
    LeaveRecord(dir.Path(), device, a.lives, 0);
    device.Advance(a.closedSeconds);
    Launch game(dir.Path(), {}, &device);
    EXPECT_EQ(Count(game), a.count);
    EXPECT_EQ(Status(game), a.status);
}

// Ten hours are 36000 / 900 = 40 periods, but the stock stops at 5 and the countdown gives way to
// "Full". With the clock 600 s back, the period seems to start in the future: no life is added or
// taken, and 900 + 600 = 1500 s remain, shown as 25:00.
INSTANTIATE_TEST_SUITE_P(Absences, ClosedGame,
                         ::testing::Values(Absence{"twoThousandSeconds", 2, 2000, "4", "11:40"},
                                           Absence{"tenHours", 4, 36000, "5", "Full"},
                                           Absence{"clockMovedBack", 1, -600, "1", "25:00"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LivesStock, TheMenuGrantsALifeTheSecondItsPeriodEnds) {
    // 895 s of the 900 s period are gone, so 5 s remain. After 3 s the menu shows 00:02, and 2.1 s
    // more make 5.1 s, just past the end. The fifth life also fills the stock, so the countdown
    // turns into "Full".
    LeaveRecord(dir.Path(), device, 4, 895);
    Launch game(dir.Path(), {}, &device);
    EXPECT_EQ(Status(game), "00:05");
    game.StepSeconds(3);
    EXPECT_EQ(Status(game), "00:02");
    EXPECT_EQ(Count(game), "4");
    game.StepSeconds(2.1);
    EXPECT_EQ(Count(game), "5");
    EXPECT_EQ(Status(game), "Full");
}

TEST_F(LivesStock, AtZeroLivesPlayOpensTheMoreLivesPopupAndWaitingBringsALife) {
    LeaveRecord(dir.Path(), device, 0, 890);
    Launch game(dir.Path(), {}, &device);
    ASSERT_TRUE(game.Press("BtnStart"));
    game.Step(40);
    EXPECT_TRUE(game.PopupShows("PopupMoreLives"));
    EXPECT_NE(game.Controller().stateGame, game::core::StateGame::Playing);
    EXPECT_EQ(game.Text<engine::Text>("TxtTimeLives").text, "00:10");
    // The popup shows 10 s left (900 - 890), and 11 s carry the game past the end while the popup
    // is still open. The life has to arrive there, not only in the menu.
    game.StepSeconds(11);
    EXPECT_EQ(game.Record().curentLives, 1);
    ASSERT_TRUE(game.Press("ButtonClose"));
    game.Step(40);
    EXPECT_FALSE(game.PopupShows("PopupMoreLives"));
    EXPECT_EQ(Count(game), "1");
    StartLevel(game);
    game.Step(5);
    EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
    // The life that was waited for is the one this start spends, which leaves the stock at zero
    // again.
    EXPECT_EQ(game.Record().curentLives, 0);
}

TEST_F(LivesStock, ThePopupCountsLivesRefilledMeanwhile) {
    LeaveRecord(dir.Path(), device, 0, 0);
    device.Advance(2000);
    Launch game(dir.Path(), {}, &device);
    // The menu has already credited them; the popup shows the same.
    game.Record().curentLives = 0;
    // Puts the record back to an empty stock with 2000 s of unclaimed refill. That is 2 lives
    // (1800 s) and 200 s of the next period, so the popup must show 2 lives and 700 s, or 11:40.
    game.Record().oldTimeLives = DateTime::Now().AddSeconds(-2000).ToIso8601();
    ASSERT_TRUE(game.Press("BtnBuyLives"));
    game.Step(40);
    ASSERT_TRUE(game.PopupShows("PopupMoreLives"));
    EXPECT_EQ(game.Text<engine::Text>("TxtLives").text, "2");
    EXPECT_EQ(game.Text<engine::Text>("TxtTimeLives").text, "11:40");
}

TEST_F(LivesStock, ARefillForCoinsFillsTheStockAndTakesThePrice) {
    LeaveRecord(dir.Path(), device, 0, 0);
    Launch game(dir.Path(), {}, &device);
    // Two checks below rest on this amount: 150 coins before and 50 after make the price 100. The
    // next test uses 99, one coin short of it.
    game.Record().money = 150;
    ASSERT_TRUE(game.Press("BtnBuyLives"));  // the menu's plus
    game.Step(40);
    ASSERT_TRUE(game.Press("BtnBuyLives"));  // the popup's refill, over it
    game.Step(40);
    EXPECT_EQ(game.Record().curentLives, 5);
    EXPECT_EQ(game.Record().money, 50);
    EXPECT_FALSE(game.PopupShows("PopupMoreLives"));
    EXPECT_EQ(Status(game), "Full");
}

TEST_F(LivesStock, ShortOfCoinsTheRefillTakesNothingAndThePopupStays) {
    LeaveRecord(dir.Path(), device, 0, 0);
    Launch game(dir.Path(), {}, &device);
    game.Record().money = 99;
    ASSERT_TRUE(game.Press("BtnStart"));
    game.Step(40);
    ASSERT_TRUE(game.Press("BtnBuyLives"));
    game.Step(40);
    EXPECT_EQ(game.Record().curentLives, 0);
    EXPECT_EQ(game.Record().money, 99);
    EXPECT_TRUE(game.PopupShows("PopupMoreLives"));
}

TEST_F(LivesStock, ARewardedAdGivesOneLife) {
    LeaveRecord(dir.Path(), device, 0, 0);
    // The stock is empty, so PLAY leads to the more-lives popup, where the ad button is. The
    // checks then follow the reward through the record, the closing popup and the menu's count.
    Launch game(dir.Path(), {}, &device);
    ASSERT_TRUE(game.Press("BtnStart"));
    game.Step(40);
    ASSERT_TRUE(game.Press("BtnFreeLives"));
    game.Step(40);
    EXPECT_EQ(game.Record().curentLives, 1);
    EXPECT_FALSE(game.PopupShows("PopupMoreLives"));
    EXPECT_EQ(Count(game), "1");
}

TEST_F(LivesStock, WithAFullStockThePopupsButtonsAreOff) {
    Launch game(dir.Path(), {}, &device);
    ASSERT_TRUE(game.Press("BtnBuyLives"));
    game.Step(40);
    ASSERT_TRUE(game.PopupShows("PopupMoreLives"));
    EXPECT_EQ(game.Text<engine::Text>("TxtContentLives").text, "Your lives:");
    EXPECT_EQ(game.Text<engine::Text>("TxtTimeLives").text, "Full");
    // Press returning false is the check itself: the button cannot be pressed, so a full stock can
    // neither be paid for nor topped up by an ad.
    EXPECT_FALSE(game.Press("BtnFreeLives"));
    EXPECT_FALSE(game.Press("BtnBuyLives"));
}

// One length of free window, and the menu text expected while it runs. The text may hold size
// markup, which is compared as it stands.
struct Window {
    const char* name;
    double secondsLeft;
    const char* status;
};

class FreeWindow : public LivesStock, public ::testing::WithParamInterface<Window> {};

TEST_P(FreeWindow, ShowsItsTimeLeftAndTheInfinityMark) {
    LeaveRecord(dir.Path(), device, 5, 0, GetParam().secondsLeft);
    Launch game(dir.Path(), {}, &device);
    EXPECT_EQ(Status(game), GetParam().status);
    EXPECT_NE(game.Node("IconInfinity"), nullptr);
    EXPECT_EQ(game.Node("TxtLives"), nullptr) << "the count hides during a window";
}

// Thirty hours are one day and six hours, and the text shows the whole day only. Two hours stay
// below a day and appear as hours, minutes and seconds.
INSTANTIATE_TEST_SUITE_P(Lengths, FreeWindow,
                         ::testing::Values(Window{"thirtyHours", 30 * 3600, "<size=90>1</size> <size=60>D</size>"},
                                           Window{"twoHours", 2 * 3600, "02:00:00"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LivesStock, ALevelStartedInAFreeWindowCostsNothingEvenAtZero) {
    // The empty stock makes the window the only thing that can let this level start. It still has
    // nearly all of its 600 s left when the level begins.
    LeaveRecord(dir.Path(), device, 0, 0, 600);
    Launch game(dir.Path(), {}, &device);
    StartLevel(game);
    game.Step(5);
    EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
    EXPECT_EQ(game.Record().curentLives, 0);
}

TEST_F(LivesStock, RefillTimeDuringAFreeWindowStillCounts) {
    // The window and the refill period start together, and the clock stops one second after the
    // window ends. 1801 s hold two periods of 900 s, so 2 lives become 4, and 1 s of the third
    // period is gone, leaving 899 s, or 14:59.
    LeaveRecord(dir.Path(), device, 2, 0, 1800);
    device.Advance(1801);
    Launch game(dir.Path(), {}, &device);
    EXPECT_EQ(Count(game), "4");
    EXPECT_EQ(Status(game), "14:59");
    EXPECT_EQ(game.Node("IconInfinity"), nullptr);
}

TEST_F(LivesStock, AWindowEndingWhileTheMenuIsHiddenBringsTheCountBack) {
    LeaveRecord(dir.Path(), device, 5, 0, 30);
    Launch game(dir.Path(), {}, &device);
    ASSERT_EQ(game.Node("TxtLives"), nullptr);
    StartLevel(game);
    // Forty seconds of play outlast the 30 s window, so it ends while the menu is hidden. The menu
    // must notice this when it is shown again, since nothing was there to change at the moment
    // itself.
    game.StepSeconds(40);
    game.Controller().ShowGameOver(true);  // a won level, back to the menu below
    game.Screen().ActiveUiMenu(true);
    game.Step(2);
    ASSERT_NE(game.Node("TxtLives"), nullptr);
    EXPECT_EQ(Count(game), "5");
    // The start fell inside the window and took nothing, so the stock is still full.
    EXPECT_EQ(Status(game), "Full");
}

// Level 3 ends twice within 20 minutes, lost (as the time-mode clock ends
// it) and then won: the window is lengthened each time, ending 40 minutes
// after the first end.
TEST_F(LivesStock, EndingTheGiftLevelTwiceLengthensTheFreeWindow) {
    Launch game(dir.Path(), {}, &device);
    // The record counts levels from zero, so 2 is the level the player knows as 3.
    game.Record().level = 2;
    StartLevel(game);
    game.Step(10);
    // Taken just before the first end, because the length of both gifts together is measured from
    // here.
    const DateTime firstEnd = DateTime::Now();
    for (const bool won : {false, true}) {
        game.Controller().SetLevelWon(won);
        game::core::EventController::RaiseEvent(game::core::EventList::GamePlay::GAME_OVER);
        // Ten minutes pass between the two ends, so the second gift comes while half of the first
        // is left. Adding to the old end gives 1200 + 1200 = 2400 s after the first end. Counting
        // afresh from the second end would give only 600 + 1200 = 1800 s.
        game.StepSeconds(600);
        game.Controller().OnRestartClick();
        game.Step(10);
    }
    const auto end = DateTime::ParseIso8601(game.Record().endTimeFreeLives.value_or(""));
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->SecondsSince(firstEnd), 2400, 1);
}

// The plain end screen's retry goes by the same rule: at 0 lives it offers
// more, unless a free window runs.
TEST_F(LivesStock, ARetryFromThePlainEndScreenFollowsTheLivesRule) {
    for (const bool window : {false, true}) {
        // Each pass has its own directory, so the pass with a window does not start from the
        // record the pass without one left behind.
        engine::testing::TempDir here;
        LeaveRecord(here.Path(), device, 1, 0, window ? 600 : 0);
        Launch game(
            here.Path(), [](game::core::Tarn::Game& g) { g.isHaveLevelGift = false; }, &device);
        StartLevel(game);
        game.Step(40);
        ASSERT_EQ(game.Record().curentLives, window ? 1 : 0);
        // The start took the only life when no window ran and left it when one did. Setting zero
        // for both makes the window the sole difference between the passes at the retry.
        game.Record().curentLives = 0;
        ASSERT_TRUE(game.Press("BtnPause"));
        game.Step(40);
        ASSERT_TRUE(game.Press("BtnQuit"));
        game.Step(5);
        ASSERT_TRUE(game.Press("BtnConfirm"));
        game.Step(90);
        ASSERT_TRUE(game.Press("ReplayBtn"));
        game.Step(40);
        EXPECT_EQ(game.PopupShows("PopupMoreLives"), !window) << (window ? "in a free window" : "no window");
        EXPECT_EQ(game.PopupShows("PopupBooster"), window);
    }
}

}  // namespace
