/*
 * Waits for the event that the ad network is ready, then sizes and loads the banner and starts a
 * routine that keeps requesting the other ads.
 */
#include "services/ads/ads_controller.h"

#include "game/core/events/event_list.h"
#include "services/controller/services_controller.h"

namespace services {

AdsController::~AdsController() { game::core::Controllers::Remove<AdsController>(this); }

void AdsController::LocateController() { game::core::Controllers::Add<AdsController>(this); }

void AdsController::OnEventRaise(const std::string& gameEvent, game::core::EventParam) {
    if (gameEvent == game::core::EventList::Service::INIT_AD_DONE) OnInitAdDone();
}

void AdsController::OnInitAdDone() {
    ServicesController* services = Services();
    if (!services) return;
    if (!bannerAds) bannerAds = SingleFind<BannerAds>();
    if (bannerAds && scaler) bannerAds->SetBannerHeight(services->GetBannerHeight(scaler()));
    services->Ads().Load(AdsEnum::BANNER_BOTTOM, {});
    // A repeated event would otherwise start a second loop beside the first.
    if (!IsRoutineRunning(m_Reload)) m_Reload = StartRoutine(IEReloadAds());
}

engine::Routine AdsController::IEReloadAds() {
    for (;;) {
        if (ServicesController* services = Services()) {
            services->Ads().Load(AdsEnum::INTERSTITIAL, {});
            services->Ads().Load(AdsEnum::REWARD, {});
        }
        // Outside the check on purpose: without services the loop must still wait here, or it
        // would spin without ever yielding.
        co_await engine::RealSeconds{kReloadSeconds};
    }
}

}  // namespace services
