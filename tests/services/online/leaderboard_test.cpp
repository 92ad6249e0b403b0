// The leaderboard against the game's own server on loopback.
#include "services/online/leaderboard_controller.h"

#include <gtest/gtest.h>

#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "services/online/leaderboard_table.h"
#include "tests/engine/scene_fixture.h"
#include "tests/game/support/engine_log_capture.h"
#include "tests/services/online/loopback_server.h"

namespace services {
namespace {

using game::core::PlayerSecret;
using game::core::Pool;

// Runs the controller in a scene against a loopback server. The player's record lives in the
// static Pool, so it is set up afresh before each test and cleared afterwards to keep tests apart.
class LeaderboardTest : public ::testing::Test {
protected:
    LeaderboardTest() {
        Pool::Clear();
        auto record = std::make_shared<PlayerSecret>();
        record->playerLbID = "me";
        record->playerLbName = "Me";
        record->playerLbCountry = "NO";
        Pool::Set(record);
    }
    ~LeaderboardTest() override { Pool::Clear(); }

    PlayerSecret& Record() { return Pool::Get<PlayerSecret>(); }

    // Each call adds another controller to the same scene, and all of them report into the same
    // refreshes, layout and shown. An empty host means the fixture's own server; the callback
    // returning DE plays the device country.
    LeaderboardController& Controller(std::string host = {}) {
        if (host.empty()) host = server.Url();
        auto& c = scene.scene.Root()
                      .AddChild("LeaderboardController")
                      .AddComponent<LeaderboardController>(&server.http, host, [] { return std::string("DE"); });
        // Each refresh is arranged at once, so layout holds the result of the latest one and stays
        // empty until a refresh comes or when the table is too short.
        c.hooks.setData = [this](const std::vector<PlayerLbData>& top, const PlayerLbData& me) {
            ++refreshes;
            layout = ArrangeLeaderboard(top, me);
        };
        c.hooks.show = [this](bool hasName) { shown.push_back(hasName); };
        return c;
    }
    // Players p1..pN at levels 2000, 1990, ... with their names and countries.
    void Seed(int count) {
        // Levels fall by ten per player: i = 1 gives 2000, i = 10 gives 1910 and i = 12 gives
        // 1890. The last argument, a time, grows with i.
        for (int i = 1; i <= count; ++i)
            server.Store().UpsertPlayer({"p" + std::to_string(i), "P" + std::to_string(i), "", i % 2 ? "FR" : "JP",
                                         2010 - 10 * i},
                                        1600000000 + i);
    }

    // Declared before the scene so that it is destroyed after it: the controllers in the scene
    // hold a pointer to this server's HTTP client.
    fizzwell::testing::LoopbackGameServer server;
    engine::testing::SceneFixture scene;
    int refreshes = 0;
    std::optional<LeaderboardLayout> layout;
    std::vector<bool> shown;
};

TEST_F(LeaderboardTest, APlayerAboveTheTableTakesTheFirstRowAndTheTenthDropsOut) {
    Seed(12);
    Record().level = 2499;  // displayed 2500, above everyone, not uploaded yet
    LeaderboardController& c = Controller();
    c.BehaviourStart();
    server.PollUntilDone();
    // The store holds twelve players, but only ten come back, and the local player is not among
    // them.
    ASSERT_EQ(c.TopPlayers().size(), 10u);  // the server's ten
    c.ShowLeaderboard();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->playerRank, 1);
    ASSERT_EQ(layout->top.size(), 10u);
    EXPECT_EQ(layout->top[0].id_facebook, "me");
    EXPECT_EQ(layout->top[0].level, 2500);
    EXPECT_EQ(layout->top[1].id_facebook, "p1");
    // The player's row pushes the others down by one: p1 moves to index 1 and p9, at 1920, to
    // index 9, which leaves no place for p10 at 1910.
    EXPECT_EQ(layout->top[9].id_facebook, "p9");  // p10 is out of sight
    EXPECT_EQ(shown, std::vector<bool>{true});
}

TEST_F(LeaderboardTest, APlayerBelowTheTopTenGetsTheEleventhRowWithoutARank) {
    Seed(12);
    // Displayed as 10, far below the 1910 of p10, so the ten server rows stay as they are and the
    // rank is -1.
    Record().level = 9;
    LeaderboardController& c = Controller();
    c.LoadDataFromServer();
    server.PollUntilDone();
    c.ShowLeaderboard();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->playerRank, -1);
    EXPECT_EQ(layout->top[0].id_facebook, "p1");
    EXPECT_EQ(layout->top[9].id_facebook, "p10");
    EXPECT_EQ(c.MainPlayer().level, 10);
    EXPECT_EQ(c.MainPlayer().country, "NO");
}

TEST_F(LeaderboardTest, OnlyLevelsPastOneThousandAreUploaded) {
    LeaderboardController& c = Controller();
    Record().level = 999;  // displayed 1000
    c.PushPlayerData();
    // Nothing is even queued at 1000, so the limit is applied before a request is made. The next
    // level, 1001, is the first to go out.
    EXPECT_EQ(c.PendingRequests(), 0u);
    Record().level = 1000;  // displayed 1001
    c.PushPlayerData();
    server.PollUntilDone();
    // Read straight from the server's store, which shows what arrived and not what the client
    // believes it sent.
    const auto top = server.Store().TopPlayers(10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].id, "me");
    EXPECT_EQ(top[0].name, "Me");
    EXPECT_EQ(top[0].level, 1001);
    EXPECT_EQ(top[0].country, "NO");
}

TEST_F(LeaderboardTest, ANewPlayerGetsAnIdAndTheDeviceCountryBeforeTheFirstUpload) {
    // An empty id and an unset country stand for a player who has never used the leaderboard. The
    // start fills in the country.
    Record().playerLbID.clear();
    Record().playerLbCountry.reset();
    Record().level = 1500;
    LeaderboardController& c = Controller();
    c.BehaviourStart();
    EXPECT_EQ(Record().playerLbCountry, "DE");
    c.PushPlayerData();
    server.PollUntilDone();
    // 32 hex digits and four hyphens make 36 characters. The id is checked only after the upload,
    // so the test does not fix which earlier step created it.
    ASSERT_EQ(Record().playerLbID.size(), 36u);
    const auto top = server.Store().TopPlayers(10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].id, Record().playerLbID);
    EXPECT_EQ(top[0].country, "DE");
}

TEST_F(LeaderboardTest, WithoutTheServerOrWithGarbageTheLastTableStays) {
    Seed(10);
    LeaderboardController& c = Controller();
    c.LoadDataFromServer();
    server.PollUntilDone();
    ASSERT_EQ(c.TopPlayers().size(), 10u);
    ASSERT_EQ(refreshes, 1);
    // A copy, because the controller's own list is compared with it after the failed loads.
    const auto before = c.TopPlayers();

    // The time endpoint where the table should be: text, not JSON.
    LeaderboardController& garbled = Controller(server.Url() + "/helper/get_time_utc?");
    fizzwell::testing::EngineLogCapture log;
    // The question mark at the end of the host turns a path appended to it into a query, so the
    // time endpoint still answers.
    garbled.LoadDataFromServer();
    server.PollUntilDone();
    EXPECT_TRUE(log.Contains("Get LB Top Player Error:"));
    EXPECT_TRUE(garbled.TopPlayers().empty());

    // The address stays the same after the stop, so the first controller now meets refused
    // connections.
    server.Stop();
    c.LoadDataFromServer();
    server.PollUntilDone();
    EXPECT_EQ(c.TopPlayers(), before);
    // Still the one refresh from the first load: the garbled answer and the refused connection
    // both left the hook uncalled, though both controllers share this counter.
    EXPECT_EQ(refreshes, 1);
    // High enough to pass the upload limit, so that a request is really tried and its failure
    // logged.
    Record().level = 1500;
    c.PushPlayerData();
    server.PollUntilDone();
    EXPECT_TRUE(log.Contains("Push Player Data LB:"));
}

TEST_F(LeaderboardTest, NameConfirmationKeepsANonEmptyNameAndShowsTheList) {
    Record().playerLbName.clear();
    LeaderboardController& c = Controller();
    c.ShowLeaderboard();
    EXPECT_EQ(shown, std::vector<bool>{false});  // the name entry first
    // Trimming leaves nothing of this name, so it is neither stored nor followed by another show
    // call.
    c.ConfirmName("   ");
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(Record().playerLbName.empty());
    // The outer spaces go and the rest is kept, including the non-ASCII letter. Only now does the
    // show hook get true.
    c.ConfirmName("  Zoë ");
    EXPECT_EQ(Record().playerLbName, "Zoë");
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST(LeaderboardLayoutTest, FewerThanTenEntriesAreNotShown) {
    // Nine rows and the player would make ten, but the table itself must already have ten,
    // whatever the player's level.
    std::vector<PlayerLbData> nine(9, PlayerLbData{"x", "X", "", "US", 1200});
    EXPECT_FALSE(ArrangeLeaderboard(nine, {"me", "Me", "", "NO", 5000}));
}

TEST(LeaderboardLayoutTest, APlayerAlreadyInTheTableKeepsItsPlaceAndShowsItsOwnRow) {
    std::vector<PlayerLbData> table;
    for (int i = 0; i < 10; ++i) table.push_back({"p" + std::to_string(i), "P", "", "US", 2000 - i});
    // This row has the server's level 1997, while the local player has 1996, the same as p4. The
    // player still keeps index 3, hence rank 4, and the row takes the local name. With no second
    // row added, p9 stays last.
    table[3].id_facebook = "me";
    const auto layout = ArrangeLeaderboard(table, {"me", "Me now", "", "NO", 1996});
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->playerRank, 4);
    EXPECT_EQ(layout->top[3].name, "Me now");
    EXPECT_EQ(layout->top[9].id_facebook, "p9");
}

TEST(LeaderboardLayoutTest, EqualLevelsKeepTheTablesOrder) {
    std::vector<PlayerLbData> table;
    for (int i = 0; i < 10; ++i) table.push_back({"p" + std::to_string(i), "P", "", "US", 1500});
    const auto layout = ArrangeLeaderboard(table, {"me", "Me", "", "NO", 1500});
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->playerRank, -1);  // joins after the ten with its level
    EXPECT_EQ(layout->top[9].id_facebook, "p9");
}

TEST(GuidTextTest, IsARandomVersionFourId) {
    const std::string a = NewGuidText();
    // Two calls must differ, which a fixed or repeated id would fail.
    const std::string b = NewGuidText();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    // Index 14 opens the third group of the 8-4-4-4-12 layout, where a UUID keeps its version
    // digit.
    EXPECT_EQ(a[14], '4');
}

}  // namespace
}  // namespace services
