/*
 * Checks what happens to coins during play and to lives when a level ends. Money events are raised
 * on the running controller and judged by three traces: the stored purse, the calls the fixture's
 * screen recorded and the events counted afterwards. The free lives cases instead play a short
 * level to a win or a loss and read the end time stored for the player, with the wall clock frozen
 * so the duration compares exactly.
 */
#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "tests/game/play/play_fixture.h"

namespace game::play::testing {
namespace {

using core::EventParam;

class EndOfLevel : public PlayFixture {
protected:
    void StartPlaying(int levelIndex = 5) {
        SetMode(TapMode::Multi);
        Start();
        // Pouring tube 0 onto tube 1 completes the last colour and wins in one move, while pouring
        // the full tube 2 into the empty tube 3 spends a move without getting closer.
        Play(Level({{1}, {1, 1, 1}, {2, 2, 2, 2}, {}}), levelIndex);
    }
    void Pour(int from, int to, int layers) {
        Tap(from);
        Seconds(kLift + 0.05);
        Tap(to);
        Seconds(kFlight + kPerLayer * layers + kBack + 0.05);
    }
};

TEST_F(EndOfLevel, AddedCoinsFlyToTheBarWhilePlayingAndAreStored) {
    struct Case {
        const char* name;
        bool effect;
        bool flies;
    };
    StartPlaying();
    for (const Case c : {Case{"effect", true, true}, Case{"no effect", false, false}}) {
        SCOPED_TRACE(c.name);
        // Drops what the earlier pass and the level start recorded, so the counts below belong to
        // one coin event.
        screen = {};
        events->names.clear();
        Switches().isHaveAddMoneyEffect = c.effect;
        Player().money = 100;
        Raise(EventList::GamePlay::ADD_MONEY, EventParam(nullptr, std::int64_t{50}));
        EXPECT_EQ(Player().money, 150);
        EXPECT_EQ(events->Count(EventList::GamePlay::UPDATE_MONEY), 1);
        using Flight = std::pair<std::int64_t, std::int64_t>;
        // The purse goes from 100 to 150 either way. With the effect the bar gets the flight {100,
        // 150} and no direct text; without it the text is set to 150 at once and its event is
        // raised.
        const std::vector<Flight> flights = c.flies ? std::vector<Flight>{{100, 150}} : std::vector<Flight>{};
        EXPECT_EQ(screen.coinFlights, flights);
        EXPECT_EQ(screen.moneyTexts, c.flies ? std::vector<std::int64_t>{} : std::vector<std::int64_t>{150});
        EXPECT_EQ(events->Count(EventList::GamePlay::UPDATE_MONEY_TEXT), c.flies ? 0 : 1);
    }
}

// A price is taken only when the purse holds it; a purse that is short
// runs the failure action if there is one, and the screens never hear of it.
TEST_F(EndOfLevel, ACheckedPaymentChargesOnlyWhatThePurseHolds) {
    StartPlaying();
    struct Case {
        const char* name;
        std::int64_t price;
        bool withFailure;
        bool paid;
    };
    const Case cases[] = {
        {"enough", 30, true, true},
        {"exactly", 100, true, true},
        {"short", 101, true, false},
        {"short without a failure action", 500, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player().money = 100;
        screen.relayed.clear();
        events->names.clear();
        int succeeded = 0, failed = 0;
        std::function<void()> onFail;
        // Without a failure action onFail stays an empty std::function, which the event parameter
        // carries as absent.
        if (c.withFailure) onFail = [&] { ++failed; };
        // The price travels as a 64-bit integer, since arguments are read back by exact type; a
        // plain int would not be found as one.
        Raise(EventList::GamePlay::CHECK_USE_MONEY,
              EventParam(nullptr, c.price, std::function<void()>([&] { ++succeeded; }), onFail));
        EXPECT_EQ(succeeded, c.paid ? 1 : 0);
        EXPECT_EQ(failed, !c.paid && c.withFailure ? 1 : 0);
        // A price of 30 leaves 70 and a price of 100 leaves 0, since an exact match still pays. At
        // 101 the purse stays at 100.
        EXPECT_EQ(Player().money, c.paid ? 100 - c.price : 100);
        // Relaying is counted as exactly one call, so a paid event passed on twice fails as well.
        const bool relayed = std::count(screen.relayed.begin(), screen.relayed.end(),
                                        std::string(EventList::GamePlay::CHECK_USE_MONEY)) == 1;
        EXPECT_EQ(relayed, c.paid);
        EXPECT_EQ(events->Count(EventList::GamePlay::UPDATE_MONEY), c.paid ? 1 : 0);
        EXPECT_EQ(events->Count(EventList::GamePlay::UPDATE_MONEY_TEXT), c.paid ? 1 : 0);
    }
}

// The third level's end grants twenty minutes of free lives, whatever the
// outcome; other levels grant nothing.
struct FreeLivesCase {
    const char* name;
    // Counted from zero, so the third level is index 2.
    int levelIndex;
    bool win;
    bool granted;
};

// The fixture already derives from the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class FreeLivesAfterLevel : public EndOfLevel, public ::testing::WithParamInterface<FreeLivesCase> {};

TEST_P(FreeLivesAfterLevel, IsGrantedAtTheThirdLevelOnly) {
    const FreeLivesCase& c = GetParam();
    // Now must read the same when the grant is made and when the test measures it, or the
    // difference would fall short of 1200 seconds.
    f.clock.FreezeWall(std::chrono::system_clock::time_point{std::chrono::hours(24 * 20000)});
    core::DateTime::UseClock(&f.clock);
    controller->modeGame = core::ModeGame::Move;
    StartPlaying(c.levelIndex);
    const int livesBefore = Player().curentLives;
    // With one move allowed, the pour of four layers from tube 2 to tube 3 uses it up and the
    // level is lost.
    if (!c.win) Switches().levelMove = 1;
    if (c.win)
        Pour(0, 1, 1);
    else
        Pour(2, 3, 4);

    EXPECT_EQ(events->Count(EventList::GamePlay::GAME_OVER), 1);
    EXPECT_EQ(controller->LevelWon(), c.win);
    if (c.win) {
        EXPECT_EQ(controller->stateGame, core::StateGame::GameOver);
        EXPECT_EQ(screen.endScreens, (std::vector<std::pair<EndScreen, bool>>{{EndScreen::LevelGift, true}}));
        EXPECT_EQ(Player().curentLives, livesBefore + 1);
    } else {
        // A loss pauses the game and reports a first end instead of opening an end screen, yet
        // GAME_OVER has already been raised once, as for a win.
        EXPECT_EQ(controller->stateGame, core::StateGame::Pause);
        EXPECT_EQ(screen.firstEndGame, 1);
        EXPECT_TRUE(screen.endScreens.empty());
    }
    if (!c.granted) {
        EXPECT_FALSE(Player().endTimeFreeLives);
        return;
    }
    // Stops the test before the optional is dereferenced below.
    ASSERT_TRUE(Player().endTimeFreeLives);
    const auto end = core::DateTime::ParseIso8601(*Player().endTimeFreeLives);
    ASSERT_TRUE(end);
    EXPECT_DOUBLE_EQ(end->SecondsSince(core::DateTime::Now()), 1200);
}

// The generator turns each case's name into the test's suffix, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, FreeLivesAfterLevel,
                         ::testing::Values(FreeLivesCase{"ThirdWon", 2, true, true},
                                           FreeLivesCase{"ThirdLost", 2, false, true},
                                           FreeLivesCase{"FourthWon", 3, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game::play::testing
