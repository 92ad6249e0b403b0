#pragma once

#include <functional>
#include <string>

#include "game/core/config/game_enums.h"
#include "services/ads/ads_event_args.h"

namespace services {

using game::core::AdsEnum;

// An ad network as the game sees it: one bottom banner, one interstitial
// and one rewarded ad. Results never come back during the call that asked
// for them: they reach the callback on the main thread in a later frame.
class IAdsService {
public:
    using ClickCallback = std::function<void()>;

    virtual ~IAdsService() = default;

    // The ad unit id of that kind; the network's own name for anything else.
    virtual std::string GetInfo(AdsEnum kind) const = 0;
    virtual bool IsAcceptGDPR() const = 0;
    virtual void Load(AdsEnum kind, AdsCallback callback) = 0;
    virtual void Show(AdsEnum kind, AdsCallback callback) = 0;
    virtual void SetOnClick(AdsEnum kind, ClickCallback callback) = 0;
    virtual bool IsLoaded(AdsEnum kind) const = 0;
    virtual void Hide(AdsEnum kind) = 0;
    virtual double GetEcpm(AdsEnum kind) const = 0;
    // In screen pixels.
    virtual float GetBannerHeight() const = 0;
};

}  // namespace services
