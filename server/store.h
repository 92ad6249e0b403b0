#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/player_row.h"
#include "server/request_parsing.h"

namespace server {

// A storage failure (database gone, disk full); the request answers 503.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the server keeps the ranking and the analytics. Every method may be
// called from several request threads at once.
class IStore {
public:
    virtual ~IStore() = default;
    // Adds the player or updates their row: name, avatar and country are
    // replaced, the level only rises (a reinstalled or rolled-back game
    // does not lose its place). Among equal levels the player who reached it
    // first ranks higher; `nowSeconds` is that moment.
    virtual void UpsertPlayer(const PlayerRow& row, std::int64_t nowSeconds) = 0;
    // The best `count` players, highest level first.
    virtual std::vector<PlayerRow> TopPlayers(std::size_t count) = 0;
    virtual std::size_t PlayerCount() = 0;
    // Appends a batch of analytics events at once. The oldest events are
    // dropped beyond the store's cap.
    virtual void AppendEvents(const std::vector<CollectedEvent>& events, std::int64_t receivedMs) = 0;
    virtual std::size_t EventCount() = 0;
    // The stored lines of the newest `count` events, oldest first.
    virtual std::vector<std::string> LatestEvents(std::size_t count) = 0;
};

struct StoreSettings {
    // Analytics events kept at most.
    std::size_t maxEvents = 1'000'000;
};

// Both throw StoreError when the storage cannot be opened.
// One file, DIR/fizzwell-server.db.
std::unique_ptr<IStore> OpenSqliteStore(const std::string& dataDir, const StoreSettings& settings);
// A Redis server at host:port; `keyPrefix` names this deployment's keys.
std::unique_ptr<IStore> OpenRedisStore(const std::string& host, int port, const StoreSettings& settings,
                                       const std::string& keyPrefix = "fizzwell:");

}  // namespace server
