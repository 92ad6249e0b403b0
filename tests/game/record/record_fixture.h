/*
 * Gives record tests a fixed time, time zone and configuration by replacing process-wide state:
 * the TZ variable, the clock behind DateTime and the two registries. SetUp fills the configuration
 * before the test body runs, because records read it when they initialise. Tests then adjust
 * switches through the accessors and move time with Advance, and TearDown puts the environment
 * back.
 */
#pragma once

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/record/date_time.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"

namespace fizzwell::testing {

// A frozen wall clock in a fixed zone two hours east of UTC, a shared
// configuration with four hint skills and a ten-life bar, and empty
// registries afterwards.
class RecordFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // Copied into a string because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        m_SavedZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        // POSIX counts offsets westwards, so -2 means two hours ahead of UTC. No daylight saving
        // rule is given, so the offset stays the same all year.
        setenv("TZ", "<+02>-2", 1);
        tzset();
        // 2026-03-14 09:30:00 UTC = 11:30 local.
        clock.FreezeWall(std::chrono::system_clock::time_point(std::chrono::seconds(1773480600)));
        game::core::DateTime::UseClock(&clock);
        game::core::Pool::Clear();
        game::core::Controllers::Clear();
        auto& config = game::core::Pool::Get<game::core::GameConfig>();
        // This order becomes the order of a new record's skill list, and tests index into it.
        for (auto type : {game::core::HintSkillType::Undo, game::core::HintSkillType::Hint,
                          game::core::HintSkillType::AddTube, game::core::HintSkillType::Restart}) {
            game::core::HintSkillInfo info;
            info.skillType = type;
            config.hintSkillConfig.listSkill.push_back(info);
        }
        config.liveConfig.maxLive = 10;
        config.liveConfig.countdownTime = 1200;
        config.liveConfig.countdownInfiniteTime = 3600;
        config.liveConfig.goldRefill = 200;
    }

    void TearDown() override {
        // DateTime holds a pointer to this fixture's clock, so it must let go before the fixture
        // is destroyed.
        game::core::DateTime::UseClock(nullptr);
        game::core::Pool::Clear();
        game::core::Controllers::Clear();
        // An unset TZ differs from an empty one, so it is removed again instead of being set to an
        // empty text.
        if (m_SavedZone)
            setenv("TZ", m_SavedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    game::core::GameConfig& Config() { return game::core::Pool::Get<game::core::GameConfig>(); }
    game::core::Tarn::Game& Switches() { return game::core::Pool::Get<game::core::Tarn::Game>(); }
    void Advance(std::chrono::seconds by) { clock.AdvanceWall(by); }

    engine::Clock clock;

private:
    std::optional<std::string> m_SavedZone;
};

}  // namespace fizzwell::testing
