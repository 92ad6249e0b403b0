/*
 * Each count is read from and written straight back to the store, with no copy held here. An event
 * without a stored count reads as 0, so its first increase returns 1.
 */
#include "services/analytics/event_count_module.h"

#include <limits>

namespace services {

int EventCountModule::GetCount(const std::string& eventName) const { return m_Store.GetInt(Key(eventName), 0); }

int EventCountModule::IncreaseCount(const std::string& eventName) {
    const int current = GetCount(eventName);
    // Saturates rather than wrapping to a negative count.
    const int next = current == std::numeric_limits<int>::max() ? current : current + 1;
    m_Store.SetInt(Key(eventName), next);
    return next;
}

void EventCountModule::ResetCount(const std::string& eventName) { m_Store.SetInt(Key(eventName), 0); }

}  // namespace services
