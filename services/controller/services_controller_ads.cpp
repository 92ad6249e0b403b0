// The ad facade: interstitials with their time gate, rewarded ads, banner.
#include "engine/core/log.h"
#include "services/controller/guarded_call.h"
#include "services/controller/services_controller.h"

namespace services {

// Gates the three show methods: when this is false no ad is requested, and the caller's close
// callback runs at once so the game goes on. The loaded checks and the banner calls do not consult
// it.
bool ServicesController::HasAds() const { return !m_Setup.config.IsNoAds && !m_Setup.isEditor; }

namespace {

// Real time is a sum of frame steps, which lands a hair short of round
// values: a gap of exactly `seconds` must count as over.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// A negative lastFullAdsTime means no ad has set the gap yet, so the first one may show at once.
// With the last ad at 100 and a gap of 30, a clock reading 129.9999999 gives 29.9999999, and the
// epsilon lifts it past 30.
bool ServicesController::IsFullAdsGapOver(float seconds) const {
    return lastFullAdsTime < 0 || RealTime() - lastFullAdsTime + kTimeEpsilon >= seconds;
}

bool ServicesController::IsCanShowFullAds() { return Ads().IsLoaded(AdsEnum::INTERSTITIAL); }

bool ServicesController::IsCanShowFullAdsWithTime(float seconds) {
    return IsCanShowFullAds() && IsFullAdsGapOver(seconds);
}

void ServicesController::ShowFullAds(Callback closeCallback, Callback canShowCallback, Callback cantShowCallback) {
    if (!HasAds()) {
        GuardedCall(closeCallback, "interstitial close callback");
        return;
    }
    // The result comes after this call has returned, so the callbacks are moved into the lambda.
    // If the controller is gone by then, none of them runs.
    Ads().Show(AdsEnum::INTERSTITIAL,
               WhileAlive([this, close = std::move(closeCallback), canShow = std::move(canShowCallback),
                           cantShow = std::move(cantShowCallback)](const AdsEventArgs& result) {
                   OnFullAdsResult(result, close, canShow, cantShow);
               }));
}

void ServicesController::OnFullAdsResult(const AdsEventArgs& result, const Callback& close, const Callback& canShow,
                                         const Callback& cantShow) {
    if (result.isSuccess) {
        PushEvent(SHOW_FULL_AD_EVENT);
        if (m_AttributionAnalytic) m_AttributionAnalytic->PushEventFullAd();
        // Set only on success, so a failed show does not delay the next attempt, and set before
        // the callbacks, so they already see the new gap.
        lastFullAdsTime = RealTime();
        // PushEvent above has already counted this show, so the 50th one reads 50 here. Equality
        // sends the milestone once; 49 and 51 send nothing.
        if (m_EventCount->GetCount(SHOW_FULL_AD_EVENT) == 50) PushEvent(INTER_50_EVENT);
        GuardedCall(canShow, "interstitial shown callback");
    } else {
        GuardedCall(cantShow, "interstitial not shown callback");
    }
    GuardedCall(close, "interstitial close callback");
}

// True means attempted, not shown: whether an interstitial is loaded is not checked here, and a
// failed show still ends in close.
bool ServicesController::ShowFullAdsWithTime(float seconds, Callback closeCallback, Callback canShowCallback) {
    if (HasAds() && IsFullAdsGapOver(seconds)) {
        ShowFullAds(std::move(closeCallback), std::move(canShowCallback), {});
        return true;
    }
    GuardedCall(closeCallback, "interstitial close callback");
    return false;
}

// In the interstitial fallback close is passed as canShow and skip as cantShow, so the result
// picks one of them. That relies on the HasAds check here: without ads ShowFullAds would run only
// its own close, which is empty in that call.
void ServicesController::ShowRewardAds(Callback closeCallback, Callback skipCallback, bool isResetInterCD) {
    if (!HasAds()) {
        GuardedCall(closeCallback, "reward callback");
        return;
    }
    engine::log::Info("Show reward ads");
    if (Ads().IsLoaded(AdsEnum::REWARD)) {
        Ads().Show(AdsEnum::REWARD, WhileAlive([this, close = std::move(closeCallback), skip = std::move(skipCallback),
                                                isResetInterCD](const AdsEventArgs& result) {
                       OnRewardAdsResult(result, close, skip, isResetInterCD);
                   }));
    } else if (GetServiceData().isInterFallbackForReward) {
        // The reward is paid if the interstitial shows, withheld if it cannot.
        ShowFullAds({}, std::move(closeCallback), std::move(skipCallback));
    } else {
        GuardedCall(skipCallback, "reward skip callback");
    }
}

void ServicesController::OnRewardAdsResult(const AdsEventArgs& result, const Callback& close, const Callback& skip,
                                           bool isResetInterCD) {
    if (!result.isSuccess) {
        GuardedCall(skip, "reward skip callback");
        return;
    }
    if (isResetInterCD) lastFullAdsTime = RealTime();
    if (m_AttributionAnalytic) m_AttributionAnalytic->PushEventRewardAd();
    PushEvent(SHOW_REWARD_AD_EVENT);
    if (m_EventCount->GetCount(SHOW_REWARD_AD_EVENT) == 15) PushEvent(REWARD_15_EVENT);
    // The show has been counted by now whether or not it was skipped; isSkip decides only which
    // callback runs.
    if (result.isSkip)
        GuardedCall(skip, "reward skip callback");
    else
        GuardedCall(close, "reward callback");
}

// The placeholder run answers from the setup, not from its network, because ShowRewardAds pays
// there without a loaded ad.
bool ServicesController::IsRewardLoaded() {
    if (m_Setup.isEditor) return m_Setup.isRewardLoaded;
    return Ads().IsLoaded(AdsEnum::REWARD);
}

float ServicesController::GetBannerHeight(const CanvasScaler& scaler) {
    const float bannerPixels = Ads().GetBannerHeight();
    engine::log::Info("banner height {} px, canvas scale {}", bannerPixels, scaler.scale);
    return BannerStripHeight(scaler, bannerPixels);
}

void ServicesController::SetActiveBanner(AdsEnum, bool isActive) {
    if (isActive)
        Ads().Show(AdsEnum::BANNER_BOTTOM, {});
    else
        Ads().Hide(AdsEnum::BANNER_BOTTOM);
}

}  // namespace services
