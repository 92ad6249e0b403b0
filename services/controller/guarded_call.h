#pragma once

#include <functional>

namespace services {

// Runs a game callback handed to the facade, if there is one. One that
// throws is logged, naming `what`, so the callbacks after it in the same
// flow (a close callback that resumes the level, say) still run.
void GuardedCall(const std::function<void()>& callback, const char* what);

}  // namespace services
