#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "meta/end_level/group_game_over.h"
#include "meta/end_level/group_game_over_win_lose.h"
#include "meta/end_level/group_level_gift_progress.h"
#include "meta/end_level/level_gift_builder.h"
#include "puzzle/random_sources.h"
#include "tests/game/play/play_fixture.h"
#include "tests/services/support/scripted_ads_network.h"

namespace meta::testing {

// Answers draws by their range, so a test pins the draw it cares about
// ("coins from 15 to 29 give 23") whatever else is drawn around it. A range
// with nothing scripted answers its lower end.
class RangeScriptedRandom : public puzzle::IUniformRandom {
public:
    std::map<std::pair<int, int>, std::vector<int>> ints;
    std::map<std::pair<float, float>, std::vector<float>> floats;

    int Range(int min, int max) override { return Next(ints, std::pair{min, max}, min); }
    float Range(float min, float max) override { return Next(floats, std::pair{min, max}, min); }
    void SetSeed(int) override {}

private:
    template <class Map, class Key, class T>
    static T Next(Map& map, const Key& key, T fallback) {
        auto found = map.find(key);
        if (found == map.end() || found->second.empty()) return fallback;
        const T value = found->second.front();
        found->second.erase(found->second.begin());
        return value;
    }
};

// A level in play under the real game controller and event bus, with the
// level-gift end screen built as the player gets it.
class LevelGiftFixture : public game::play::testing::PlayFixture {
protected:
    static constexpr std::pair<float, float> kProgressRange{0.15f, 0.25f};
    static constexpr std::pair<int, int> kCoinRange{15, 30};

    LevelGiftFixture() { puzzle::RandomSources::SetUniform(&random); }
    ~LevelGiftFixture() override { puzzle::RandomSources::SetUniform(nullptr); }

    // The placeholder services run (every rewarded ad pays at once), unless
    // `rewardAvailable` is off: then a device run whose network has no
    // rewarded ad loaded.
    void StartLevel(bool rewardAvailable = true) {
        if (rewardAvailable) {
            AddServices();
        } else {
            AddDeviceServices();
        }
        Start();
        Play(game::play::testing::Level({{1}, {1, 1, 1}, {2, 2, 2, 2}, {}}), kLevelIndex);
        screen = &meta::BuildGroupGameOver(f.scene.Root());
        controller->hooks.endLevel.showEndScreen = [this](game::play::EndScreen, bool isWin) {
            screen->StartEffect(isWin);
        };
    }

    void AddDeviceServices() {
        game::core::EventController::SetDeveloperRun(true);
        log = std::make_unique<fizzwell::testing::EngineLogCapture>();
        store = std::make_unique<fizzwell::testing::StoreFile>();
        services::ServicesSetup setup{store->Store(), fizzwell::testing::TestSecuritySettings()};
        setup.config.IsTestNoAnalytic = true;
        setup.isEditor = false;
        setup.device.makeAdsNetwork = [this](engine::Dispatcher& queue) {
            return std::make_unique<fizzwell::testing::ScriptedAdsNetwork>(queue, ads);
        };
        setup.device.makeAnalyticsSinks = [] { return std::vector<std::unique_ptr<services::IAnalyticEvent>>{}; };
        engine::Node& node = bus->AddChild("Services");
        node.SetSiblingIndex(0);
        node.AddComponent<services::ServicesController>(std::move(setup));
    }

    // The end screen of the level just played, its buttons in after the delay.
    // The level ends as the game controller ends it, with this screen.
    void EndLevel(bool isWin) {
        controller->ShowGameOver(isWin);
        Seconds(meta::GroupGameOver::kButtonDelaySeconds + 0.1);
    }

    // The player owns the first `owned` of `skins` tube skins.
    void SetTubeSkins(int skins, int owned) {
        auto& resources = game::core::Pool::Get<view::GameResources>();
        resources.listTube.resize(static_cast<std::size_t>(skins), resources.listTube.front());
        std::vector<int> unlocked;
        for (int i = 0; i < owned; ++i) unlocked.push_back(i);
        Player().unlockedTube = unlocked;
    }

    std::vector<std::int64_t> AddedMoney() const {
        std::vector<std::int64_t> added;
        for (std::size_t i = 0; i < events->names.size(); ++i)
            if (events->names[i] == game::core::EventList::GamePlay::ADD_MONEY)
                if (const auto* coins = events->params[i].Get<std::int64_t>(0)) added.push_back(*coins);
        return added;
    }

    bool Shown(const engine::Node* node) const { return node && node->ActiveInHierarchy(); }
    bool GiftButtonShown() const { return Shown(&screen->buttonGetGift->GetNode()); }

    static constexpr int kLevelIndex = 6;  // shown as level 7
    RangeScriptedRandom random;
    fizzwell::testing::AdsScript ads;
    meta::GroupGameOver* screen = nullptr;
};

}  // namespace meta::testing
