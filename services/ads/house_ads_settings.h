#pragma once

#include <string>
#include <vector>

namespace services {

// One of the game's own promotional cards that the house network shows.
struct HouseAdCard {
    std::string title;
    std::string text;
    // A sprite path under the assets folder.
    std::string art;
};

// How the house network fails, for tests and for trying the game's
// no-ads paths by hand.
enum class HouseAdsFailMode {
    None,
    // The start never reports: no ads for the run.
    Init,
    // Every load of a full-screen ad fails.
    Load,
    // Loads work; every show fails to display.
    Display,
    // No network connection: nothing counts as ready.
    Offline,
};

// The settings of the house ad network (services_config.json, "houseAds").
struct HouseAdsSettings {
    double initDelaySeconds = 0.5;
    double loadDelaySeconds = 2;
    // The share of loads that find an ad, 0 to 1.
    double fillRate = 1;
    // An interstitial's countdown; its close button appears at the end.
    double interstitialSeconds = 3;
    // A rewarded ad pays when its countdown ends...
    double rewardSeconds = 5;
    // ...and its close button (giving the reward up) appears after this.
    double rewardCloseDelaySeconds = 2;
    float dpi = 160;
    bool isTablet = false;
    HouseAdsFailMode failMode = HouseAdsFailMode::None;
    std::vector<HouseAdCard> cards;
};

}  // namespace services
