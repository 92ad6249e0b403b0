#pragma once

#include <memory>
#include <string>

#include "engine/core/dispatcher.h"
#include "services/ads/ads_network.h"
#include "services/ads/ads_state_data.h"
#include "services/ads/mediation_sdk.h"

namespace services {

// The ad network of a device run over a mediation SDK: one bottom banner,
// one interstitial and one rewarded ad. Every result reaches game code
// through the main-thread queue (SafeInvoke), in a later frame. A load that
// fails is retried at once, at most three times per kind in a run; the
// controller's three-second routine fills the gaps after that.
class MediationAdsModule final : public IAdsNetwork {
public:
    static constexpr int kMaxImmediateReloads = 3;
    static constexpr float kBaselineDpi = 160;
    static constexpr float kBannerHeightPhone = 50;
    static constexpr float kBannerHeightTablet = 90;

    // isAndroid chooses the config's android ids, else its ios ids.
    // verboseLogging comes from a developer preference.
    MediationAdsModule(engine::Dispatcher& mainThread, std::unique_ptr<IMediationSdk> sdk, bool isAndroid = false,
                       bool verboseLogging = false);

    void Init(const AdsConfig& config, bool isAcceptConsent, bool isAutoReload,
              std::function<void(bool)> afterInit) override;
    void Poll(double realSeconds) override { m_Sdk->Poll(realSeconds); }

    std::string GetInfo(AdsEnum kind) const override;
    bool IsAcceptGDPR() const override { return m_IsAcceptConsent; }
    void Load(AdsEnum kind, AdsCallback callback) override;
    void Show(AdsEnum kind, AdsCallback callback) override;
    // Accepted and ignored: the SDK's banner click is only logged.
    void SetOnClick(AdsEnum, ClickCallback) override {}
    bool IsLoaded(AdsEnum kind) const override;
    void Hide(AdsEnum kind) override;
    double GetEcpm(AdsEnum) const override { return 0; }
    float GetBannerHeight() const override;

    bool IsInit() const { return m_IsInit; }
    int LoadFullAdCount() const { return m_LoadFullAdCount; }
    int LoadRewardCount() const { return m_LoadRewardCount; }
    const AdsStateData& FullAdsState() const { return m_FullAdsState; }
    const AdsStateData& RewardAdsState() const { return m_RewardAdsState; }
    IMediationSdk& Sdk() { return *m_Sdk; }

private:
    void OnSdkInitialized(const std::function<void(bool)>& afterInit);
    void Report(AdsCallback& pending, const AdsEventArgs& result);
    void LoadBanner(AdsEnum kind, AdsCallback callback);
    void LoadInterstitial(AdsCallback callback);
    void LoadReward(AdsCallback callback);
    void ShowInterstitial(AdsCallback callback);
    void ShowReward(AdsCallback callback);
    bool IsInterstitialReady() const;
    bool IsRewardReady() const;

    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(int code);
    void OnInterstitialDisplayFailed(int code);
    void OnInterstitialHidden();
    void OnRewardedLoaded();
    void OnRewardedLoadFailed(int code);
    void OnRewardedDisplayFailed(int code);
    void OnRewardedHidden();
    void OnRewardReceived();

    engine::Dispatcher& m_MainThread;
    std::unique_ptr<IMediationSdk> m_Sdk;
    bool m_IsAndroid;
    bool m_IsVerbose;

    AdsPlatformConfig m_Config;
    bool m_IsAutoReload = false;
    bool m_IsAcceptConsent = false;
    bool m_IsInit = false;
    int m_LoadFullAdCount = 0;
    int m_LoadRewardCount = 0;
    AdsStateData m_FullAdsState;
    AdsStateData m_RewardAdsState;
    BannerPosition m_BannerAdsPos = BannerPosition::BottomCenter;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace services
