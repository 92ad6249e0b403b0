/*
 * Checks the popup that offers a beaten player a way to play on: a title first, then a form
 * selling moves or time. The fixture builds the popup on the shared scene and swaps the
 * controller's hooks for recorders, so results are read from the purse, the switches, the event
 * journal and those records. Lose brings the popup to the point where its form can be used; the
 * purchase tests start there, while the title test steps through the wait itself.
 */
#include <gtest/gtest.h>

#include "meta/end_level/end_screens_builder.h"
#include "meta/end_level/popup_first_end_game.h"
#include "tests/meta/end_screen_fixture.h"

namespace meta::testing {
namespace {

using game::core::ModeGame;
using game::core::StateGame;

class ContinueOffer : public EndScreenFixture {
protected:
    ContinueOffer() {
        popup = &BuildPopupFirstEndGame(*screens);
        controller->hooks.hud.refreshMoveText = [this] { ++moveTextRefreshed; };
        controller->hooks.clock.startCountdown = [this](float seconds) { countdowns.push_back(seconds); };
        // No real end screen is built here; only the win flag of each call is kept, so the
        // vector's size also tells how often one was asked for.
        controller->hooks.endLevel.showEndScreen = [this](game::play::EndScreen, bool isWin) {
            endScreens.push_back(isWin);
        };
    }
    // The level lost by `mode`, the offer on screen with its price form.
    void Lose(ModeGame mode, std::int64_t coins) {
        // The mode has to be set before Show, which picks the title by it.
        controller->modeGame = mode;
        controller->stateGame = StateGame::Pause;
        Player().money = coins;
        popup->Show();
        // The extra 0.05 s is three steps of 1/60 s, enough to be past the moment when the title
        // is swapped for the form.
        Seconds(PopupFirstEndGame::kTitleSeconds + 0.05);
    }
    // Alpha runs from 0 to 1; scaling by 255 lets the tests state the dimming as 100 and 200.
    float Dim() const { return popup->blur->color.a * 255; }

    PopupFirstEndGame* popup = nullptr;
    int moveTextRefreshed = 0;
    std::vector<float> countdowns;
    std::vector<bool> endScreens;
};

TEST_F(ContinueOffer, TheTitleGivesWayToTheOfferAfterTwoSeconds) {
    struct Case {
        ModeGame mode;
        const char* title;
        bool timeForm;
    };
    for (const Case c : {Case{ModeGame::Time, "Time up!", true}, Case{ModeGame::Move, "out of move!", false}}) {
        SCOPED_TRACE(c.title);
        controller->modeGame = c.mode;
        popup->Show();
        EXPECT_EQ(popup->txttitle->text, c.title);
        Seconds(0.2);
        EXPECT_NEAR(Dim(), 100, 0.5);
        // 0.2 s and 1.75 s make 1.95 s, or 117 steps, just before the change; the 0.1 s below
        // brings it to 2.05 s.
        Seconds(1.75);
        EXPECT_TRUE(popup->formTitle->ActiveSelf()) << "still the title just before two seconds";
        EXPECT_FALSE(popup->formAddTime->ActiveSelf() || popup->formAddMove->ActiveSelf());
        Seconds(0.1);
        EXPECT_FALSE(popup->formTitle->ActiveSelf());
        EXPECT_EQ(popup->formAddTime->ActiveSelf(), c.timeForm);
        EXPECT_EQ(popup->formAddMove->ActiveSelf(), !c.timeForm);
        EXPECT_TRUE(popup->buttonClose->GetNode().ActiveSelf());
        Seconds(0.2);
        EXPECT_NEAR(Dim(), 200, 0.5);
        popup->Hide();
        // Lets the hiding run out, so the next case starts from a closed popup.
        Seconds(0.6);
    }
}

// The price is taken when the purse holds exactly it; one coin short the
// move offer is refused and shows it.
TEST_F(ContinueOffer, FiveMoreMovesForExactlyThePrice) {
    for (const std::int64_t coins : {std::int64_t{149}, std::int64_t{150}}) {
        SCOPED_TRACE(coins);
        const bool enough = coins >= 150;
        // Equal counters mean no moves are left, so a purchase shows up as a difference of 5.
        Switches().levelMove = 20;
        Switches().countMove = 20;
        events->Clear();
        Lose(ModeGame::Move, coins);
        EXPECT_EQ(popup->btnBuyMove->interactable, enough);
        EXPECT_EQ(popup->txtCoinMove->color, enough ? PopupFirstEndGame::kWhite : PopupFirstEndGame::kRed);
        EXPECT_EQ(popup->txtCoinMove->text, "150");
        // Called directly instead of through the button, so the refusal at 149 coins is checked in
        // the method itself and not only in the interactable flag.
        popup->BuyAddMove();
        EXPECT_EQ(Player().money, enough ? 0 : 149);
        EXPECT_EQ(Switches().levelMove - Switches().countMove, enough ? 5 : 0) << "moves left";
        EXPECT_EQ(controller->stateGame, enough ? StateGame::Playing : StateGame::Pause);
        EXPECT_EQ(moveTextRefreshed, enough ? 1 : 0);
        // The event carries the new balance, 150 - 150 = 0, not the price.
        EXPECT_EQ(events->Coins(EventList::GamePlay::UPDATE_MONEY),
                  enough ? std::vector<std::int64_t>{0} : std::vector<std::int64_t>{});
        Seconds(0.6);
        EXPECT_EQ(popup->IsShown(), !enough);
        popup->Hide();
        Seconds(0.6);
    }
}

TEST_F(ContinueOffer, MoreTimeForExactlyThePriceOrTheShopFirst) {
    std::function<void()> backFromShop;
    // Keeps the callback instead of opening a shop, so the test decides when the shop closes.
    popup->showCompactShop = [&](std::function<void()> onClose) { backFromShop = std::move(onClose); };
    Lose(ModeGame::Time, 149);
    EXPECT_EQ(popup->txtCoinTime->color, PopupFirstEndGame::kRed);
    EXPECT_EQ(popup->btnBuyTimer->GetNode().GetComponent<engine::Image>()->sprite, popup->spriteCannotBuy);
    popup->btnBuyTimer->Click();
    ASSERT_TRUE(backFromShop) << "short: the shop opens";
    EXPECT_EQ(Player().money, 149);
    // The purse is filled before the callback runs, because the popup judges the price again at
    // that moment.
    Player().money = 150;
    backFromShop();
    EXPECT_EQ(popup->txtCoinTime->color, PopupFirstEndGame::kWhite) << "the offer is fresh after the shop";
    EXPECT_EQ(popup->btnBuyTimer->GetNode().GetComponent<engine::Image>()->sprite, popup->spriteBuy);

    popup->btnBuyTimer->Click();
    EXPECT_EQ(Player().money, 0);
    EXPECT_EQ(events->Coins(EventList::GamePlay::UPDATE_MONEY), std::vector<std::int64_t>{0});
    EXPECT_EQ(controller->stateGame, StateGame::Playing);
    // No tubes in play count as a solved level, which ends as won.
    EXPECT_EQ(events->Count(EventList::GamePlay::GAME_OVER), 1);
    EXPECT_TRUE(controller->LevelWon());
}

TEST_F(ContinueOffer, ClosingEndsTheLevelAsLostOnce) {
    Lose(ModeGame::Move, 500);
    popup->buttonClose->Click();
    // The second click comes before any step, while the popup is still closing, and must not end
    // the level again.
    popup->buttonClose->Click();
    EXPECT_EQ(endScreens, std::vector<bool>{false});
    EXPECT_EQ(controller->stateGame, StateGame::GameOver);
    EXPECT_EQ(Player().money, 500);
    Seconds(0.6);
    EXPECT_FALSE(popup->IsShown());
}

}  // namespace
}  // namespace meta::testing
