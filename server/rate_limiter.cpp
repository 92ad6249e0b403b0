/*
 * Decides per address whether a request may pass, using token buckets that are refilled by
 * arithmetic when a request arrives, not by a timer. Allow holds the mutex throughout, and calls
 * ForgetIdle only when a new address meets a full table.
 */
#include "server/rate_limiter.h"

#include <algorithm>

namespace server {

// A burst below 1 is raised to 1, since Allow spends a whole token and a smaller bucket could
// never hold one.
RateLimiter::RateLimiter(double perSecond, double burst, std::size_t maxAddresses)
    : m_PerSecond(perSecond), m_Burst(std::max(1.0, burst)), m_MaxAddresses(std::max<std::size_t>(1, maxAddresses)) {}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    if (m_PerSecond <= 0) return true;
    std::lock_guard lock(m_Mutex);
    auto it = m_Buckets.find(address);
    if (it == m_Buckets.end()) {
        if (m_Buckets.size() >= m_MaxAddresses) ForgetIdle(now);
        // Still full of busy addresses: a newcomer waits rather than grow
        // the table without bound.
        if (m_Buckets.size() >= m_MaxAddresses) return false;
        it = m_Buckets.emplace(address, Bucket{m_Burst, now}).first;
    }
    Bucket& b = it->second;
    const double elapsed = std::chrono::duration<double>(now - b.last).count();
    // With 2 tokens a second and a burst of 5, an empty bucket holds 3 after 1.5 seconds and stops
    // at 5 after 2.5.
    b.tokens = std::min(m_Burst, b.tokens + std::max(0.0, elapsed) * m_PerSecond);
    b.last = now;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

std::size_t RateLimiter::TrackedAddresses() const {
    std::lock_guard lock(m_Mutex);
    return m_Buckets.size();
}

// The caller must hold m_Mutex. A bucket idle for burst / rate seconds would be full again, so
// erasing it loses nothing: Allow recreates it full. The rate is above 0 here because Allow
// returns early otherwise.
void RateLimiter::ForgetIdle(Clock::time_point now) {
    const auto refill = std::chrono::duration<double>(m_Burst / m_PerSecond);
    for (auto it = m_Buckets.begin(); it != m_Buckets.end();) {
        if (now - it->second.last >= refill)
            it = m_Buckets.erase(it);
        else
            ++it;
    }
}

}  // namespace server
