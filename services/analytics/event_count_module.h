#pragma once

#include <string>

#include "game/core/data/data_service.h"

namespace services {

// How often each analytics event has been pushed on this install, kept in
// the plain store under "EventCount." and the event's name.
class EventCountModule {
public:
    static constexpr const char* KEY_PREFIX = "EventCount.";

    explicit EventCountModule(game::core::IDataService& store) : m_Store(store) {}

    int GetCount(const std::string& eventName) const;
    // The count after this push.
    int IncreaseCount(const std::string& eventName);
    void ResetCount(const std::string& eventName);

private:
    static std::string Key(const std::string& eventName) { return KEY_PREFIX + eventName; }

    game::core::IDataService& m_Store;
};

}  // namespace services
