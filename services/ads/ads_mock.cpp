/*
 * Answers each request through SafeInvoke with a fixed outcome, so callers run their callback
 * paths without a real ad.
 */
#include "services/ads/ads_mock.h"

#include "services/ads/safe_invoke.h"

namespace services {

void AdsMock::Load(AdsEnum, AdsCallback callback) {
    SafeInvoke(m_MainThread, std::move(callback), m_IsTestLoaded ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
}

void AdsMock::Show(AdsEnum, AdsCallback callback) {
    SafeInvoke(m_MainThread, std::move(callback), AdsEventArgs::DONE_NO_SKIP);
}

}  // namespace services
