/*
 * Pins the text of the event names to the identifiers that declare them. One table pairs the
 * listed constants with strings the preprocessor builds from the same tokens, and one loop
 * compares each pair and gathers the values in a set to catch two constants that share a text.
 * Only constants with a row are checked, so a new event needs its own.
 */
#include "game/core/events/event_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using game::core::EventList;

struct Name {
    std::string value;
    std::string expected;
};

// The expected value is built from the constant's own identifier, so a
// constant whose value drifted from its name is caught.
#define GROUPED(group, name) \
    Name { EventList::group::name, #group "." #name }

TEST(EventListTest, EveryNameIsItsGroupAPointAndItsOwnName) {
    // NONE sits outside the groups, so its row is written by hand. GROUPED(Sound, POUR_WATER)
    // yields that constant's value and the expected text "Sound.POUR_WATER".
    const std::vector<Name> names = {
        Name{EventList::NONE, "NONE"},
        GROUPED(GamePlay, ADD_MONEY),
        GROUPED(GamePlay, CHECK_USE_MONEY),
        GROUPED(GamePlay, GAME_OVER),
        GROUPED(GamePlay, INIT_LEVEL),
        GROUPED(GamePlay, ON_CHANGE_INFINITE_LIVE),
        GROUPED(GamePlay, ON_HIDE_PERVIEW_LEVEL),
        GROUPED(GamePlay, ON_HIDE_TOP_BAR),
        GROUPED(GamePlay, ON_SHOW_PREVIEW_LEVEL),
        GROUPED(GamePlay, ON_SHOW_TOP_BAR),
        GROUPED(GamePlay, PAUSE_GAME),
        GROUPED(GamePlay, RESET_CONFIG),
        GROUPED(GamePlay, RESET_WATER),
        GROUPED(GamePlay, RESUME_GAME),
        GROUPED(GamePlay, UPDATE_MONEY),
        GROUPED(GamePlay, UPDATE_MONEY_TEXT),
        GROUPED(Sound, COMPLETE_TUBE),
        GROUPED(Sound, POUR_WATER),
        GROUPED(Service, COUNT_ONE_SEC),
        GROUPED(Service, INIT_AD_DONE),
        GROUPED(Service, LOAD_SCENE),
        GROUPED(Service, REMOTE_CONFIG_LOADED),
        GROUPED(Service, SHOW_INTER_DONE),
        GROUPED(Service, SHOW_REWARD),
        GROUPED(Service, UPDATE_TIME_SERVER),
        GROUPED(Service, SOCIAL_SDK_LOADED),
        GROUPED(Service, ANALYTICS_SDK_LOADED),
        GROUPED(Leaderboard, LOAD_DATA_FROM_SERVER),
        GROUPED(Leaderboard, PUSH_PLAYER_DATA),
        GROUPED(Leaderboard, SHOW_LEADERBOARD),
    };
    std::set<std::string> seen;
    for (const Name& n : names) {
        EXPECT_EQ(n.value, n.expected);
        // insert reports false in second when the value is already present, so the later of two
        // equal names fails.
        EXPECT_TRUE(seen.insert(n.value).second) << "duplicate " << n.value;
    }
}

#undef GROUPED

}  // namespace
