// The shops played through the shipped scene: the compact coin shop and
// the paths that open it.
#include <algorithm>

#include <gtest/gtest.h>

#include "meta/end_level/popup_first_end_game.h"
#include "meta/end_level/popup_progress_age.h"
#include "meta/shop/card_base.h"
#include "meta/shop/button_show_reward_with_delay.h"
#include "meta/shop/free_gift_offer.h"
#include "meta/shop/popup_shop_compact.h"
#include "meta/shop/popup_shop_tab.h"
#include "meta/shop/shop_items.h"
#include "meta/shop/shop_tab_item.h"
#include "view/playfield/background_canvas_ui.h"
#include "view/playfield/game_play_group.h"
#include "view/skins/game_resources.h"
#include "view/skins/tube_image.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::Launch;

// Text of the "Caption" child of a button. Any missing link in the chain gives "<no caption>", so
// a comparison fails with a readable value instead of a null access.
std::string Caption(Launch& game, const std::string& button) {
    engine::Node* node = game.Node(button);
    engine::Node* caption = node ? node->Find("Caption") : nullptr;
    engine::Text* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no caption>";
}

// A node that does not exist counts as not shown, just like one hidden by itself or by a parent.
bool Shown(Launch& game, const std::string& name) {
    engine::Node* node = game.Node(name);
    return node && node->ActiveInHierarchy();
}

// Two launches share one data directory, so the second sees the coins and the waiting time the
// first one left.
TEST(CompactShop, TheCoinBarPlusOpensItAndItsFreeGiftWaitsEvenAcrossARestart) {
    engine::testing::TempDir dir;
    {
        // The inner scope destroys the first game before the second opens the same directory.
        Launch game(dir.Path());
        ASSERT_TRUE(game.Press("BtnBuyCoin"));
        game.Step(40);
        ASSERT_TRUE(Shown(game, "PopupShopCompact"));
        EXPECT_EQ(Caption(game, "ButtonFreeGift"), "FREE");
        ASSERT_TRUE(game.Press("ButtonFreeGift"));
        game.Step(30);
        EXPECT_EQ(game.Record().money, 50);
        EXPECT_FALSE(game.Press("ButtonFreeGift")) << "the gift waits before it can be taken again";
        // Thirty frames are half a second, so a little under four hours remain and the caption has
        // already dropped to 3:59:59.
        EXPECT_EQ(Caption(game, "ButtonFreeGift"), "3:59:59");
        game.Quit();
    }
    Launch again(dir.Path());
    ASSERT_TRUE(again.Press("BtnBuyCoin"));
    again.Step(2);
    EXPECT_FALSE(again.Press("ButtonFreeGift")) << "a restart does not bring the gift back early";
    // 4 * 3600 + 1 = 14401 seconds, one second past the four-hour wait.
    again.Travel(4 * 3600 + 1);
    again.Step(2);
    EXPECT_EQ(Caption(again, "ButtonFreeGift"), "FREE");
    EXPECT_TRUE(again.Press("ButtonFreeGift"));
    again.Step(60);
    // Two gifts of 50 coins, one from each launch.
    EXPECT_EQ(again.Record().money, 100);
}

// Follows the watched-ad offer through one full cooldown, and checks that the extra offer is
// revealed only for the current opening of the shop.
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
    // 61 + 3540 = 3601 frames since the press, just over sixty seconds at 60 frames a second, so
    // the cooldown has run out.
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

// The shop opens on top of the continue offer, so closing it must uncover the offer rather than
// end it.
TEST(CompactShop, TheContinueOfferShortOfCoinsOpensItAndClosingReturnsToTheOffer) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    auto* offer = game.Find<meta::PopupFirstEndGame>();
    ASSERT_NE(offer, nullptr);
    // Ten coins are too few for the offer, which is what turns the buy press into a visit to the
    // shop.
    game.Record().money = 10;
    // The mode is set before Show, so that the offer comes up for a timed level, whose buy button
    // is pressed below.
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
    // 10 + 50 from the free gift: the failed purchase took nothing, and returning to the offer
    // does not buy by itself.
    EXPECT_EQ(game.Record().money, 60);
}

}  // namespace

namespace {

using game::core::ShopItemType;
using game::core::ThemeType;

// Usable only while the scene holds the popup, since the found pointer is dereferenced directly.
meta::PopupShopTab& ShopTab(Launch& game) { return *game.Find<meta::PopupShopTab>(); }

// The skin index every tube of the running level shows.
std::vector<int> FieldSkins(Launch& game) {
    // A tube without an image is listed as -1, which matches no worn skin. The list covers active
    // tubes only, so callers need a level in play for their loops to check anything.
    std::vector<int> skins;
    for (const view::Tube* tube : game.Controller().ListTubeActive())
        skins.push_back(tube->tubeImage ? tube->tubeImage->tubeSkinIndex : -1);
    return skins;
}

// Opens the popup shop the way a player does in a level: settings, Shop.
void OpenShopFromSettings(Launch& game) {
    // A failed ASSERT in a helper leaves the helper only; the calling test is marked failed but
    // continues. The 40 frames after each press give the popup time to open before the next one.
    ASSERT_TRUE(game.Press("SettingBtn"));
    game.Step(40);
    ASSERT_TRUE(game.Press("ButtonShop"));
    game.Step(40);
    ASSERT_TRUE(ShopTab(game).IsShown());
}

// Covers the whole life of a drawn tube: paid, revealed, worn in the running level, swapped for
// the old one and back, and loaded again by a second launch.
TEST(PopupShop, ARandomTubeIsRevealedWornAtOnceAndStillWornAfterARestart) {
    engine::testing::TempDir dir;
    // Declared outside the block because the draw is random and the second launch has to compare
    // with its result.
    int won = -1;
    {
        Launch game(dir.Path());
        game.Record().money = 600;
        game.Screen().StartGame();
        game.Step(30);
        OpenShopFromSettings(game);
        ASSERT_TRUE(game.Press("ButtonWatchOpenRandom"));
        game.Step(5);
        // 600 - 500 = 100: the price is taken at the draw, before the reveal is claimed.
        EXPECT_EQ(game.Record().money, 100);
        won = game.Record().currentTubeType;
        EXPECT_NE(won, 0);
        // Tube 0 is owned from the start and the drawn one is appended, so the order matters in
        // this comparison.
        EXPECT_EQ(*game.Record().unlockedTube, (std::vector<int>{0, won}));
        ASSERT_TRUE(Shown(game, "EffectReceiveItem"));
        EXPECT_TRUE(game.PopupShowsInState("EffectReceiveItem")) << "the state dump lists the reveal";
        EXPECT_FALSE(Shown(game, "ButtonClaim")) << "the claim button waits for the card to turn";
        // Long enough for the card to turn and the claim button to appear.
        game.StepSeconds(1.5);
        ASSERT_TRUE(game.Press("ButtonClaim"));
        game.Step(2);
        EXPECT_FALSE(Shown(game, "EffectReceiveItem"));
        EXPECT_FALSE(game.PopupShowsInState("EffectReceiveItem"));
        for (const int skin : FieldSkins(game)) EXPECT_EQ(skin, won) << "the level in play wears it at once";
        EXPECT_FALSE(game.Press("ButtonWatchOpenRandom")) << "100 coins do not buy another";
        // The new cell is worn; the old one can be worn again and closes the shop.
        EXPECT_TRUE(game.Node("ItemTube" + std::to_string(won))->Find("ImageTick")->ActiveSelf());
        EXPECT_FALSE(game.Node("ItemTube0")->Find("ImageTick")->ActiveSelf());
        ASSERT_TRUE(game.Press("ItemTube0"));
        game.Step(40);
        EXPECT_FALSE(ShopTab(game).IsShown());
        for (const int skin : FieldSkins(game)) EXPECT_EQ(skin, 0);
        // Wearing tube 0 closed the shop, so it has to be opened again to choose the won tube.
        OpenShopFromSettings(game);
        // The won tube is put back on before quitting. Leaving tube 0 on would make a saved choice
        // look the same as a new player's default.
        ASSERT_TRUE(game.Press("ItemTube" + std::to_string(won)));
        game.Step(40);
        game.Quit();
    }
    Launch again(dir.Path());
    again.Screen().StartGame();
    again.Step(30);
    EXPECT_EQ(again.Record().currentTubeType, won);
    for (const int skin : FieldSkins(again)) EXPECT_EQ(skin, won) << "the next run's level wears it";
}

// 499 is one coin short of the 500 a tube costs, so the draw is disabled until the ad's 200 coins
// make it 699.
TEST(PopupShop, WithA499PurseTheTubeUnlockWaitsForAWatchedAdWhichThenCoolsDownFromFourFiftyNine) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    game.Record().money = 499;
    game.Screen().StartGame();
    game.Step(30);
    OpenShopFromSettings(game);
    EXPECT_EQ(game.Node("ButtonWatchOpenRandom")->GetComponent<engine::Button>()->interactable, false);
    EXPECT_EQ(Caption(game, "ButtonWatchAd"), "+ 200");
    ASSERT_TRUE(game.Press("ButtonWatchAd"));
    game.StepSeconds(1);
    EXPECT_EQ(game.Record().money, 699);
    EXPECT_EQ(Caption(game, "ButtonWatchAd"), "04:59");
    EXPECT_FALSE(game.Press("ButtonWatchAd"));
    EXPECT_TRUE(game.Node("ButtonWatchOpenRandom")->GetComponent<engine::Button>()->interactable);
    // 1 + 298.5 = 299.5 seconds have passed. Half a second is left, so the caption reads 00:00
    // although the button still waits.
    game.StepSeconds(298.5);
    EXPECT_EQ(Caption(game, "ButtonWatchAd"), "00:00");
    // At 300.1 seconds the five minutes are over and the reward caption returns.
    game.StepSeconds(0.6);
    EXPECT_EQ(Caption(game, "ButtonWatchAd"), "+ 200");
    EXPECT_TRUE(game.Press("ButtonWatchAd"));
}

// With one locked theme left the random draw has a single candidate, so its result can be checked
// exactly.
TEST(PopupShop, TheLastLockedThemeIsAlwaysDrawnAndThenTheUnlockIsDisabled) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    const auto& list = meta::shop_items::ListThemeByShop();
    ASSERT_EQ(list.front(), ThemeType::NightV1) << "the night list by default";
    // All but Space owned.
    for (const ThemeType theme : list)
        if (theme != ThemeType::Space) game.Record().unlockedTheme->push_back(theme);
    // More than enough for several draws: the button must end up disabled because nothing is
    // locked, not because the coins ran out. One theme costs 1000, hence 4000 below.
    game.Record().money = 5000;
    game.Screen().StartGame();
    game.Step(30);
    OpenShopFromSettings(game);
    ASSERT_TRUE(game.Press("TabTheme"));
    ASSERT_TRUE(game.Press("ButtonWatchOpenRandom"));
    game.Step(2);
    EXPECT_EQ(game.Record().currentThemeType, ThemeType::Space);
    EXPECT_EQ(game.Record().money, 4000);
    EXPECT_FALSE(game.Node("ButtonWatchOpenRandom")->GetComponent<engine::Button>()->interactable)
        << "nothing is left to draw";
}

// The switch decides which of Day and NightV1 leads the list, and the other is left out entirely,
// so both lists have six entries.
TEST(ShopThemeList, FollowsTheDefaultThemeSwitch) {
    EXPECT_EQ(meta::shop_items::ListThemeByShop(false).front(), ThemeType::NightV1);
    EXPECT_EQ(meta::shop_items::ListThemeByShop(true).front(), ThemeType::Day);
    for (const bool day : {false, true}) {
        const auto& list = meta::shop_items::ListThemeByShop(day);
        // The theme counted is the one that must be absent: NightV1 when day is the default, Day
        // otherwise.
        EXPECT_EQ(std::count(list.begin(), list.end(), day ? ThemeType::NightV1 : ThemeType::Day), 0);
        EXPECT_EQ(list.size(), 6u);
    }
}

// Owning a theme and listing it are separate: code that looks up an owned theme's position must
// expect -1.
TEST(ShopThemeList, DayIsOwnedButNotListedWhenNightIsTheDefault) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    const auto& owned = *game.Record().unlockedTheme;
    EXPECT_NE(std::find(owned.begin(), owned.end(), ThemeType::Day), owned.end());
    EXPECT_EQ(meta::shop_items::ThemeIndex(ThemeType::Day), -1);
    // NightV1 is worn by default and stands first in the night list, hence index 0.
    EXPECT_EQ(meta::shop_items::CurrentIndex(ShopItemType::Theme), 0);
}

// Pins the layout rules on both sides of their limits, with plain screen sizes and no launched
// game.
TEST(PopupShopScreen, TheCloseButtonShrinksOnScreensTallerThanSixteenByNine) {
    struct Case {
        engine::Vec2 screen;
        float closeScale;
        bool tablet;
    };
    // Height over width is 2.0 for the first case, which shrinks the button to 0.8, and exactly
    // 16:9 for the second, which does not. The tablets have sides in the ratio 4:3 or 3:2, and
    // 2048x1536 shows that a landscape tablet counts too.
    for (const Case c : {Case{{1080, 2160}, 0.8f, false}, Case{{1080, 1920}, 1, false}, Case{{1536, 2048}, 1, true},
                         Case{{2048, 1536}, 1, true}, Case{{1200, 1800}, 1, true}}) {
        EXPECT_FLOAT_EQ(meta::PopupShopTab::CloseButtonScale(c.screen), c.closeScale)
            << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(meta::PopupShopTab::IsTablet(c.screen), c.tablet) << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace

namespace {

// Calls the age screen's reward directly, once for each item type, and checks that the shared
// reveal card shows the matching picture.
TEST(ItemReveal, TheAgeScreensItemRewardIsRevealedOnTheCard) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    auto* age = game.Find<meta::PopupProgressAge>();
    ASSERT_NE(age, nullptr);
    for (const auto type : {game::core::ShopItemType::Tube, game::core::ShopItemType::Theme}) {
        // The type has to be set first, because GiftReward takes no argument and the picture
        // expected below depends on it.
        age->typeReward = type;
        age->GiftReward();
        game.Step(2);
        ASSERT_TRUE(Shown(game, "EffectReceiveItem"));
        auto* card = game.Find<meta::CardBase>();
        // The card starts face down and is expected to have turned 1.5 seconds later.
        EXPECT_FALSE(card->IsFaceUp());
        game.StepSeconds(1.5);
        EXPECT_TRUE(card->IsFaceUp());
        const std::string shown = type == game::core::ShopItemType::Tube ? "ImageTube" : "ImageTheme";
        EXPECT_TRUE(game.Node("EffectReceiveItem")->FindDeep(shown)->ActiveSelf()) << shown;
        // Claiming closes this reveal, so the second pass starts with a new one.
        ASSERT_TRUE(game.Press("ButtonClaim"));
        game.Step(2);
    }
    // One tube is owned at the start and two themes are, so one reward of each makes two and
    // three.
    EXPECT_EQ(game.Record().unlockedTube->size(), 2u);
    EXPECT_EQ(game.Record().unlockedTheme->size(), 3u);
}

}  // namespace

namespace {

// Tells whether a button would accept a press, without pressing it. A missing node is not usable;
// a node that is found must carry a Button.
bool Usable(Launch& game, const std::string& button) {
    engine::Node* node = game.Node(button);
    return node && node->GetComponent<engine::Button>()->interactable;
}

// The pages exclude one another: opening the leaderboard hides the shop, and Home hides the page
// without showing one of its own.
TEST(MainMenuBar, EachTabShowsItsPageOverTheMenu) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    EXPECT_FALSE(Shown(game, "PageShop"));
    ASSERT_TRUE(game.Press("TabShop"));
    EXPECT_TRUE(Shown(game, "PageShop"));
    EXPECT_TRUE(Shown(game, "TabShopContent")) << "the shop page opens on its offers";
    ASSERT_TRUE(game.Press("TabLeaderboard"));
    EXPECT_FALSE(Shown(game, "PageShop"));
    EXPECT_TRUE(Shown(game, "PageLeaderboard"));
    EXPECT_TRUE(Shown(game, "LeaderBoardGroup"));
    ASSERT_TRUE(game.Press("TabHome"));
    EXPECT_FALSE(Shown(game, "PageLeaderboard"));
    EXPECT_TRUE(game.Press("BtnStart")) << "home is the menu itself";
}

// Unlike the popup shop, where a press on an owned cell wears it at once, this page separates
// previewing from equipping. The test checks both steps and then the level.
TEST(MainMenuShop, PreviewAndEquipTheWonTubeAndTheNextLevelWearsIt) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    game.Record().money = 500;
    ASSERT_TRUE(game.Press("TabShop"));
    ASSERT_TRUE(game.Press("TabPageSkins"));
    EXPECT_FALSE(Usable(game, "BtnEquipTube")) << "nothing previewed yet";
    ASSERT_TRUE(game.Press("BtnBuyRandonTube"));
    game.StepSeconds(1.5);
    ASSERT_TRUE(game.Press("ButtonClaim"));
    // The draw already wears the won tube, so the preview of tube 0 below starts from a different
    // worn one.
    const int won = game.Record().currentTubeType;
    ASSERT_NE(won, 0);
    EXPECT_EQ(game.Record().money, 0);

    // A press previews; only the equip button wears.
    ASSERT_TRUE(game.Press("ItemTube0"));
    auto* previewed = game.Node("ItemTube0")->GetComponent<meta::ShopTabItem>();
    auto* worn = game.Node("ItemTube" + std::to_string(won))->GetComponent<meta::ShopTabItem>();
    // The two state names are easily confused: Select is the previewed cell, Selected is the one
    // being worn.
    EXPECT_EQ(previewed->itemState, meta::ShopTabItem::State::Select);
    EXPECT_EQ(worn->itemState, meta::ShopTabItem::State::Selected);
    EXPECT_FALSE(worn->imageSelect->ActiveSelf()) << "the worn cell keeps its tick but not the frame";
    EXPECT_EQ(game.Record().currentTubeType, won);
    // Picks a cell that is neither 0 nor the won one, the only two owned: cell 2 if 1 was won,
    // otherwise cell 1.
    EXPECT_FALSE(game.Press("ItemTube" + std::to_string(won == 1 ? 2 : 1))) << "a locked cell cannot be pressed";
    // The preview moves to the won cell and back to 0, so the equip button must follow the latest
    // press.
    ASSERT_TRUE(game.Press("ItemTube" + std::to_string(won)));
    ASSERT_TRUE(game.Press("ItemTube0"));
    ASSERT_TRUE(game.Press("BtnEquipTube"));
    EXPECT_EQ(game.Record().currentTubeType, 0);
    // The won tube is worn again so that the level below cannot pass with the default skin 0.
    ASSERT_TRUE(game.Press("ItemTube" + std::to_string(won)));
    ASSERT_TRUE(game.Press("BtnEquipTube"));

    ASSERT_TRUE(game.Press("TabHome"));
    ASSERT_TRUE(game.Press("BtnStart"));
    game.Step(40);
    ASSERT_TRUE(game.Press("BtnPlay"));  // the booster popup before the level
    game.Step(30);
    ASSERT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
    for (const int skin : FieldSkins(game)) EXPECT_EQ(skin, won);
}

// Here the unlock button stays pressable without enough coins and leads to the offers page.
// Nothing is charged, drawn or revealed.
TEST(MainMenuShop, AShortPurseOnARandomUnlockLeadsToTheOffers) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    game.Record().money = 100;
    ASSERT_TRUE(game.Press("TabShop"));
    ASSERT_TRUE(game.Press("TabPageSkins"));
    ASSERT_TRUE(game.Press("BtnBuyRandonTheme"));
    game.Step(2);
    EXPECT_EQ(game.Record().money, 100);
    // The two themes owned from the start, with none added.
    EXPECT_EQ(game.Record().unlockedTheme->size(), 2u);
    EXPECT_TRUE(Shown(game, "TabShopContent"));
    EXPECT_FALSE(Shown(game, "TabSkinContent"));
    EXPECT_FALSE(Shown(game, "EffectReceiveItem"));
}

}  // namespace

namespace {

// The link goes to the system's opener, whose requests the launch records, so the test can read
// the link itself.
TEST(PlaySettings, FeedbackOpensTheSupportMailThroughTheSystemsOpener) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    game.Screen().StartGame();
    game.Step(30);
    ASSERT_TRUE(game.Press("SettingBtn"));
    game.Step(40);
    ASSERT_TRUE(game.Press("ButtonFeedback"));
    ASSERT_EQ(game.OpenedUrls().size(), 1u);
    const std::string& link = game.OpenedUrls().front();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It stops after the version label because the version itself may change.
    EXPECT_EQ(
        link.rfind("mailto:support@fizzwell.example?subject=Fizzwell%20Desktop%20Support&body=Fizzwell%20version%3A%20",
                   0),
        0u)
        << link;
    EXPECT_NE(link.find("Hello%2C%20%0A"), std::string::npos) << link;
}

}  // namespace

namespace {

// Water balls are dressed when they leave a tube: a ball skin bought in the
// shop is on the very next one.
TEST(PopupShop, ABoughtBallSkinIsOnTheNextWaterBall) {
    // Buys a ball skin during a level, then lifts a ball and looks for the new sprite among the
    // scene's images.
    engine::testing::TempDir dir;
    // Balls appear only in water-ball mode, so the switch must be on before the level starts.
    Launch game(dir.Path(), [](game::core::Tarn::Game& switches) { switches.isWaterBall = true; });
    game.Record().money = 300;
    game.Screen().StartGame();
    game.Step(30);
    OpenShopFromSettings(game);
    ASSERT_TRUE(game.Press("TabBall"));
    ASSERT_TRUE(game.Press("ButtonWatchOpenRandom"));
    game.StepSeconds(1.5);
    ASSERT_TRUE(game.Press("ButtonClaim"));
    const int ball = game.Record().currentBallType;
    ASSERT_NE(ball, 0);
    ASSERT_TRUE(game.Press("ButtonClose"));
    game.Step(40);
    const std::string sprite =
        game::core::Pool::Get<view::GameResources>().listBallSprite[static_cast<std::size_t>(ball)].front();
    // Counts the images in the scene that use the won skin's first sprite.
    const auto dressed = [&game, &sprite] {
        int count = 0;
        for (const engine::Image* image : game.Scene().Root().GetComponentsInChildren<engine::Image>(false))
            if (image->sprite == sprite) ++count;
        return count;
    };
    // The zero matters: it shows that no shop cell or reveal card still shows the sprite, so a
    // match after the tap comes from the lifted ball.
    EXPECT_EQ(dressed(), 0);
    // A single tap on the first tube lifts its ball; ten frames later it has left the tube and
    // been dressed.
    game.Controller().TubeClickAction(0);
    game.Step(10);
    EXPECT_GE(dressed(), 1) << "the lifted ball wears the new skin";
}

}  // namespace

namespace {

// Opens the compact shop from the coin bar over a running level instead of from the menu. The
// level must be in the Playing state again once the shop closes.
TEST(CompactShop, TheCoinBarOverALevelOpensItAndClosingReturnsToTheLevel) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& switches) { switches.isHaveHintBuyImmediately = true; });
    game.Screen().StartGame();
    game.Step(30);
    ASSERT_TRUE(Shown(game, "CoinBar"));
    ASSERT_TRUE(game.Press("BtnBar"));
    game.Step(40);
    ASSERT_TRUE(Shown(game, "PopupShopCompact"));
    ASSERT_TRUE(game.Press("ButtonFreeGift"));
    game.Step(5);
    ASSERT_TRUE(game.Press("ButtonClose"));
    game.Step(40);
    EXPECT_FALSE(Shown(game, "PopupShopCompact"));
    EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
    // The free gift's 50 coins, collected during the level.
    EXPECT_EQ(game.Record().money, 50);
}

}  // namespace

namespace {

// Coins and cooldown both hang on the pay callback, not on the press. The ad request is replaced
// with one that drops the callback.
TEST(PopupShop, AnAdThatDoesNotPayGivesNothingAndStartsNoCoolDown) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    game.Screen().StartGame();
    game.Step(30);
    OpenShopFromSettings(game);
    // The ad closes before its reward: the pay callback never runs.
    ShopTab(game).buttonWatchAd->requestReward = [](const std::function<void()>&) {};
    ASSERT_TRUE(game.Press("ButtonWatchAd"));
    game.StepSeconds(1);
    EXPECT_EQ(game.Record().money, 0);
    EXPECT_FALSE(ShopTab(game).buttonWatchAd->isCountDown);
    EXPECT_EQ(Caption(game, "ButtonWatchAd"), "+ 200");
    // The button accepts a second press at once, which it would refuse during a cooldown.
    EXPECT_TRUE(game.Press("ButtonWatchAd"));
}

}  // namespace

namespace {

// The sprite the play field's background shows.
std::string FieldBackground() {
    // Without a background or its simple image the result is empty, so a missing part shows up as
    // a failed comparison rather than a null access.
    const auto& field = game::core::Pool::Get<view::GamePlayGroup>();
    return field.background && field.background->backgroundSimple ? field.background->backgroundSimple->sprite : "";
}

std::string ThemeBackground(game::core::ThemeType theme) {
    // The sprite that the theme data assigns to a theme, used as the expected value for
    // FieldBackground. The theme needs an entry in that data, since the result is dereferenced
    // directly.
    return game::core::Pool::Get<view::GameResources>().themeData.GetThemeParamByType(theme)->backgroundSimple;
}

// Compares the play field's sprite with the theme data three times: before the draw, after the
// claim and after a new launch.
TEST(PopupShop, AWonThemeDressesThePlayFieldAtOnceAndAfterARestart) {
    engine::testing::TempDir dir;
    auto won = game::core::ThemeType::None;
    {
        Launch game(dir.Path());
        // Exactly the price of one theme.
        game.Record().money = 1000;
        game.Screen().StartGame();
        game.Step(30);
        EXPECT_EQ(FieldBackground(), ThemeBackground(game::core::ThemeType::NightV1));
        OpenShopFromSettings(game);
        ASSERT_TRUE(game.Press("TabTheme"));
        ASSERT_TRUE(game.Press("ButtonWatchOpenRandom"));
        game.StepSeconds(1.5);
        ASSERT_TRUE(game.Press("ButtonClaim"));
        won = game.Record().currentThemeType;
        // The draw must change the theme, otherwise the background check below would pass without
        // any redressing.
        ASSERT_NE(won, game::core::ThemeType::NightV1);
        // No frame is stepped after the claim, so the field must already be dressed by then.
        EXPECT_EQ(FieldBackground(), ThemeBackground(won));
        game.Quit();
    }
    Launch again(dir.Path());
    EXPECT_EQ(again.Record().currentThemeType, won);
    // No level is started in this launch: the saved theme has to be on the field as soon as the
    // scene is up.
    EXPECT_EQ(FieldBackground(), ThemeBackground(won));
}

}  // namespace
