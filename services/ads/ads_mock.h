#pragma once

#include "engine/core/dispatcher.h"
#include "services/ads/ads_service.h"

namespace services {

// The placeholder ad network: no ads exist, it only answers. Loads report
// done when it was made to pretend ads are loaded, else fail; every show
// reports a full watch.
class AdsMock final : public IAdsService {
public:
    // The screen density every other density is measured against.
    static constexpr float kBaselineDpi = 160;
    static constexpr float kBannerHeightAtBaseline = 50;

    AdsMock(engine::Dispatcher& mainThread, bool isTestLoaded, float dpi = kBaselineDpi)
        : m_MainThread(mainThread), m_IsTestLoaded(isTestLoaded), m_Dpi(dpi) {}

    std::string GetInfo(AdsEnum) const override { return "AdsMock"; }
    bool IsAcceptGDPR() const override { return true; }
    void Load(AdsEnum kind, AdsCallback callback) override;
    void Show(AdsEnum kind, AdsCallback callback) override;
    void SetOnClick(AdsEnum, ClickCallback) override {}
    bool IsLoaded(AdsEnum) const override { return m_IsTestLoaded; }
    void Hide(AdsEnum) override {}
    double GetEcpm(AdsEnum) const override { return 0; }
    float GetBannerHeight() const override { return m_Dpi / kBaselineDpi * kBannerHeightAtBaseline; }

private:
    engine::Dispatcher& m_MainThread;
    bool m_IsTestLoaded;
    float m_Dpi;
};

}  // namespace services
