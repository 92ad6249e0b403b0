#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/events/base_controller.h"
#include "game/core/events/event_behaviour.h"
#include "game/core/events/event_listener.h"
#include "game/core/events/locators.h"
#include "services/online/online_answers.h"

namespace engine {
class HttpClient;
}

namespace services {

// What the leaderboard controller asks of its screen. The scene assembly in
// app/ sets every member; an empty one is skipped.
struct LeaderboardHooks {
    // Builds the row widgets once and clears the flag cache.
    std::function<void()> init;
    // Refreshes the rows with the table and the player's own row.
    std::function<void(const std::vector<PlayerLbData>& top, const PlayerLbData& player)> setData;
    // The name entry panel when the player has no name yet, else the list.
    std::function<void(bool isMainPlayerHasName)> show;

    template <class Visit>
    void ForEach(Visit&& visit) const {
        visit("init", init);
        visit("setData", setData);
        visit("show", show);
    }
};

// The leaderboard: downloads the best players from the leaderboard service,
// shows them with the player's own row, and uploads the player's level once
// it is past 1000. Handles "Leaderboard.LOAD_DATA_FROM_SERVER",
// "Leaderboard.PUSH_PLAYER_DATA" and "Leaderboard.SHOW_LEADERBOARD". The
// player's id, name and country live in the player record.
class LeaderboardController : public engine::ComponentOf<LeaderboardController, game::core::BaseController>,
                              public game::core::IController,
                              public game::core::IEventListener,
                              public game::core::IEventStart {
public:
    static constexpr const char* TABLE_PATH = "/getRankTable.php";
    static constexpr const char* UPLOAD_PATH = "/updateInfoMobile.php";
    // Levels up to this one stay off the leaderboard.
    static constexpr int MIN_UPLOAD_LEVEL = 1000;

    // `host` is the leaderboard service's base address. `deviceCountry`
    // gives the device locale's country code for a player who has none.
    LeaderboardController(engine::HttpClient* http, std::string host, std::function<std::string()> deviceCountry);
    LeaderboardController(const LeaderboardController& other);
    ~LeaderboardController() override;

    LeaderboardHooks hooks;

    bool IsActive() const override { return engine::Component::IsActive(); }
    void LocateController() override { game::core::Controllers::Add(this); }
    void OnDestroy() override { game::core::Controllers::Remove(this); }
    void OnEventRaise(const std::string& gameEvent, game::core::EventParam param) override;
    // Builds the screen, gives the player a country, downloads the table.
    void BehaviourStart() override;

    void LoadDataFromServer();
    // Only past level 1000.
    void PushPlayerData();
    void ShowLeaderboard();
    // The name entry's confirmation: a non-empty name is kept and the
    // leaderboard shown.
    void ConfirmName(const std::string& text);

    const std::vector<PlayerLbData>& TopPlayers() const { return m_ListTopPlayerData; }
    // The player's own row as last shown.
    const PlayerLbData& MainPlayer() const { return m_MainPlayerData; }
    // Requests sent and not yet answered.
    std::size_t PendingRequests() const { return m_Requests.size(); }

private:
    void EnsureCountry();
    void EnsurePlayerId();
    void BuildMainPlayerData();

    engine::HttpClient* m_Http;
    std::string m_Host;
    std::function<std::string()> m_DeviceCountry;
    std::vector<PlayerLbData> m_ListTopPlayerData;
    PlayerLbData m_MainPlayerData;
    // Sent and not yet answered; cancelled with the controller.
    std::vector<int> m_Requests;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// A random id in the usual 8-4-4-4-12 hexadecimal text form.
std::string NewGuidText();

}  // namespace services
