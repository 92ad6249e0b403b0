/*
 * Plays the end-of-level age screen at chosen levels and checks its bar, icons, coins, reward and
 * close button. The fixture sets up four stages and a coin range, and Finish stores a level and
 * opens the popup, which works out the stage from the two. The timed tests then advance the clock
 * and look at the screen between its animation steps, so their waits add up and their order
 * matters. The reward test skips the animation and calls GiftReward directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "meta/end_level/end_screens_builder.h"
#include "meta/end_level/popup_progress_age.h"
#include "tests/meta/end_screen_fixture.h"
#include "view/skins/game_resources.h"

namespace meta::testing {
namespace {

using game::core::InfoAge;
using game::core::ShopItemType;

// Both icon names are built from the id, so an expected sprite name tells which stage it came
// from.
InfoAge Stage(int id, int begin, int evolve, ShopItemType reward = ShopItemType::GoldPack) {
    InfoAge stage;
    stage.id = id;
    stage.levelBegin = begin;
    stage.levelEvolve = evolve;
    stage.iconAge = "age_" + std::to_string(id) + ".svg";
    stage.iconToyAge = "toy_" + std::to_string(id) + ".svg";
    stage.typeReward = reward;
    return stage;
}

class ProgressAge : public EndScreenFixture {
protected:
    ProgressAge() {
        // The stages cover levels 1-10, 11-19, 20-30 and 31-40 without gaps, and ids equal list
        // positions. Only stage 1 offers a tube, which lets a test tell a stage's own reward from
        // the default gold pack.
        Config().dataAge.stageAge = {Stage(0, 1, 10), Stage(1, 11, 19, ShopItemType::Tube), Stage(2, 20, 30),
                                     Stage(3, 31, 40)};
        Config().moneyEachLevelRange = {15, 30};
        popup = &BuildPopupProgressAge(*screens);
    }
    // The screen after finishing shown level `shown`.
    void Finish(int shown) {
        // The record counts levels from zero: shown level 5 is stored as 4.
        Player().level = shown - 1;
        popup->Show();
    }
    // Asks for the whole parent chain, so a piece under a hidden parent counts as not shown.
    bool Shown(const engine::Component* piece) const { return piece->GetNode().ActiveInHierarchy(); }
    engine::Node& Close() const { return popup->buttonClose->GetNode(); }

    PopupProgressAge* popup = nullptr;
};

// A stage's last level evolves the age: the birthday banner, the reward on
// offer, and the icons of the stage that follows (the last two stages of
// the list show the successor of the stage two back instead).
TEST_F(ProgressAge, AStagesLastLevelEvolvesToTheNextStagesIcons) {
    struct Case {
        int shown;
        std::string icon, toy;
        ShopItemType reward;
    };
    // Level 19 ends stage 1, so stage 2 follows. Level 30 ends stage 2, the third of four: two
    // back is stage 0, whose successor is 1. Level 40 ends stage 3: two back is stage 1, whose
    // successor is 2.
    const Case cases[] = {
        {19, "age_2.svg", "toy_2.svg", ShopItemType::Tube},
        {30, "age_1.svg", "toy_1.svg", ShopItemType::GoldPack},
        {40, "age_2.svg", "toy_2.svg", ShopItemType::GoldPack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        events->Clear();
        // The coin draw lands 8 above the lower bound: 15 + 8 = 23.
        draws.offsets = {8};
        Finish(c.shown);
        EXPECT_TRUE(popup->banerBirthDay->ActiveSelf());
        EXPECT_FALSE(popup->banerDefault->GetNode().ActiveSelf());
        EXPECT_EQ(popup->typeReward, c.reward);
        EXPECT_EQ(events->Coins(EventList::GamePlay::ADD_MONEY), std::vector<std::int64_t>{23}) << "paid at once";
        EXPECT_EQ(popup->txtCoinLevel->text, "+23");
        // The close button starts at scale zero and is back at full size only after the icon
        // change, so the evolution is seen before the player can leave.
        EXPECT_FLOAT_EQ(Close().transform.scale.x, 0);

        // The waits accumulate: the bar is checked at 2.05 seconds, the new icons at 2.55 and the
        // close button at 3.05.
        Seconds(2.05);
        EXPECT_EQ(popup->txtRatioProgress->text, "100%") << "the bar filled after a second's wait";
        EXPECT_TRUE(Shown(popup->rewardAge));
        EXPECT_TRUE(popup->glowBg->ActiveInHierarchy());
        EXPECT_FALSE(Shown(popup->iconToy));

        Seconds(0.5);
        EXPECT_EQ(popup->iconAge->sprite, c.icon);
        EXPECT_EQ(popup->iconToy->sprite, c.toy);
        EXPECT_FLOAT_EQ(popup->iconAge->GetNode().transform.scale.x, 1);
        EXPECT_FLOAT_EQ(popup->progressAge->Value(), 0) << "the new age starts empty";
        Seconds(0.5);
        EXPECT_NEAR(Close().transform.scale.x, 1, 1e-4);
        EXPECT_TRUE(Shown(popup->rewardAge)) << "the reward waits for the player";
        // Hiding and waiting lets the next case open the same popup from its closed state.
        popup->Hide();
        Seconds(0.6);
    }
}

TEST_F(ProgressAge, ALevelInsideAStageFillsTheBarAndOffersNoReward) {
    draws.offsets = {0};
    Finish(5);
    EXPECT_TRUE(popup->banerDefault->GetNode().ActiveSelf());
    EXPECT_FALSE(popup->banerBirthDay->ActiveSelf());
    // Level 5 in a stage of ten levels starts from the 4 levels before it, 4 / 10 = 40%, and fills
    // to 5 / 10 = 50%.
    EXPECT_EQ(popup->txtRatioProgress->text, "40%") << "levels before this one";
    EXPECT_EQ(popup->iconAge->sprite, "age_0.svg");
    EXPECT_EQ(draws.asked, (std::vector<std::pair<int, int>>{{15, 30}}));
    Seconds(2.05);
    EXPECT_EQ(popup->txtRatioProgress->text, "50%");
    EXPECT_NEAR(popup->progressFill->fillAmount, 0.5f, 1e-4);
    // Without an evolution the close button is already at full size after 2.6 seconds.
    Seconds(0.55);
    EXPECT_NEAR(Close().transform.scale.x, 1, 1e-4);
    EXPECT_FALSE(Shown(popup->rewardAge));
    EXPECT_TRUE(Shown(popup->iconToy));
    EXPECT_EQ(popup->iconAge->sprite, "age_0.svg");
}

// Past the last stage nothing is filled in and nothing is paid, but the
// player can still go on; a second tap while the screen leaves does not
// start a second level.
TEST_F(ProgressAge, ALevelWithoutAStageLeavesTheScreenClosable) {
    // The last stage ends at 40, so 41 matches none and the index is -1. The close button must
    // then be usable at once, with no animation to wait for.
    Finish(41);
    EXPECT_EQ(popup->StageIndex(), -1);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(Close().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Close().transform.scale.x, 1);
    EXPECT_FALSE(Shown(popup->rewardAge));
    EXPECT_EQ(events->Count(EventList::GamePlay::ADD_MONEY), 0);

    // Both taps come before any time passes, while the popup is still leaving, yet only one
    // INIT_LEVEL may be raised.
    popup->buttonClose->Click();
    popup->buttonClose->Click();
    EXPECT_EQ(events->Count(EventList::GamePlay::INIT_LEVEL), 1) << "the lost level restarts";
    Seconds(0.6);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(ProgressAge, TheClosingTapAfterAWinStartsTheNextLevel) {
    // The controller's hook opens this popup in place of its usual end screen, so the win runs
    // through the real game-over path.
    controller->hooks.endLevel.showEndScreen = [this](game::play::EndScreen, bool) { popup->Show(); };
    Player().level = 4;
    controller->ShowGameOver(true);
    Seconds(2.6);
    popup->buttonClose->Click();
    EXPECT_EQ(Player().level, 5);
    EXPECT_EQ(events->Count(EventList::GamePlay::INIT_LEVEL), 1);
}

// The evolution reward: an item the player does not own yet (not put to
// use), or ten times the level's coins when every one is owned.
TEST_F(ProgressAge, TheRewardUnlocksAnUnownedItemOrPaysTenTimesTheLevelsCoins) {
    auto resources = std::make_shared<view::GameResources>();
    // Three tube entries and three themes form the whole stock that ownership is measured against.
    resources->listTubeShop.resize(3);
    for (auto type : {game::core::ThemeType::Day, game::core::ThemeType::Candy, game::core::ThemeType::Space}) {
        view::ThemeParam theme;
        theme.themeType = type;
        resources->themeData.listTheme.push_back(theme);
    }
    game::core::Pool::Set(resources);
    using game::core::ThemeType;
    struct Case {
        const char* name;
        ShopItemType type;
        std::vector<int> ownedTubes;
        std::vector<ThemeType> ownedThemes;
        std::vector<int> tubesAfter;
        std::vector<ThemeType> themesAfter;
        std::vector<std::int64_t> coins;
        int reveals;
    };
    const std::vector<int> all{0, 1, 2};
    const std::vector<ThemeType> allThemes{ThemeType::Day, ThemeType::Candy, ThemeType::Space};
    // For tubes, owning 0 and 2 leaves only 1 to win. For themes, owning Day leaves Candy and
    // Space, and offset 1 picks Space. A gold pack pays coins without a reveal, and a ball gives
    // neither.
    const Case cases[] = {
        {"tube", ShopItemType::Tube, {0, 2}, {}, {0, 2, 1}, {}, {}, 1},
        {"every tube owned", ShopItemType::Tube, all, {}, all, {}, {230}, 0},
        {"theme", ShopItemType::Theme, {}, {ThemeType::Day}, {}, {ThemeType::Day, ThemeType::Space}, {}, 1},
        {"every theme owned", ShopItemType::Theme, {}, allThemes, {}, allThemes, {230}, 0},
        {"gold pack", ShopItemType::GoldPack, {}, {}, {}, {}, {230}, 0},
        {"ball", ShopItemType::Ball, {}, {}, {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<ShopItemType, int>> reveals;
        // The hook is set again in each round because it captures that round's own list by
        // reference.
        popup->showItemReveal = [&reveals](ShopItemType type, int id) { reveals.emplace_back(type, id); };
        Player().unlockedTube = c.ownedTubes;
        Player().unlockedTheme = c.ownedThemes;
        Player().currentTubeType = 0;
        // Reward and coins are set directly, so kinds that no configured stage offers can be tried
        // too; 23 coins times ten give the 230 expected above.
        popup->typeReward = c.type;
        popup->coinPerLevel = 23;
        draws.offsets = {1};
        events->Clear();
        popup->GiftReward();
        EXPECT_EQ(*Player().unlockedTube, c.tubesAfter);
        EXPECT_EQ(*Player().unlockedTheme, c.themesAfter);
        EXPECT_EQ(Player().currentTubeType, 0) << "won, not put to use";
        EXPECT_EQ(events->Coins(EventList::GamePlay::ADD_MONEY), c.coins);
        EXPECT_EQ(static_cast<int>(reveals.size()), c.reveals);
    }
}

}  // namespace
}  // namespace meta::testing
