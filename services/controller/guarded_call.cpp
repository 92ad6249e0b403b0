/*
 * Invokes an optional callback and turns whatever it throws into a log line, with the exception's
 * own message only for types derived from std::exception.
 */
#include "services/controller/guarded_call.h"

#include <exception>

#include "engine/core/log.h"

namespace services {

void GuardedCall(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        engine::log::Error("{} failed: {}", what, e.what());
    } catch (...) {
        engine::log::Error("{} failed with an unknown error", what);
    }
}

}  // namespace services
