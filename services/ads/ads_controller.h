#pragma once

#include <functional>

#include "engine/scene/routine.h"
#include "game/core/events/base_controller.h"
#include "game/core/events/event_listener.h"
#include "game/core/events/locators.h"
#include "services/ads/banner_ads.h"
#include "services/ads/banner_height.h"

namespace services {

// Keeps ads loaded once the network is up: on "Service.INIT_AD_DONE" it
// sizes the banner strip, loads the bottom banner, and from then on asks
// every three seconds of real time for the interstitial and the rewarded
// ad. Loads are ignored while one runs and answer at once when an ad is
// ready, so this only fills gaps.
class AdsController : public engine::ComponentOf<AdsController, game::core::BaseController>,
                      public game::core::IController,
                      public game::core::IEventListener {
public:
    static constexpr double kReloadSeconds = 3;

    // The main screen's canvas scaler; without one the strip keeps its size.
    std::function<CanvasScaler()> scaler;
    // The one strip element; found below the scene root when not set.
    BannerAds* bannerAds = nullptr;

    ~AdsController() override;
    void LocateController() override;
    bool IsActive() const override { return engine::Component::IsActive(); }
    void OnEventRaise(const std::string& gameEvent, game::core::EventParam param) override;

    bool IsReloading() const { return IsRoutineRunning(m_Reload); }

private:
    void OnInitAdDone();
    engine::Routine IEReloadAds();

    engine::RoutineHandle m_Reload;
};

}  // namespace services
