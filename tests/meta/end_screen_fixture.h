#pragma once

#include <cmath>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/base_behaviour.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/events/event_listener.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "puzzle/random_sources.h"
#include "tests/engine/scene_fixture.h"

namespace meta::testing {

using game::core::EventList;

// Every event on the bus, in order.
class EventJournal : public engine::ComponentOf<EventJournal>, public game::core::IEventListener {
public:
    bool IsActive() const override { return engine::Component::IsActive(); }
    void OnEventRaise(const std::string& gameEvent, game::core::EventParam param) override {
        names.push_back(gameEvent);
        params.push_back(std::move(param));
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& seen : names) n += seen == name ? 1 : 0;
        return n;
    }
    // The coin amounts of every event of that name.
    std::vector<std::int64_t> Coins(const std::string& name) const {
        std::vector<std::int64_t> coins;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                if (const auto* amount = params[i].Get<std::int64_t>(0)) coins.push_back(*amount);
        return coins;
    }
    void Clear() {
        names.clear();
        params.clear();
    }
    std::vector<std::string> names;
    std::vector<game::core::EventParam> params;
};

// The game's uniform source with pinned draws: each whole-number draw
// returns min plus the next queued offset (0 when none is queued, and kept
// inside the range) and records the range it was asked for.
class PinnedDraws : public puzzle::IUniformRandom {
public:
    int Range(int min, int max) override {
        asked.emplace_back(min, max);
        int offset = 0;
        if (!offsets.empty()) {
            offset = offsets.front();
            offsets.pop_front();
        }
        return max > min ? min + std::min(offset, max - min - 1) : min;
    }
    float Range(float min, float) override { return min; }
    void SetSeed(int) override {}

    std::deque<int> offsets;
    std::vector<std::pair<int, int>> asked;
};

// A stepped scene with a live event bus (the journal listens on it) and a
// game controller that the screens reach through the registry. The
// controller stays off the bus, so a level start it raises is only heard.
class EndScreenFixture : public ::testing::Test, public engine::testing::SceneFixture {
protected:
    EndScreenFixture() {
        ResetStatics();
        puzzle::RandomSources::SetUniform(&draws);
        engine::Node& bus = scene.Root().AddChild("Bus");
        events = &bus.AddChild("Events").AddComponent<EventJournal>();
        bus.AddComponent<game::core::EventController>();
        controller = &scene.Root().AddChild("GameController").AddComponent<game::play::GameController>();
        game::core::Controllers::Add(controller);
        screens = &scene.Root().AddChild("Popups");
        screens->transform.sizeDelta = {1080, 1920};
        Step(1);
    }
    ~EndScreenFixture() override {
        puzzle::RandomSources::SetUniform(nullptr);
        ResetStatics();
    }
    static void ResetStatics() {
        game::core::EventController::ResetStaticState();
        game::core::BaseBehaviour::ClearSharedCaches();
        game::core::Controllers::Clear();
        game::core::Pool::Clear();
    }

    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60))); }

    game::core::PlayerSecret& Player() { return game::core::Pool::Get<game::core::PlayerSecret>(); }
    game::core::Tarn::Game& Switches() { return game::core::Pool::Get<game::core::Tarn::Game>(); }
    game::core::GameConfig& Config() { return game::core::Pool::Get<game::core::GameConfig>(); }

    PinnedDraws draws;
    EventJournal* events = nullptr;
    game::play::GameController* controller = nullptr;
    engine::Node* screens = nullptr;
};

}  // namespace meta::testing
