#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/engine_services.h"
#include "services/config/services_config.h"

namespace engine {
class Node;
}
namespace meta {
class LeaderboardGroup;
class MainMenuPager;
struct FlagConfig;
}  // namespace meta
namespace services {
class LeaderboardController;
class NotificationController;
}  // namespace services

namespace fizzwell {

// The online parts of the shipped game: the leaderboard controller with its
// page in every main menu's bottom bar, and the reminders.
struct OnlineScene {
    OnlineScene();
    ~OnlineScene();
    OnlineScene(OnlineScene&&) noexcept;
    OnlineScene& operator=(OnlineScene&&) noexcept;

    services::LeaderboardController* leaderboard = nullptr;
    // The reminders for a player who has left the game.
    services::NotificationController* notifications = nullptr;
    std::vector<meta::LeaderboardGroup*> pages;
    // The rows' flag images; outlives the pages.
    std::unique_ptr<meta::FlagConfig> flags;
};

// Adds the leaderboard and notification controllers beneath `controllers`
// (after the player record's controller) and fills the leaderboard page of
// each pager. Without the engine's desktop notifications the reminders go
// nowhere.
OnlineScene BuildOnlineScene(engine::Node& controllers, const engine::EngineServices& engine,
                             const services::ServicesConfig& config, const std::string& assetsDir,
                             const std::vector<meta::MainMenuPager*>& pagers);

// The leaderboard's part of the state dump: the page, the rows, the name
// panel.
nlohmann::json LeaderboardState(const OnlineScene& online);

}  // namespace fizzwell
