#pragma once

#include <functional>
#include <memory>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "services/ads/banner_ads.h"
#include "services/ads/house_ads_view.h"

namespace meta {

// Where the house ad network's ads appear: a full-screen card over
// everything, with a countdown and a close button that shows when its
// delay is over, and the banner strip at the bottom. While a full-screen ad
// shows the game is paused (game time stops) and takes no taps; the ad
// itself counts in real time.
class HouseAdsLayer : public engine::ComponentOf<HouseAdsLayer>, public services::IHouseAdsView {
public:
    engine::Node* fullScreenAd = nullptr;
    engine::Image* imgAdArt = nullptr;
    engine::Text* txtAdTitle = nullptr;
    engine::Text* txtAdText = nullptr;
    engine::Text* txtCountdown = nullptr;
    engine::Button* btnCloseAd = nullptr;
    engine::Node* bannerStrip = nullptr;
    services::BannerAds* bannerAds = nullptr;
    engine::Node* bannerCard = nullptr;
    engine::Image* imgBannerArt = nullptr;
    engine::Text* txtBannerTitle = nullptr;
    engine::Button* btnBanner = nullptr;
    // Screen pixels per canvas unit, for the banner's pixel height.
    std::function<float()> pixelsPerUnit;
    // The screens above make room for the banner strip (canvas units; 0
    // when it hides).
    std::function<void(float height)> onBannerSpace;

    // Wires the buttons; once, when built.
    void Init();

    void ShowFullScreen(const services::HouseFullScreenAd& ad, std::function<void()> onRewardEarned,
                        std::function<void()> onClosed) override;
    bool IsShowingFullScreen() const override { return m_IsShowing; }
    void ShowBanner(const services::HouseAdCard& card, services::BannerPosition position, unsigned backgroundColor,
                    float heightPixels, std::function<void()> onClick) override;
    void HideBanner() override;

    // The close button: ends the ad (a rewarded ad before its countdown
    // ends pays nothing).
    void CloseFullScreen();
    bool IsBannerShown() const;
    bool IsRewarded() const { return m_Ad.isRewarded; }
    bool IsRewardEarned() const { return m_IsRewardEarned; }
    double SecondsShown() const { return m_Shown; }

    void Update(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void RefreshCountdown();
    void ResumeGame();

    services::HouseFullScreenAd m_Ad;
    std::function<void()> m_OnRewardEarned;
    std::function<void()> m_OnClosed;
    std::function<void()> m_OnBannerClick;
    bool m_IsShowing = false;
    bool m_IsRewardEarned = false;
    double m_Shown = 0;
    double m_SavedTimeScale = 1;
};

// The layer under `parent` (the scene root, above the screen shell), hidden.
HouseAdsLayer& BuildHouseAdsLayer(engine::Node& parent);

// The view the house network draws through: forwards to the layer while
// the layer exists, and reports a missing screen after it is gone.
std::shared_ptr<services::IHouseAdsView> HouseAdsViewOf(HouseAdsLayer& layer);

}  // namespace meta
