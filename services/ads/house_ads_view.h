#pragma once

#include <functional>

#include "services/ads/house_ads_settings.h"
#include "services/ads/mediation_sdk.h"

namespace services {

// A full-screen house ad as the screen shows it.
struct HouseFullScreenAd {
    bool isRewarded = false;
    HouseAdCard card;
    // The countdown on the ad: an interstitial can be closed when it ends,
    // a rewarded ad pays when it ends.
    double countdownSeconds = 3;
    // When the close button appears.
    double closeDelaySeconds = 3;
};

// Where the house network's ads are drawn: a layer of the game's screens
// implements it, so the network never reaches into the scene.
class IHouseAdsView {
public:
    virtual ~IHouseAdsView() = default;

    // Shows the ad over everything and pauses the game until it closes.
    // onRewardEarned runs when a rewarded ad's countdown ends, onClosed when
    // the player closes the ad (after onRewardEarned, if it ran).
    virtual void ShowFullScreen(const HouseFullScreenAd& ad, std::function<void()> onRewardEarned,
                                std::function<void()> onClosed) = 0;
    virtual bool IsShowingFullScreen() const = 0;
    // The banner strip, `heightPixels` high in screen pixels.
    virtual void ShowBanner(const HouseAdCard& card, BannerPosition position, unsigned backgroundColor,
                            float heightPixels, std::function<void()> onClick) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace services
