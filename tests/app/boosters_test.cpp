// Boosters and skills as a player meets them in the shipped scene: the
// booster popup before a level with its purchase popup, the skills in play,
// and the time-mode clock with its freeze and its loss.
#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"
#include "view/tube/tube.h"

namespace {

using fizzwell::testing::Launch;
using game::core::ModeGame;
using game::core::Pool;
using game::core::StateGame;

// Both helpers look the object up again on each call, so a test keeps no reference of its own from
// one launch to the next.
game::core::GameConfig& Config() { return Pool::Get<game::core::GameConfig>(); }
game::core::Tarn::Game& Switches() { return Pool::Get<game::core::Tarn::Game>(); }

// A launch in `mode` on shown level 3 (where boosters and skills unlock)
// with coins to spend.
struct Level3 {
    // The directory stands before the launch because members are built in this order and destroyed
    // in reverse: the launch needs the path when it is built, and the directory has to outlive it.
    engine::testing::TempDir dir;
    Launch game;
    explicit Level3(ModeGame mode, std::int64_t coins = 500)
        : game(dir.Path(), [mode](game::core::Tarn::Game& g) { g.modeGame = mode; }) {
        // The record counts levels from zero, so 2 here is the level shown as 3. It is written
        // once the launch exists and before a test opens a popup or starts the level.
        game.Record().level = 2;
        game.Record().money = coins;
    }
    // Buys one pack of the tile's booster through its purchase popup.
    void BuyThrough(const std::string& tile) {
        // A failed ASSERT in this helper returns from the helper alone; the calling test carries
        // on with its next line.
        ASSERT_TRUE(game.TapNode(tile));  // an empty stock opens the purchase popup
        game.Step(40);
        ASSERT_TRUE(game.PopupShows("PopupBuyItem"));
        ASSERT_TRUE(game.Press("BtnBuy"));
        game.Step(40);
    }
    // The same tap as in BuyThrough, but with stock in hand it selects the booster for the coming
    // level instead of opening the purchase.
    void Choose(const std::string& tile) { ASSERT_TRUE(game.TapNode(tile)); }
};

// The pointer to member lets one test body read whichever stock counter belongs to the booster
// under test, as in game.Record().*p.stock.
struct PreLevel {
    const char* name;
    ModeGame mode;
    const char* tile;
    int game::core::PlayerSecret::*stock;
};

class PreLevelBooster : public ::testing::TestWithParam<PreLevel> {};

// Bought and chosen before a level, each changes the level it starts.
TEST_P(PreLevelBooster, BoughtAndChosenChangesTheLevelThatStarts) {
    const PreLevel p = GetParam();
    Level3 run(p.mode);
    Launch& game = run.game;
    ASSERT_TRUE(game.Press("BtnStart"));
    game.Step(40);
    ASSERT_TRUE(game.PopupShows("PopupBooster"));
    run.BuyThrough(p.tile);
    // The stock starts at 0, so one purchase leaves exactly 2. The price is not pinned: further
    // down, the coins only have to be fewer than the 500 the run began with.
    EXPECT_EQ(game.Record().*p.stock, 2) << "a pack is two";
    const engine::Node* badge = game.Node(p.tile)->FindDeep("Txtnumberbooster", false);
    ASSERT_NE(badge, nullptr) << "the tile shows its stock";
    EXPECT_EQ(badge->GetComponent<engine::Text>()->text, "x2");
    EXPECT_LT(game.Record().money, 500);
    ASSERT_TRUE(game.PopupShows("PopupBooster")) << "closing the purchase comes back to the boosters";
    EXPECT_FALSE(game.PopupShows("PopupBuyItem"));
    run.Choose(p.tile);
    ASSERT_TRUE(game.Press("BtnPlay"));
    game.Step(40);
    ASSERT_EQ(game.Controller().stateGame, StateGame::Playing);
    // Starting the level uses up one of the two bought, so 1 is left.
    EXPECT_EQ(game.Record().*p.stock, 1);
    const int shown = 3;
    // The config is asked with the shown number, 3, while the record holds 2 for the same level.
    // The booster has to add 5 moves, 30 seconds or one tube to what the config or the level data
    // gives without it.
    switch (p.mode) {
        case ModeGame::Move: EXPECT_EQ(Switches().levelMove, Config().GetLevelMoveByLevel(shown) + 5); break;
        case ModeGame::Time:
            EXPECT_FLOAT_EQ(Switches().timeTotal, static_cast<float>(Config().GetTimeMoveByLevel(shown)) + 30);
            break;
        case ModeGame::Normal:
            EXPECT_EQ(static_cast<int>(game.Controller().ListTubeActive().size()),
                      game.Controller().LevelData().numberTube + 1)
                << "an extra empty tube";
            break;
    }
}

// Booster02 appears twice because that tile follows the mode: it sells moves in move mode and time
// in time mode, each with its own stock. The name becomes the suffix of the test's name, so it may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Boosters, PreLevelBooster,
    ::testing::Values(PreLevel{"extraTube", ModeGame::Normal, "Booster01", &game::core::PlayerSecret::bossterAddTube},
                      PreLevel{"extraMoves", ModeGame::Move, "Booster02", &game::core::PlayerSecret::bossterMove},
                      PreLevel{"extraTime", ModeGame::Time, "Booster02", &game::core::PlayerSecret::bossterTime}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PreLevelBoosters, AreLockedBeforeTheirLevelAndTheSecondFollowsTheMode) {
    // Neither a level nor a mode is set here, so the popup shows what a fresh record gets.
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    ASSERT_TRUE(game.Press("BtnStart"));
    game.Step(40);
    EXPECT_EQ(game.Text<engine::Text>("TxtnumberLevelUnlock").text, "Level 3");
    EXPECT_EQ(game.Node("Booster02"), nullptr) << "normal play has no time or moves to add";
    ASSERT_TRUE(game.TapNode("Booster01"));
    game.Step(20);
    EXPECT_FALSE(game.PopupShows("PopupBuyItem")) << "a locked booster ignores presses";
    ASSERT_TRUE(game.Press("BtnPlay"));
    game.Step(20);
    EXPECT_EQ(game.Controller().stateGame, StateGame::Playing);
    EXPECT_EQ(game.Record().curentLives, 4) << "the play button starts with the lives rule";
}

TEST(PreLevelBoosters, ShortOfCoinsThePurchaseTakesNothing) {
    Level3 run(ModeGame::Move, 10);
    Launch& game = run.game;
    ASSERT_TRUE(game.Press("BtnStart"));
    game.Step(40);
    // The helper still passes with 10 coins, because it checks that the purchase popup opens and
    // its button can be pressed, not that anything was bought. The unchanged stock and coins below
    // show the refusal.
    run.BuyThrough("Booster02");
    EXPECT_EQ(game.Record().bossterMove, 0);
    EXPECT_EQ(game.Record().money, 10);
    EXPECT_TRUE(game.PopupShows("PopupShopCompact")) << "the compact shop opens";
}

TEST(Skills, AreHiddenOnTheFirstTwoLevelsAndFollowTheMode) {
    for (const auto& [mode, second] :
         {std::pair{ModeGame::Move, "skill_undo_play"}, std::pair{ModeGame::Time, "skill_freeze"}}) {
        engine::testing::TempDir dir;
        Launch game(dir.Path(), [mode](game::core::Tarn::Game& g) { g.modeGame = mode; });
        // 1 is shown level 2, the last one without skills. Raising it to 2 and restarting crosses
        // the border within the same launch, so the skills have to appear without a new start of
        // the game.
        game.Record().level = 1;
        game.Screen().StartGame();
        game.Step(10);
        EXPECT_EQ(game.Node("Skill01"), nullptr);
        game.Record().level = 2;  // as after a win
        game.Controller().OnRestartClick();
        game.Step(10);
        ASSERT_NE(game.Node("Skill01"), nullptr) << "shown from the third level";
        ASSERT_NE(game.Node("Skill02"), nullptr);
        // Only a part of the sprite's name is compared, so the check does not depend on what
        // stands around it.
        const std::string sprite = game.Node("Skill02")->GetComponent<engine::Image>()->sprite;
        EXPECT_NE(sprite.find(second), std::string::npos) << sprite;
    }
}

TEST(Skills, TheShuffleRemixesTheTubeThePlayerPicks) {
    Level3 run(ModeGame::Move);
    Launch& game = run.game;
    game.Screen().StartGame();
    game.Step(10);
    run.BuyThrough("Skill01");
    // A skill pack holds three, unlike the two of a booster bought before a level.
    EXPECT_EQ(game.Record().skillShuffle, 3);
    ASSERT_EQ(game.Controller().stateGame, StateGame::Playing) << "closing the purchase resumes the level";
    // The snapshot has to be taken before the skill is used, as it is the only record of the old
    // layer order.
    const auto before = game.Tubes();
    ASSERT_TRUE(game.TapNode("Skill01"));
    game.Step(5);
    EXPECT_NE(game.Node("TutShuffle"), nullptr) << "the first shuffles show the hint";
    // The first tube with more than one colour is a candidate.
    int pick = -1;
    // A tube qualifies when some layer differs from its first: [2, 1, 1] does, [1, 1, 1] does not.
    // An empty tube never reaches front(), since its inner loop has no turn. The outer loop ends
    // once pick is set, and -1 means no tube can show a change of order.
    for (int i = 0; i < static_cast<int>(before.size()) && pick < 0; ++i)
        for (int colour : before[static_cast<std::size_t>(i)])
            if (colour != before[static_cast<std::size_t>(i)].front()) pick = i;
    ASSERT_GE(pick, 0);
    // The index found in the snapshot is used on the active tube list, so both have to keep the
    // same order.
    ASSERT_TRUE(game.TapNode(game.Controller().ListTubeActive()[static_cast<std::size_t>(pick)]->GetNode()));
    game.StepSeconds(3);
    const auto after = game.Tubes();
    EXPECT_NE(after[static_cast<std::size_t>(pick)], before[static_cast<std::size_t>(pick)]);
    // Sorting drops the order and keeps the counts: [1, 2, 2] and [2, 1, 2] both become [1, 2, 2].
    // Together with the inequality above, this proves that layers moved and none was added, lost
    // or recoloured.
    auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(after[static_cast<std::size_t>(pick)]), sorted(before[static_cast<std::size_t>(pick)]))
        << "the same layers, re-mixed";
    EXPECT_EQ(game.Record().skillShuffle, 2);
    EXPECT_EQ(game.Node("TutShuffle"), nullptr);
}

TEST(LevelClock, AFreezeHoldsTheClockForItsSecondsThenItCountsOn) {
    Level3 run(ModeGame::Time);
    Launch& game = run.game;
    // With one in stock the tap uses the skill at once; with none it would open the purchase
    // popup.
    game.Record().skillFreeze = 1;
    game.Screen().StartGame();
    // The extra 0.05 s keeps the readings away from the moment a whole second has passed. The
    // freeze starts at 2.05 s, ten one-second steps must leave the text alone, and the eleventh
    // must change it.
    game.StepSeconds(2.05);
    const std::string held = game.Text<engine::Text>("TxtTime").text;
    ASSERT_TRUE(game.TapNode("Skill02"));
    EXPECT_EQ(game.Record().skillFreeze, 0);
    for (int second = 0; second < 10; ++second) {
        game.StepSeconds(1);
        EXPECT_EQ(game.Text<engine::Text>("TxtTime").text, held) << "after " << second + 1 << " s";
    }
    game.StepSeconds(1);
    EXPECT_NE(game.Text<engine::Text>("TxtTime").text, held);
}

// The play screen's settings, and the shop reached from them, cover the
// field: the clock holds while either shows and counts on once both are gone.
TEST(LevelClock, HoldsWhileTheSettingsOrTheirShopCoverTheField) {
    Level3 run(ModeGame::Time);
    Launch& game = run.game;
    game.Screen().StartGame();
    game.StepSeconds(2);
    // The clock is read as a number from the state dump, so even a fraction of a second lost
    // behind a popup would break the exact comparisons below.
    const auto clock = [&game] { return game.State()["clockSeconds"].get<float>(); };
    const float before = clock();
    ASSERT_TRUE(game.TapNode("SettingBtn"));
    game.StepSeconds(5);
    ASSERT_TRUE(game.PopupShows("PopupSetting"));
    EXPECT_EQ(clock(), before);
    ASSERT_TRUE(game.TapNode("ButtonShop"));
    game.StepSeconds(5);
    ASSERT_TRUE(game.PopupShows("PopupShopTab"));
    EXPECT_FALSE(game.PopupShows("PopupSetting"));
    EXPECT_EQ(clock(), before);
    ASSERT_TRUE(game.Press("ButtonClose"));
    game.StepSeconds(1);
    // Closing the shop leads straight back to the field, not to the settings it was opened from.
    EXPECT_TRUE(game.ActivePopups().empty());
    EXPECT_EQ(game.Controller().stateGame, StateGame::Playing);
    game.StepSeconds(3);
    EXPECT_LT(clock(), before);
}

// With the live bar the level's preview stands over the level as it starts:
// the clock waits for the preview's start button.
TEST(LevelClock, WaitsForTheLevelPreviewsStart) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& g) {
        g.modeGame = ModeGame::Time;
        g.isHaveLive = true;
    });
    // The record's 4 is the level shown as 5.
    game.Record().level = 4;
    game.Screen().StartGame();
    game.Step(5);
    ASSERT_TRUE(game.PopupShows("PopupLevelPreview"));
    const auto clock = [&game] { return game.State()["clockSeconds"].get<float>(); };
    const float total = clock();
    game.StepSeconds(5);
    EXPECT_EQ(clock(), total) << "nothing counts behind the preview";
    ASSERT_TRUE(game.TapNode("BtnStart"));
    game.StepSeconds(3);
    EXPECT_FALSE(game.PopupShows("PopupLevelPreview"));
    EXPECT_LT(clock(), total);
    // Three seconds pass after the press, so the clock may lose at most 3. It may lose less,
    // because the preview can take part of that time to go away.
    EXPECT_GE(clock(), total - 3);
}

TEST(LevelClock, ATimeModeLevelIsLostAtZeroAndOffersTheContinue) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& g) { g.modeGame = ModeGame::Time; });
    game.Screen().StartGame();
    game.Step(5);
    const float total = Switches().timeTotal;
    ASSERT_GT(total, 0);
    // Stops 9 seconds short of the end: with a total of 60 it steps 51 and the level must still be
    // running. The next 12 seconds go 3 past zero, which leaves room for the loss to show its
    // popup.
    game.StepSeconds(total - 9);
    EXPECT_EQ(game.Controller().stateGame, StateGame::Playing);
    game.StepSeconds(12);
    EXPECT_FALSE(game.Controller().LevelWon());
    EXPECT_TRUE(game.PopupShows("PopupFirstEndGame"));
    EXPECT_LE(game.State()["clockSeconds"].get<float>(), 0) << "the state dump shows the clock";
}

// A retry from the plain end screen opens the booster popup with its close
// button; closing it comes back to the end screen, whose retry works again.
TEST(PreLevelBoosters, ClosingThePopupAfterARetryLeavesTheEndScreenWorking) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& g) { g.isHaveLevelGift = false; });
    game.Screen().StartGame();
    game.Step(10);
    // Ends the level as a loss directly, so the test needs no losing play.
    game.Controller().ShowGameOver(false);
    game.Step(60);
    // The second round is the real check: it presses the retry on an end screen that has already
    // been covered and uncovered once.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(game.Press("ReplayBtn")) << "round " << round;
        game.Step(40);
        ASSERT_TRUE(game.PopupShows("PopupBooster")) << "round " << round;
        ASSERT_TRUE(game.Press("ButtonClose"));
        game.Step(40);
        EXPECT_FALSE(game.PopupShows("PopupBooster"));
        EXPECT_TRUE(game.PopupShows("GameOverGroup"));
    }
}

}  // namespace
