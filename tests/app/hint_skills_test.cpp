// The hint row in its three switch modes, played through the shipped scene.
#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::Launch;
using game::core::HintSkillType;
using game::core::Pool;

// Presses the hint row's buttons in a running level and compares the purse, the charges and the
// popups with what each mode should do. HintMode turns on one switch while the game launches, then
// sets level and coins, and only then starts the level, so the row is met in its finished state.
// Expected prices and pack sizes are read from the game's own config, so retuning them does not
// break the tests.
int Gold(HintSkillType type) { return Pool::Get<game::core::GameConfig>().hintSkillConfig.GetGold(type); }
// A skill without an entry in the record counts as zero charges.
int Charges(Launch& game, HintSkillType type) {
    const auto* data = game.Record().GetHintSkillData(type);
    return data ? data->amount : 0;
}

// A level in play on shown level 5 with the given hint switch on.
struct HintMode {
    // Declared before `game`, so the folder exists before the launch and outlives the game that
    // uses it.
    engine::testing::TempDir dir;
    Launch game;
    explicit HintMode(bool game::core::Tarn::Game::*hintSwitch, std::int64_t coins)
        : game(dir.Path(), [hintSwitch](game::core::Tarn::Game& g) {
              g.isWaterBall = false;
              g.*hintSwitch = true;
          }) {
        // The record counts levels from zero: 4 here is shown level 5.
        game.Record().level = 4;
        game.Record().money = coins;
        game.Screen().StartGame();
        game.Step(30);
    }
};

TEST(HintRowBuyImmediately, ShowsPricesAndAHintForCoinsTakesThem) {
    HintMode run(&game::core::Tarn::Game::isHaveHintBuyImmediately, 500);
    Launch& game = run.game;
    EXPECT_EQ(game.Node("HintBtn"), nullptr) << "the row has its own hint button";
    ASSERT_NE(game.Node("HintBuyImmediately"), nullptr);
    EXPECT_EQ(game.Node("HintOpenPopup"), nullptr);
    const engine::Node* undo = game.Node("HintButtonUndo");
    ASSERT_NE(undo, nullptr);
    // The price only has to occur somewhere in the label, so text around it does no harm.
    EXPECT_NE(undo->Find("TxtGold")->GetComponent<engine::Text>()->text.find(std::to_string(Gold(HintSkillType::Undo))),
              std::string::npos);
    ASSERT_TRUE(game.Press("HintButtonHint"));
    game.Step(2);
    EXPECT_EQ(game.Record().money, 500 - Gold(HintSkillType::Hint));
}

TEST(HintRowBuyImmediately, WithoutCoinsOpensTheShopAndTakesNothing) {
    HintMode run(&game::core::Tarn::Game::isHaveHintBuyImmediately, 0);
    Launch& game = run.game;
    ASSERT_TRUE(game.Press("HintButtonHint"));
    game.Step(40);
    EXPECT_EQ(game.Record().money, 0);
    EXPECT_TRUE(game.PopupShows("PopupShopCompact"));
}

// No hint found: the coins the hint cost come back (a charge would be of no
// use in this mode), and the extra tube is offered.
TEST(HintRowBuyImmediately, AHintThatFindsNoWayGivesTheCoinsBack) {
    // Built by hand rather than with HintMode, whose constructor starts the level before a saved
    // position could be put in the record.
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& g) {
        g.isWaterBall = false;
        g.isHaveHintBuyImmediately = true;
    });
    // A saved position of this level with no pour left.
    game.Record().level = 4;
    // Holds the shown number, one more than `level`, so the saved position belongs to the level
    // about to start.
    game.Record().lastLevelHint = 5;
    // Two tubes of four alternating colours and no empty one, so there is nowhere to pour.
    game.Record().lastLevelHintData = puzzle::LevelData{2, {{{0, 1, 0, 1}}, {{1, 0, 1, 0}}}};
    game.Record().money = 500;
    game.Screen().StartGame();
    game.Step(30);
    ASSERT_TRUE(game.Press("HintButtonHint"));
    game.StepSeconds(5);
    EXPECT_EQ(game.Record().money, 500);
    // Together with the full purse this tells a refund in coins from one paid as a charge.
    EXPECT_EQ(Charges(game, HintSkillType::Hint), 0);
    EXPECT_TRUE(game.PopupShows("PopupHintSkill")) << "the extra tube is offered";
}

// The parameter is the switch itself, as a pointer to member, which HintMode sets on the launched
// game.
class HintRowWithPopup : public ::testing::TestWithParam<bool game::core::Tarn::Game::*> {};

TEST_P(HintRowWithPopup, SellsAPackOfChargesThroughThePopup) {
    HintMode run(GetParam(), 500);
    Launch& game = run.game;
    ASSERT_NE(game.Node("HintOpenPopup"), nullptr);
    ASSERT_TRUE(game.Press("HintButtonHint"));
    game.Step(40);
    ASSERT_TRUE(game.PopupShows("PopupHintSkill"));
    ASSERT_TRUE(game.Press("BtnBuy"));
    game.Step(40);
    const auto* info = Pool::Get<game::core::GameConfig>().hintSkillConfig.GetSkillInfo(HintSkillType::Hint);
    // The record began without charges, so the count equals one pack: a pack of 3 for 200 coins,
    // say, would leave 3 charges and 300 coins. Buying must not spend one at once.
    EXPECT_EQ(Charges(game, HintSkillType::Hint), info->amountInPack);
    EXPECT_EQ(game.Record().money, 500 - info->PackGold());
    EXPECT_FALSE(game.PopupShows("PopupHintSkill"));
    EXPECT_EQ(game.Text<engine::Text>("TxtAmount").text, std::to_string(info->amountInPack))
        << "the row shows the charges";
}

TEST_P(HintRowWithPopup, AnUndoWithNothingToUndoTakesNoCharge) {
    HintMode run(GetParam(), 0);
    Launch& game = run.game;
    game.Record().AddHintSkill(HintSkillType::Undo, 2);
    ASSERT_TRUE(game.Press("HintButtonUndo"));
    game.Step(40);
    // The same test serves both modes: where the press opens the popup, the undo still has to be
    // confirmed there.
    if (game.PopupShows("PopupHintSkill")) {
        ASSERT_TRUE(game.Press("BtnUse"));
    }
    game.Step(10);
    // No pour was made, so both charges must survive the attempt.
    EXPECT_EQ(Charges(game, HintSkillType::Undo), 2);
}

// Each TEST_P above runs once per switch, four tests in all.
INSTANTIATE_TEST_SUITE_P(Modes, HintRowWithPopup,
                         ::testing::Values(&game::core::Tarn::Game::isHaveHintWithPopupUse,
                                           &game::core::Tarn::Game::isHaveHintUseImmediately));

}  // namespace
