// The shops played through the shipped scene: the compact coin shop and
// the paths that open it.
#include <gtest/gtest.h>

#include "meta/end_level/popup_first_end_game.h"
#include "meta/shop/button_show_reward_with_delay.h"
#include "meta/shop/free_gift_offer.h"
#include "meta/shop/popup_shop_compact.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::Launch;

std::string Caption(Launch& game, const std::string& button) {
    engine::Node* node = game.Node(button);
    engine::Node* caption = node ? node->Find("Caption") : nullptr;
    engine::Text* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no caption>";
}

bool Shown(Launch& game, const std::string& name) {
    engine::Node* node = game.Node(name);
    return node && node->ActiveInHierarchy();
}

TEST(CompactShop, TheCoinBarPlusOpensItAndItsFreeGiftWaitsEvenAcrossARestart) {
    engine::testing::TempDir dir;
    {
        Launch game(dir.Path());
        ASSERT_TRUE(game.Press("BtnBuyCoin"));
        game.Step(40);
        ASSERT_TRUE(Shown(game, "PopupShopCompact"));
        EXPECT_EQ(Caption(game, "ButtonFreeGift"), "FREE");
        ASSERT_TRUE(game.Press("ButtonFreeGift"));
        game.Step(30);
        EXPECT_EQ(game.Record().money, 50);
        EXPECT_FALSE(game.Press("ButtonFreeGift")) << "the gift waits before it can be taken again";
        EXPECT_EQ(Caption(game, "ButtonFreeGift"), "3:59:59");
        game.Quit();
    }
    Launch again(dir.Path());
    ASSERT_TRUE(again.Press("BtnBuyCoin"));
    again.Step(2);
    EXPECT_FALSE(again.Press("ButtonFreeGift")) << "a restart does not bring the gift back early";
    again.Travel(4 * 3600 + 1);
    again.Step(2);
    EXPECT_EQ(Caption(again, "ButtonFreeGift"), "FREE");
    EXPECT_TRUE(again.Press("ButtonFreeGift"));
    again.Step(60);
    EXPECT_EQ(again.Record().money, 100);
}

TEST(CompactShop, AWatchedAdPaysAndCoolsDownAndTheBonusAdHidesBehindMoreOffers) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    ASSERT_TRUE(game.Press("BtnBuyCoin"));
    game.Step(40);
    EXPECT_FALSE(Shown(game, "OfferBonusAd"));
    ASSERT_TRUE(game.Press("BtnMoreOffers"));
    EXPECT_TRUE(Shown(game, "OfferBonusAd"));
    EXPECT_FALSE(Shown(game, "BtnMoreOffers"));

    ASSERT_TRUE(game.Press("ButtonWatchAdCoins"));
    game.Step(61);  // the placeholder ad pays a frame later; then a second passes
    EXPECT_EQ(game.Record().money, 100);
    EXPECT_EQ(Caption(game, "ButtonWatchAdCoins"), "00:58");
    EXPECT_FALSE(game.Press("ButtonWatchAdCoins"));
    game.Step(59 * 60);
    EXPECT_EQ(Caption(game, "ButtonWatchAdCoins"), "WATCH");
    EXPECT_TRUE(game.Press("ButtonWatchAdCoins"));

    // Shown again, the shop hides its secondary offers again.
    ASSERT_TRUE(game.Press("ButtonClose"));
    game.Step(40);
    ASSERT_TRUE(game.Press("BtnBuyCoin"));
    game.Step(40);
    EXPECT_FALSE(Shown(game, "OfferBonusAd"));
}

TEST(CompactShop, TheContinueOfferShortOfCoinsOpensItAndClosingReturnsToTheOffer) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    auto* offer = game.Find<meta::PopupFirstEndGame>();
    ASSERT_NE(offer, nullptr);
    game.Record().money = 10;
    game.Controller().modeGame = game::core::ModeGame::Time;
    offer->Show();
    game.Step(180);  // the title, then the offer
    ASSERT_TRUE(game.Press("BtnBuyTimer"));
    game.Step(40);
    ASSERT_TRUE(Shown(game, "PopupShopCompact"));
    ASSERT_TRUE(game.Press("ButtonFreeGift"));
    game.Step(30);
    ASSERT_TRUE(game.Press("ButtonClose"));
    game.Step(40);
    EXPECT_FALSE(Shown(game, "PopupShopCompact"));
    EXPECT_TRUE(offer->IsShown()) << "the player is back on the continue offer";
    EXPECT_EQ(game.Record().money, 60);
}

}  // namespace
