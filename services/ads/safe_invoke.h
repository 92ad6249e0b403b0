#pragma once

#include "engine/core/dispatcher.h"
#include "services/ads/ads_event_args.h"

namespace services {

// Hands an ad result to game code: never during the call, always as a task
// on the main-thread queue, whichever thread the network answered on. A null
// callback is skipped; one that throws is logged and does not reach the
// network's code or the other queued tasks.
void SafeInvoke(engine::Dispatcher& mainThread, AdsCallback callback, const AdsEventArgs& result);

}  // namespace services
