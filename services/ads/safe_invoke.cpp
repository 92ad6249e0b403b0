/*
 * Queues a task that owns the callback and its own copy of the result, so the caller's arguments
 * may be gone by the time it runs.
 */
#include "services/ads/safe_invoke.h"

#include <exception>

#include "engine/core/log.h"

namespace services {

void SafeInvoke(engine::Dispatcher& mainThread, AdsCallback callback, const AdsEventArgs& result) {
    if (!callback) return;
    mainThread.Post([callback = std::move(callback), result] {
        try {
            callback(result);
        } catch (const std::exception& e) {
            engine::log::Error("ad callback failed: {}", e.what());
        } catch (...) {
            engine::log::Error("ad callback failed with an unknown error");
        }
    });
}

}  // namespace services
