/*
 * Defines the shared outcomes: the two-argument constructor leaves isSkip at its default of true,
 * and the three-argument one sets it explicitly.
 */
#include "services/ads/ads_event_args.h"

namespace services {

const AdsEventArgs AdsEventArgs::FAIL{false, ""};
const AdsEventArgs AdsEventArgs::FAIL_NO_ID{false, "Empty ads ID"};
const AdsEventArgs AdsEventArgs::FAIL_NOT_LOADED{false, "Ads not loaded"};
const AdsEventArgs AdsEventArgs::DONE{true, ""};
const AdsEventArgs AdsEventArgs::DONE_SKIP{true, ""};
const AdsEventArgs AdsEventArgs::DONE_NO_SKIP{true, false, ""};

}  // namespace services
