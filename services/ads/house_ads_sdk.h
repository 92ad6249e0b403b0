#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "services/ads/house_ads_settings.h"
#include "services/ads/house_ads_view.h"
#include "services/ads/mediation_sdk.h"

namespace services {

// The desktop ad network: the game's own promotional cards. Loads find an
// ad after a set delay with a set fill rate; full-screen ads and the banner
// are drawn by the view the scene hands it. Everything runs on the main
// thread, moved along by Poll with real seconds, so a paused game (time
// scale 0) still counts an ad down.
class HouseAdsSdk final : public IMediationSdk {
public:
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNoNetwork = -1009;
    static constexpr int kErrorDisplay = -23;

    // `view` may be null (no screen): every show then fails to display.
    HouseAdsSdk(HouseAdsSettings settings, std::shared_ptr<IHouseAdsView> view, std::uint32_t seed);

    void SetSdkKey(const std::string& key) override { m_Key = key; }
    void SetVerboseLogging(bool isOn) override { m_IsVerbose = isOn; }
    void Initialize(std::function<void()> onInitialized) override;
    void SetCallbacks(MediationCallbacks callbacks) override { m_Callbacks = std::move(callbacks); }
    void SetHasUserConsent(bool hasConsent) override { m_HasConsent = hasConsent; }

    void CreateBanner(const std::string& unitId, BannerPosition position, unsigned backgroundColor) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    void LoadInterstitial(const std::string& unitId) override { LoadFullScreen(unitId, false); }
    bool IsInterstitialReady(const std::string& unitId) const override { return IsReady(unitId); }
    void ShowInterstitial(const std::string& unitId) override { ShowFullScreen(unitId, false); }
    void LoadRewardedAd(const std::string& unitId) override { LoadFullScreen(unitId, true); }
    bool IsRewardedAdReady(const std::string& unitId) const override { return IsReady(unitId); }
    void ShowRewardedAd(const std::string& unitId) override { ShowFullScreen(unitId, true); }

    bool IsTablet() const override { return m_Settings.isTablet; }
    float ScreenDpi() const override { return m_Settings.dpi; }
    bool HasNetworkConnection() const override { return m_Settings.failMode != HouseAdsFailMode::Offline; }

    void Poll(double realSeconds) override;

    // Tests and tools switch failure modes during a run.
    void SetFailMode(HouseAdsFailMode mode) { m_Settings.failMode = mode; }
    const HouseAdsSettings& Settings() const { return m_Settings; }
    bool IsInitialized() const { return m_IsInitialized; }
    bool HasConsent() const { return m_HasConsent; }

private:
    struct Unit {
        bool isLoading = false;
        bool isReady = false;
        bool isShowing = false;
        std::size_t card = 0;
    };

    void After(double seconds, std::function<void()> action);
    void LoadFullScreen(const std::string& unitId, bool isRewarded);
    void ShowFullScreen(const std::string& unitId, bool isRewarded);
    bool IsReady(const std::string& unitId) const;
    HouseAdCard Card(std::size_t index) const;
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
    static void Call(const std::function<void(int)>& f, int code) {
        if (f) f(code);
    }

    HouseAdsSettings m_Settings;
    std::shared_ptr<IHouseAdsView> m_View;
    std::mt19937 m_Random;
    std::string m_Key;
    bool m_IsVerbose = false;
    bool m_HasConsent = false;
    bool m_IsInitialized = false;
    MediationCallbacks m_Callbacks;
    std::map<std::string, Unit> m_Units;
    std::size_t m_NextCard = 0;
    std::string m_BannerUnit;
    BannerPosition m_BannerPosition = BannerPosition::BottomCenter;
    unsigned m_BannerColor = 0xFFFFFF;

    double m_Now = 0;
    struct Timer {
        double due;
        std::function<void()> action;
    };
    std::vector<Timer> m_Timers;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace services
