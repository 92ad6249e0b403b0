#pragma once

#include "services/ads/ads_event_args.h"
#include "services/ads/ads_service.h"

namespace services {

// Where one full-screen ad kind stands: the callbacks still to be told, and
// whether it is loading, loaded or waiting to be shown.
struct AdsStateData {
    AdsCallback onLoad;
    AdsCallback onShow;
    IAdsService::ClickCallback onClick;
    bool isLoading = false;
    bool isLoaded = false;
    bool isWaitToShow = false;

    // Clears the three flags; the callbacks stay.
    void Reset() {
        isLoading = false;
        isLoaded = false;
        isWaitToShow = false;
    }
};

}  // namespace services
