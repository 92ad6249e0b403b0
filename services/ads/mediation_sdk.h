#pragma once

#include <functional>
#include <string>

namespace services {

// Where a banner sits on the screen.
enum class BannerPosition { TopCenter, BottomCenter };

// What the mediation SDK reports once its start has been subscribed to.
// Error codes are the SDK's own numbers. Any of these may be empty.
struct MediationCallbacks {
    std::function<void()> onBannerClicked;
    std::function<void()> onBannerLoaded;
    std::function<void(int code)> onBannerLoadFailed;
    std::function<void()> onBannerCollapsed;
    std::function<void()> onBannerExpanded;

    std::function<void()> onInterstitialLoaded;
    std::function<void(int code)> onInterstitialLoadFailed;
    std::function<void(int code)> onInterstitialDisplayFailed;
    std::function<void()> onInterstitialHidden;

    std::function<void()> onRewardedLoaded;
    std::function<void(int code)> onRewardedLoadFailed;
    std::function<void(int code)> onRewardedDisplayFailed;
    std::function<void()> onRewardedHidden;
    std::function<void()> onRewardReceived;
};

// The ad-mediation SDK as the ad module drives it: one key, ad units by id,
// a banner at the top or bottom centre. A device build brings the platform's
// own; the desktop build has the house network. Calls come from the main
// thread; reports may come from any thread, which is why the module hands
// every result on through the main-thread queue.
class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetVerboseLogging(bool isOn) = 0;
    // onInitialized runs once the SDK is up; a failed start never calls it.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void SetCallbacks(MediationCallbacks callbacks) = 0;
    virtual void SetHasUserConsent(bool hasConsent) = 0;

    // Colours as 0xRRGGBB.
    virtual void CreateBanner(const std::string& unitId, BannerPosition position, unsigned backgroundColor) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;

    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
    virtual void ShowRewardedAd(const std::string& unitId) = 0;

    // The SDK's own device classes and facts.
    virtual bool IsTablet() const = 0;
    virtual float ScreenDpi() const = 0;
    virtual bool HasNetworkConnection() const = 0;

    // Moves the SDK's own timers along, once per frame, by real seconds.
    virtual void Poll(double /*realSeconds*/) {}
};

}  // namespace services
