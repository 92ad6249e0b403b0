/*
 * Keeps the downloaded ranking and the player's own row, and hands both to the screen through
 * hooks. Start-up and game events lead to the same few methods: a download replaces the table when
 * its answer arrives, while showing uses whatever table is held at that moment. Identity lives in
 * the shared PlayerSecret record and is filled in lazily, so the id must be ensured before the
 * player's row is built or uploaded. Requests answer later through callbacks, which m_Requests and
 * m_Alive tie to the controller's lifetime.
 */
#include "services/online/leaderboard_controller.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/util/crypto.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"

namespace services {

using game::core::EventList;
using game::core::PlayerSecret;
using game::core::Pool;

std::string NewGuidText() {
    engine::crypto::Bytes bytes = engine::crypto::RandomBytes(16);
    // The masks keep the random low bits and set the fixed high ones: 0xff becomes 0x4f here and
    // 0xbf in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // variant 1
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 split the 32 digits into 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0f];
    }
    return text;
}

LeaderboardController::LeaderboardController(engine::HttpClient* http, std::string host,
                                             std::function<std::string()> deviceCountry)
    : m_Http(http), m_Host(std::move(host)), m_DeviceCountry(std::move(deviceCountry)) {}

// The copy starts with empty hooks, no table and no pending requests, and makes its own m_Alive. A
// shared m_Alive would outlive the original and let its callbacks run on a destroyed object.
LeaderboardController::LeaderboardController(const LeaderboardController& other)
    : engine::ComponentOf<LeaderboardController, game::core::BaseController>(other),
      m_Http(other.m_Http),
      m_Host(other.m_Host),
      m_DeviceCountry(other.m_DeviceCountry) {}

LeaderboardController::~LeaderboardController() {
    if (m_Http)
        for (int id : m_Requests) m_Http->Cancel(id);
}

void LeaderboardController::OnEventRaise(const std::string& gameEvent, game::core::EventParam) {
    if (gameEvent == EventList::Leaderboard::LOAD_DATA_FROM_SERVER)
        LoadDataFromServer();
    else if (gameEvent == EventList::Leaderboard::PUSH_PLAYER_DATA)
        PushPlayerData();
    else if (gameEvent == EventList::Leaderboard::SHOW_LEADERBOARD)
        ShowLeaderboard();
}

void LeaderboardController::BehaviourStart() {
    if (hooks.init) hooks.init();
    EnsureCountry();
    LoadDataFromServer();
}

void LeaderboardController::EnsureCountry() {
    PlayerSecret& record = Pool::Get<PlayerSecret>();
    if (record.playerLbCountry && !record.playerLbCountry->empty()) return;
    std::string code = m_DeviceCountry ? m_DeviceCountry() : std::string();
    // Also covers a missing country source, so the record ends up with a non-empty country.
    if (code.empty()) code = "US";
    engine::log::Info("country Code: {}", code);
    record.playerLbCountry = code;
}

void LeaderboardController::EnsurePlayerId() {
    PlayerSecret& record = Pool::Get<PlayerSecret>();
    if (record.playerLbID.empty()) record.playerLbID = NewGuidText();
}

void LeaderboardController::BuildMainPlayerData() {
    const PlayerSecret& record = Pool::Get<PlayerSecret>();
    m_MainPlayerData.id_facebook = record.playerLbID;
    m_MainPlayerData.level = record.levelUser();
    m_MainPlayerData.name = record.playerLbName;
    m_MainPlayerData.country = record.playerLbCountry.value_or("");
    m_MainPlayerData.avatar.clear();
}

void LeaderboardController::LoadDataFromServer() {
    if (!m_Http) {
        engine::log::Warn("Get LB Top Player Error: no network");
        return;
    }
    engine::HttpOptions options;
    // Caps the download at the same size ParseRankTable accepts.
    options.maxBodyBytes = AnswerLimits::kRankTableBodyBytes;
    // The request's number is known only once Get returns, yet the callback needs it, so both
    // share this cell.
    auto id = std::make_shared<int>(0);
    *id = m_Http->Get(
        m_Host + TABLE_PATH,
        [this, alive = std::weak_ptr<bool>(m_Alive), id](const engine::HttpResponse& res) {
            // Must come before any member is touched: once the controller is gone, m_Alive has
            // expired and `this` dangles.
            if (alive.expired()) return;
            std::erase(m_Requests, *id);
            std::string why = res.error;
            std::optional<std::vector<PlayerLbData>> table;
            if (res.ok) table = ParseRankTable(res.body, why);
            if (!table) {
                engine::log::Warn("Get LB Top Player Error: {}", why);
                return;
            }
            // Reached only with a table that parsed whole; after a failure the previous one stays.
            m_ListTopPlayerData = std::move(*table);
            EnsurePlayerId();
            BuildMainPlayerData();
            if (hooks.setData) hooks.setData(m_ListTopPlayerData, m_MainPlayerData);
        },
        options);
    m_Requests.push_back(*id);
}

void LeaderboardController::PushPlayerData() {
    const PlayerSecret& record = Pool::Get<PlayerSecret>();
    // Level 1000 returns here, 1001 is sent.
    if (record.levelUser() <= MIN_UPLOAD_LEVEL) return;
    if (!m_Http) {
        engine::log::Warn("Push Player Data LB: no network");
        return;
    }
    // An upload without an id would be refused; the player gets one first.
    EnsurePlayerId();
    EnsureCountry();
    const engine::HttpClient::Form form = {{"data[id_facebook]", record.playerLbID},
                                           {"data[name]", record.playerLbName},
                                           {"data[level]", std::to_string(record.levelUser())},
                                           {"data[avatar]", ""},
                                           {"data[country]", record.playerLbCountry.value_or("")}};
    auto id = std::make_shared<int>(0);
    *id = m_Http->PostForm(m_Host + UPLOAD_PATH, form,
                           [this, alive = std::weak_ptr<bool>(m_Alive), id](const engine::HttpResponse& res) {
                               if (alive.expired()) return;
                               std::erase(m_Requests, *id);
                               if (!res.ok) engine::log::Warn("Push Player Data LB: {}", res.error);
                           });
    m_Requests.push_back(*id);
}

void LeaderboardController::ShowLeaderboard() {
    engine::log::Info("Show Leader Board");
    // Shows the held table without waiting for a download; it may still be empty.
    EnsurePlayerId();
    BuildMainPlayerData();
    if (hooks.setData) hooks.setData(m_ListTopPlayerData, m_MainPlayerData);
    if (hooks.show) hooks.show(!Pool::Get<PlayerSecret>().playerLbName.empty());
}

void LeaderboardController::ConfirmName(const std::string& text) {
    // Surrounding spaces are not part of a name.
    const auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    // The reverse search's base() points just past the last non-space: " Ann " keeps [1, 4).
    const auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) {
                          return std::isspace(c);
                      }).base();
    // Text that is empty or all spaces leaves first at the end and last at the beginning, so the
    // old name stays.
    if (first >= last) return;
    Pool::Get<PlayerSecret>().playerLbName = std::string(first, last);
    ShowLeaderboard();
}

}  // namespace services
