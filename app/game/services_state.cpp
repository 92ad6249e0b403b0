/*
 * Gathers the services' tick figures and what the house ads layer shows into one JSON object.
 */
#include "app/game/services_state.h"

#include "meta/ads/house_ads_layer.h"
#include "services/controller/services_controller.h"

namespace fizzwell {

nlohmann::json ServicesState(const services::ServicesController& services, const meta::HouseAdsLayer* ads) {
    nlohmann::json state{{"oneSecTicks", services.OneSecTicks()}, {"lastFullAdsTime", services.LastFullAdsTime()}};
    // "interstitial", "reward" or null.
    nlohmann::json showing = nullptr;
    // Without a layer nothing counts as showing: adShowing stays null and bannerShown is false.
    if (ads && ads->IsShowingFullScreen()) showing = ads->IsRewarded() ? "reward" : "interstitial";
    state["adShowing"] = showing;
    state["bannerShown"] = ads && ads->IsBannerShown();
    return state;
}

}  // namespace fizzwell
