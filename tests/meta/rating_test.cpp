/*
 * Checks when the rating prompt opens, what its two answers do and how its settings are read. The
 * fixture builds the popup with an opener that only records addresses, then raises INIT_LEVEL as
 * the game would when a level is set up. The popup decides from the player record, which remembers
 * the milestones already shown and whether an answer was given, so the order of levels within a
 * test matters. The last two tests cover the settings text and the settings that ship with the
 * game.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "game/core/events/base_behaviour.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "meta/end_level/popup_rating.h"
#include "meta/end_level/popup_rating_settings.h"
#include "meta/end_level/rating_builder.h"
#include "engine/app/url_opener.h"
#include "puzzle/io/config_error.h"
#include "tests/engine/scene_fixture.h"

namespace {

constexpr const char* kStorePage = "https://store.test/apps/details?id=org.test.game";

class RatingPrompt : public ::testing::Test, public engine::testing::SceneFixture {
protected:
    RatingPrompt() {
        // The registries are shared by the whole process, so they are emptied before the popup is
        // built; otherwise a record left by another test could suppress the prompt.
        game::core::Pool::Clear();
        game::core::Controllers::Clear();
        meta::RatingSettings settings{kStorePage};
        // Stands in for the system's opener: it keeps the address and reports success.
        popup = &meta::BuildPopupRating(scene.Root(), settings, [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~RatingPrompt() override {
        // Runs before the base class takes the scene down, so the next test finds no leftover
        // record or cached lookups.
        game::core::Pool::Clear();
        game::core::BaseBehaviour::ClearSharedCaches();
    }
    game::core::PlayerSecret& Player() { return game::core::Pool::Get<game::core::PlayerSecret>(); }

    // The level with this shown number is set up; answers whether the prompt opened.
    bool SetUpLevel(int shownLevel) {
        // A popup that was already up must not count as opened by this level.
        const bool before = popup->IsShown();
        Player().level = shownLevel - 1;
        popup->OnEventRaise(game::core::EventList::GamePlay::INIT_LEVEL, {});
        const bool didOpen = !before && popup->IsShown();
        if (popup->IsShown()) {
            // Closing without an answer leaves later milestones possible, and the 40 steps let the
            // popup finish hiding before the next call.
            popup->Hide();
            Step(40);
        }
        return didOpen;
    }

    meta::PopupRating* popup = nullptr;
    std::vector<std::string> opened;
};

TEST_F(RatingPrompt, OpensOnceAtEachMilestoneUpToNinety) {
    struct Step {
        int level;
        bool opens;
    };
    // The record carries over from step to step: the second 30 and 60 stay closed because those
    // milestones are already listed. 29 and 31 check the neighbours of a milestone, and 120 and
    // 150 show that multiples of thirty stop counting after ninety.
    const Step steps[] = {{1, false}, {29, false}, {30, true}, {31, false},  {30, false},
                          {60, true}, {60, false}, {90, true}, {120, false}, {150, false}};
    for (const Step s : steps) EXPECT_EQ(SetUpLevel(s.level), s.opens) << "level " << s.level;
    EXPECT_EQ(Player().levelShowRate, (std::vector<int>{30, 60, 90}));
    EXPECT_FALSE(Player().haveAlreadyRate);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatingPrompt, EitherAnswerEndsThePromptsForGood) {
    struct Case {
        const char* name;
        bool rate;
        std::vector<std::string> opened;
    };
    for (const Case& c : {Case{"love it", true, {kStorePage}}, Case{"no thanks", false, {}}}) {
        SCOPED_TRACE(c.name);
        // A fresh record is needed in each round, since the answer and milestone left by the first
        // would keep the prompt closed in the second.
        Player() = {};
        opened.clear();
        // Stored 29 is shown level 30, the first milestone.
        Player().level = 29;
        popup->OnEventRaise(game::core::EventList::GamePlay::INIT_LEVEL, {});
        ASSERT_TRUE(popup->IsShown());
        (c.rate ? popup->buttonRate : popup->buttonNoThank)->Click();
        Step(40);
        EXPECT_FALSE(popup->IsShown());
        EXPECT_TRUE(Player().haveAlreadyRate);
        EXPECT_EQ(opened, c.opened);
        // 60 and 90 have not been shown on this record, so only the given answer can be holding
        // them back.
        EXPECT_FALSE(SetUpLevel(60));
        EXPECT_FALSE(SetUpLevel(90));
    }
}

TEST_F(RatingPrompt, OnlyAnHttpsStorePageIsEverOpened) {
    // The address is replaced after the popup was built, so the https check has to happen at the
    // tap and not just when the settings are read.
    popup->storePageUrl = "http://store.test/apps/details?id=org.test.game";
    Player().level = 29;
    popup->OnEventRaise(game::core::EventList::GamePlay::INIT_LEVEL, {});
    ASSERT_TRUE(popup->IsShown());
    popup->buttonRate->Click();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Player().haveAlreadyRate) << "the answer still counts";
}

TEST(RatingSettingsFile, ReadsTheStorePageAndNamesFileAndFieldOnErrors) {
    EXPECT_EQ(meta::ParseRatingSettings(R"({"storePageUrl": "https://s.test/details?id=a"})", "rating_config.json")
                  .storePageUrl,
              "https://s.test/details?id=a");
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Each message is a fragment searched for inside the error text, so wording around it may
    // change while file and field must stay.
    const Case cases[] = {
        {"not text", R"({"storePageUrl": 5})", "rating_config.json: storePageUrl"},
        {"plain http", R"({"storePageUrl": "http://s.test"})", "rating_config.json: storePageUrl: must be an https"},
        {"not json", "{", "rating_config.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            meta::ParseRatingSettings(c.text, "rating_config.json");
            // Reached only if the parser returns normally; an exception of another type escapes
            // the handler and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const puzzle::io::ConfigError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(RatingSettingsFile, TheShippedSettingsLoad) {
    // The loader takes the config directory, not a file path, and a missing directory raises the
    // same error type as bad content.
    const meta::RatingSettings settings = meta::LoadRatingSettings(std::string(FIZZWELL_ASSETS_DIR) + "/config");
    EXPECT_TRUE(engine::IsSafeHttpsUrl(settings.storePageUrl));
    EXPECT_THROW(meta::LoadRatingSettings("/nonexistent"), puzzle::io::ConfigError);
}

}  // namespace
