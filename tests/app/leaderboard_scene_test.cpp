// The leaderboard in the shipped scene, against the game's own server on
// loopback: a player's win past level 1000 reaches the page of another
// player's game.
#include <gtest/gtest.h>

#include "engine/input/text_field.h"
#include "engine/net/http_client.h"
#include "services/config/services_config.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"
#include "tests/services/online/loopback_server.h"

namespace {

using fizzwell::testing::Launch;
using fizzwell::testing::Solve;

// Seeds an in-process server with ten players at levels 1190 down to 1100, then starts real games
// against it and reads the leaderboard page from their state. Each test sets its player's record,
// waits for outstanding requests, opens the ranking tab and checks the rows. The server is the
// only link between two games, as each has its own directory and HTTP client.
class LeaderboardScene : public ::testing::Test {
protected:
    LeaderboardScene() {
        for (int i = 1; i <= 10; ++i)
            server.Store().UpsertPlayer(
                {"other" + std::to_string(i), "Other " + std::to_string(i), "", "NO", 1200 - 10 * i}, 1600000000);
    }
    Launch::ServicesSettings ToServer() {
        // The URL is captured by value when ToServer is called, so the returned setting does not
        // refer back to the fixture.
        return [url = server.Url()](services::ServicesConfig& config) {
            Launch::NoAds(config);
            config.hosts.gameApiHost = url;
            config.hosts.leaderboardHost = url;
        };
    }
    // A failed ASSERT here returns from this helper only; the calling test carries on with its
    // next line.
    static void OpenRanking(Launch& game) {
        ASSERT_TRUE(game.TapNode("TabLeaderboard"));
        game.UntilAnswered();
        game.Step(30);
    }

    // Declared first, so destroyed last, after the clients that talk to it.
    fizzwell::testing::LoopbackGameServer server;
    engine::testing::TempDir dirA, dirB;
    engine::HttpClient httpA, httpB;
};

TEST_F(LeaderboardScene, AWinPastLevelOneThousandReachesAnotherPlayersPage) {
    {
        // The inner scope ends this game before the second one launches, so Ada can reach that one
        // only through the server.
        Launch a(dirA.Path(), {}, nullptr, ToServer(), &httpA);
        a.Record().level = 1200;  // displayed 1201
        a.Record().playerLbName = "Ada";
        a.Screen().StartGame();
        a.Step(5);
        const bool oneLayerPerPour = game::core::Pool::Get<game::core::Tarn::Game>().isWaterBall;
        fizzwell::testing::PlayByTaps(a, Solve(a), oneLayerPerPour);
        ASSERT_TRUE(a.Controller().LevelWon());
        // The store is read next, so the requests must be answered first.
        a.UntilAnswered();
    }
    // Twenty exceeds the eleven players expected, so Ada is found whatever her place.
    const auto stored = server.Store().TopPlayers(20);
    const auto ada = std::find_if(stored.begin(), stored.end(), [](const auto& row) { return row.name == "Ada"; });
    ASSERT_NE(ada, stored.end());
    EXPECT_GT(ada->level, 1000);

    Launch b(dirB.Path(), {}, nullptr, ToServer(), &httpB);
    b.Step(10);
    b.UntilAnswered();
    OpenRanking(b);
    // A player without a name is asked for one first.
    nlohmann::json board = b.State().at("leaderboard");
    ASSERT_TRUE(board.at("isNameEntryShown"));
    const auto popupNameListed = [&b] { return b.PopupShowsInState("PopupName"); };
    EXPECT_TRUE(popupNameListed()) << b.State().at("activePopups").dump();
    ASSERT_TRUE(b.TapNode("NameInputField"));
    b.Find<engine::TextField>()->OnText("Bea");
    ASSERT_TRUE(b.TapNode("ConfirmNameBtn"));
    b.Step(10);
    // The earlier board is a copy of the state, so it must be fetched again after the name is
    // confirmed.
    board = b.State().at("leaderboard");
    EXPECT_FALSE(board.at("isNameEntryShown"));
    EXPECT_FALSE(popupNameListed());
    ASSERT_TRUE(board.at("isShowingTable"));
    // Refers into board, which must not be reassigned while rows is in use.
    const auto& rows = board.at("rows");
    ASSERT_EQ(rows.size(), 11u);  // ten and the player below them
    // Above the ten others.
    EXPECT_EQ(rows[0].at("name"), "Ada") << rows.dump();
    EXPECT_EQ(rows[10].at("name"), "Bea");
    EXPECT_EQ(rows[10].at("rank"), "...");
    EXPECT_EQ(rows[10].at("isMainPlayer"), true);
    EXPECT_EQ(rows[0].at("rank"), "medal 1");
    EXPECT_EQ(rows[1].at("flag"), "art/flags/NO.svg");
    EXPECT_EQ(b.Record().playerLbName, "Bea");
}

TEST_F(LeaderboardScene, APlayerAboveTheTableTakesTheFirstRowAndCodesWithoutAFlagShowTheUsOne) {
    // Level 1195 beats the best seeded player's 1190, which puts this row second, inside the
    // table.
    server.Store().UpsertPlayer({"nowhere", "Nowhere", "", "XX", 1195}, 1600000000);
    Launch game(dirA.Path(), {}, nullptr, ToServer(), &httpA);
    // Record levels count from zero: 4999 is shown as "Level 5000".
    game.Record().level = 4999;
    game.Record().playerLbName = "Top";
    game.Record().playerLbCountry = "";
    game.Step(10);
    game.UntilAnswered();
    OpenRanking(game);
    const nlohmann::json board = game.State().at("leaderboard");
    const auto& rows = board.at("rows");
    ASSERT_EQ(rows.size(), 10u);  // the eleventh row hides
    EXPECT_EQ(rows[0].at("name"), "Top");
    EXPECT_EQ(rows[0].at("isMainPlayer"), true);
    EXPECT_EQ(rows[0].at("level"), "Level 5000");
    for (const auto& row : rows) {
        if (row.at("name") == "Nowhere") {
            EXPECT_EQ(row.at("flag"), "art/flags/US.svg");
        }
    }
}

TEST_F(LeaderboardScene, WithoutTheServerThePageWaitsAndTheGameGoesOn) {
    server.Stop();
    Launch game(dirA.Path(), {}, nullptr, ToServer(), &httpA);
    // With a name already set, the page has no need to ask for one.
    game.Record().playerLbName = "Solo";
    game.Step(10);
    game.UntilAnswered();
    OpenRanking(game);
    const nlohmann::json board = game.State().at("leaderboard");
    EXPECT_FALSE(board.at("isShowingTable"));
    EXPECT_TRUE(game.Node("TextWaiting"));
    // Leaving by the home tab shows that the page still takes taps while it waits.
    EXPECT_TRUE(game.TapNode("TabHome"));
}

}  // namespace
