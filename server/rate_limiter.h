#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// A token bucket per client address: `perSecond` requests a second on
// average, bursts of up to `burst`. A rate of 0 lets everything through.
// Addresses idle long enough to have a full bucket again are forgotten when
// the table grows, so its size stays bounded by the addresses seen lately.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst, std::size_t maxAddresses = 100'000);

    // Takes one token from the address's bucket; false when it is empty.
    bool Allow(const std::string& address, Clock::time_point now = Clock::now());
    std::size_t TrackedAddresses() const;

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    void ForgetIdle(Clock::time_point now);

    double m_PerSecond;
    double m_Burst;
    std::size_t m_MaxAddresses;
    mutable std::mutex m_Mutex;
    std::unordered_map<std::string, Bucket> m_Buckets;
};

}  // namespace server
