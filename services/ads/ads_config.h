#pragma once

#include <string>

namespace services {

// One platform's ids at the ad-mediation network: the app id is the SDK key,
// the others are ad unit ids. Empty ids switch that ad kind off.
struct AdsPlatformConfig {
    std::string appID;
    std::string interstitialID;
    std::string bannerID;
    std::string rewardID;
};

struct AdsConfig {
    AdsPlatformConfig android;
    AdsPlatformConfig ios;
};

}  // namespace services
