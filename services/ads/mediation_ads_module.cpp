/*
 * Turns the game's load and show requests into calls on a mediation SDK, and the SDK's events back
 * into one-time answers. The SDK has to report its start before requests get through; until then
 * they answer FAIL. For a full-screen ad the caller's callback is parked in that kind's
 * AdsStateData, the SDK is asked, and a later event handler gives the callback to Report, which
 * passes it on through SafeInvoke. Banners skip this state and are answered straight away.
 * Readiness is asked of the SDK each time, while isLoading keeps a second load from starting.
 */
#include "services/ads/mediation_ads_module.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "services/ads/safe_invoke.h"

namespace services {

namespace {

std::string Trim(const std::string& text) {
    // The parameter is unsigned char because std::isspace is undefined for negative values other
    // than EOF, which a plain char can hold.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    // The reverse search's base() is one past the last character kept: for " ab " the range runs
    // from 1 to 3. With nothing but spaces, begin lands at the end and end at the start, so the
    // check below returns an empty string.
    const auto end = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return begin < end ? std::string(begin, end) : std::string();
}

constexpr unsigned kWhite = 0xFFFFFF;

}  // namespace

// Takes ownership of the SDK, which must not be null, since later calls use it unchecked.
MediationAdsModule::MediationAdsModule(engine::Dispatcher& mainThread, std::unique_ptr<IMediationSdk> sdk,
                                       bool isAndroid, bool verboseLogging)
    : m_MainThread(mainThread), m_Sdk(std::move(sdk)), m_IsAndroid(isAndroid), m_IsVerbose(verboseLogging) {}

void MediationAdsModule::Init(const AdsConfig& config, bool isAcceptConsent, bool isAutoReload,
                              std::function<void(bool)> afterInit) {
    // Works on a copy, so trimming the ids leaves the caller's config untouched.
    AdsPlatformConfig chosen = m_IsAndroid ? config.android : config.ios;
    chosen.appID = Trim(chosen.appID);
    chosen.interstitialID = Trim(chosen.interstitialID);
    chosen.bannerID = Trim(chosen.bannerID);
    chosen.rewardID = Trim(chosen.rewardID);
    // Returning here leaves m_IsInit false and never calls afterInit, so a caller must not wait
    // for it. Later loads and shows go on answering FAIL.
    if (chosen.appID.empty()) {
        engine::log::Warn("ads: no app id: the game runs without ads");
        return;
    }
    m_Sdk->SetSdkKey(chosen.appID);
    if (m_IsVerbose) m_Sdk->SetVerboseLogging(true);
    m_Config = std::move(chosen);
    m_IsAutoReload = isAutoReload;
    m_IsAcceptConsent = isAcceptConsent;
    // The SDK may answer on any thread, and may outlive this module.
    m_Sdk->Initialize([this, alive = std::weak_ptr<bool>(m_Alive), afterInit = std::move(afterInit)] {
        // The weak pointer expires with the module, so a late answer from the SDK is dropped, and
        // afterInit with it.
        if (!alive.expired()) OnSdkInitialized(afterInit);
    });
}

void MediationAdsModule::OnSdkInitialized(const std::function<void(bool)>& afterInit) {
    // Set before afterInit runs, because that callback may load ads at once and Load refuses while
    // this is false. The SDK callbacks are installed before it for the same reason: an early
    // load's result needs somewhere to go.
    m_IsInit = true;
    m_Sdk->SetHasUserConsent(true);
    MediationCallbacks c;
    c.onBannerClicked = [] { engine::log::Info("Banner clicked"); };
    c.onBannerLoaded = [] { engine::log::Info("Banner loaded"); };
    c.onBannerLoadFailed = [](int code) { engine::log::Info("Banner failed to load: {}", code); };
    c.onBannerCollapsed = [] { engine::log::Info("Banner collapsed"); };
    c.onBannerExpanded = [] { engine::log::Info("Banner expanded"); };
    c.onInterstitialLoaded = [this] { OnInterstitialLoaded(); };
    c.onInterstitialLoadFailed = [this](int code) { OnInterstitialLoadFailed(code); };
    c.onInterstitialDisplayFailed = [this](int code) { OnInterstitialDisplayFailed(code); };
    c.onInterstitialHidden = [this] { OnInterstitialHidden(); };
    c.onRewardedLoaded = [this] { OnRewardedLoaded(); };
    c.onRewardedLoadFailed = [this](int code) { OnRewardedLoadFailed(code); };
    c.onRewardedDisplayFailed = [this](int code) { OnRewardedDisplayFailed(code); };
    c.onRewardedHidden = [this] { OnRewardedHidden(); };
    c.onRewardReceived = [this] { OnRewardReceived(); };
    m_Sdk->SetCallbacks(std::move(c));
    if (afterInit) afterInit(true);
}

std::string MediationAdsModule::GetInfo(AdsEnum kind) const {
    switch (kind) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM: return m_Config.bannerID;
        case AdsEnum::INTERSTITIAL: return m_Config.interstitialID;
        case AdsEnum::REWARD: return m_Config.rewardID;
    }
    return "MediationAdsModule";
}

void MediationAdsModule::Report(AdsCallback& pending, const AdsEventArgs& result) {
    // The slot is emptied before the callback is passed on, so one request is answered at most
    // once and a repeated event cannot reach the same caller again. The explicit null matters
    // because a moved-from std::function is left in an unspecified state.
    AdsCallback callback = std::move(pending);
    pending = nullptr;
    SafeInvoke(m_MainThread, std::move(callback), result);
}

// --- loading ---

void MediationAdsModule::Load(AdsEnum kind, AdsCallback callback) {
    if (!m_IsInit) {
        SafeInvoke(m_MainThread, std::move(callback), AdsEventArgs::FAIL);
        return;
    }
    switch (kind) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM: LoadBanner(kind, std::move(callback)); break;
        case AdsEnum::INTERSTITIAL: LoadInterstitial(std::move(callback)); break;
        case AdsEnum::REWARD: LoadReward(std::move(callback)); break;
    }
}

void MediationAdsModule::LoadBanner(AdsEnum kind, AdsCallback callback) {
    if (m_Config.bannerID.empty()) {
        SafeInvoke(m_MainThread, std::move(callback), AdsEventArgs::FAIL_NO_ID);
        return;
    }
    m_BannerAdsPos = kind == AdsEnum::BANNER_TOP ? BannerPosition::TopCenter : BannerPosition::BottomCenter;
    m_Sdk->CreateBanner(m_Config.bannerID, m_BannerAdsPos, kWhite);
    // DONE means the banner was requested, not that it has arrived: the SDK's own banner events
    // are only logged.
    SafeInvoke(m_MainThread, std::move(callback), AdsEventArgs::DONE);
}

void MediationAdsModule::LoadInterstitial(AdsCallback callback) {
    if (m_Config.interstitialID.empty()) {
        SafeInvoke(m_MainThread, std::move(callback), AdsEventArgs::FAIL_NO_ID);
        return;
    }
    // The latest caller is the one told: a second request replaces the first.
    m_FullAdsState.onLoad = std::move(callback);
    // While a load is running, a new request changes who is told but does not ask the SDK again.
    if (m_FullAdsState.isLoading) return;
    if (IsInterstitialReady()) {
        Report(m_FullAdsState.onLoad, AdsEventArgs::DONE);
        return;
    }
    // The flags are set before the SDK call, so an SDK that answers within the call is handled
    // correctly. Set afterwards, isLoading would stay true and block later loads.
    m_FullAdsState.isLoading = true;
    m_FullAdsState.isLoaded = false;
    m_FullAdsState.isWaitToShow = false;
    m_Sdk->LoadInterstitial(m_Config.interstitialID);
}

void MediationAdsModule::LoadReward(AdsCallback callback) {
    if (m_Config.rewardID.empty()) {
        SafeInvoke(m_MainThread, std::move(callback), AdsEventArgs::FAIL_NO_ID);
        return;
    }
    m_RewardAdsState.onLoad = std::move(callback);
    // The running load will answer the callback just stored.
    if (m_RewardAdsState.isLoading) return;
    // Unlike the interstitial, a ready rewarded ad reports nothing here.
    if (IsRewardReady()) return;
    m_RewardAdsState.isLoading = true;
    m_RewardAdsState.isLoaded = false;
    m_RewardAdsState.isWaitToShow = false;
    m_Sdk->LoadRewardedAd(m_Config.rewardID);
}

void MediationAdsModule::OnInterstitialLoaded() {
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = true;
    Report(m_FullAdsState.onLoad, AdsEventArgs::DONE);
}

void MediationAdsModule::OnInterstitialLoadFailed(int code) {
    engine::log::Warn("InterstitialAd_OnAdFailedToLoad : {}", code);
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    // Report has to come before the retry: LoadInterstitial stores its empty callback in onLoad
    // and would wipe out the caller's before it heard of the failure.
    Report(m_FullAdsState.onLoad, AdsEventArgs::FAIL);
    // The retry needs isLoading cleared above, or LoadInterstitial would return early. A
    // successful load does not reset the count, so the retries are a shared allowance and not a
    // fresh one for each request.
    if (m_LoadFullAdCount < kMaxImmediateReloads) {
        ++m_LoadFullAdCount;
        engine::log::Info("Reload full ad after failed to load:{}", m_LoadFullAdCount);
        LoadInterstitial({});
    }
}

void MediationAdsModule::OnRewardedLoaded() {
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = true;
    Report(m_RewardAdsState.onLoad, AdsEventArgs::DONE);
}

void MediationAdsModule::OnRewardedLoadFailed(int code) {
    engine::log::Warn("RewardedAdsView_OnAdFailedToLoad : {}", code);
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    // Same order as for the interstitial: tell the caller first, then retry with an empty
    // callback. The caller has then already heard FAIL, even if a retry succeeds.
    Report(m_RewardAdsState.onLoad, AdsEventArgs::FAIL);
    if (m_LoadRewardCount < kMaxImmediateReloads) {
        ++m_LoadRewardCount;
        engine::log::Info("Reload reward after failed to load:{}", m_LoadRewardCount);
        LoadReward({});
    }
}

bool MediationAdsModule::IsInterstitialReady() const {
    // A loaded ad counts as not ready while the device is offline, and counts again once the
    // connection returns, without a new load.
    return m_Sdk->IsInterstitialReady(m_Config.interstitialID) && m_Sdk->HasNetworkConnection();
}

bool MediationAdsModule::IsRewardReady() const {
    return m_Sdk->IsRewardedAdReady(m_Config.rewardID) && m_Sdk->HasNetworkConnection();
}

bool MediationAdsModule::IsLoaded(AdsEnum kind) const {
    if (!m_IsInit) return false;
    switch (kind) {
        case AdsEnum::INTERSTITIAL: return !m_Config.interstitialID.empty() && IsInterstitialReady();
        case AdsEnum::REWARD: return !m_Config.rewardID.empty() && IsRewardReady();
        case AdsEnum::BANNER_TOP:
        // A banner counts as loaded as soon as it has an id, whether or not it was ever requested.
        case AdsEnum::BANNER_BOTTOM: return !m_Config.bannerID.empty();
    }
    return false;
}

// --- showing ---

void MediationAdsModule::Show(AdsEnum kind, AdsCallback callback) {
    if (!m_IsInit) {
        SafeInvoke(m_MainThread, std::move(callback), AdsEventArgs::FAIL);
        return;
    }
    switch (kind) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM:
            m_Sdk->ShowBanner(m_Config.bannerID);
            SafeInvoke(m_MainThread, std::move(callback), AdsEventArgs::DONE);
            break;
        case AdsEnum::INTERSTITIAL: ShowInterstitial(std::move(callback)); break;
        case AdsEnum::REWARD: ShowReward(std::move(callback)); break;
    }
}

void MediationAdsModule::ShowInterstitial(AdsCallback callback) {
    m_FullAdsState.isWaitToShow = true;
    if (!IsInterstitialReady()) {
        // The refused caller is answered directly and onShow is left alone, so a show already in
        // progress keeps its callback.
        SafeInvoke(m_MainThread, std::move(callback), AdsEventArgs::FAIL);
        return;
    }
    m_FullAdsState.onShow = std::move(callback);
    m_Sdk->ShowInterstitial(m_Config.interstitialID);
}

void MediationAdsModule::ShowReward(AdsCallback callback) {
    if (!IsRewardReady()) {
        SafeInvoke(m_MainThread, std::move(callback), AdsEventArgs::FAIL_NOT_LOADED);
        return;
    }
    // Stored before the SDK is called, so that an event raised during the call finds it.
    m_RewardAdsState.onShow = std::move(callback);
    m_Sdk->ShowRewardedAd(m_Config.rewardID);
}

void MediationAdsModule::OnInterstitialHidden() {
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    // Closing an interstitial counts as success, but DONE carries isSkip true, so it never looks
    // like an earned reward.
    Report(m_FullAdsState.onShow, AdsEventArgs::DONE);
    if (m_IsAutoReload) LoadInterstitial({});
}

void MediationAdsModule::OnInterstitialDisplayFailed(int code) {
    engine::log::Warn("InterstitialAd_OnAdFailedToShow : {}", code);
    Report(m_FullAdsState.onShow, AdsEventArgs::FAIL);
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    if (m_IsAutoReload) LoadInterstitial({});
}

// Report empties onShow here, so when the ad is hidden afterwards there is nothing left to drop
// and the reward stands.
void MediationAdsModule::OnRewardReceived() { Report(m_RewardAdsState.onShow, AdsEventArgs::DONE_NO_SKIP); }

void MediationAdsModule::OnRewardedDisplayFailed(int code) {
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    engine::log::Warn("RewardedAdsView_OnAdFailedToShow : {}", code);
    // No reload follows, even with auto-reload on; the next rewarded ad has to be requested
    // through Load.
    Report(m_RewardAdsState.onShow, AdsEventArgs::FAIL);
}

void MediationAdsModule::OnRewardedHidden() {
    // Closed before its reward: the game is told nothing, the pending show
    // callback is dropped with the ad.
    m_RewardAdsState.onShow = nullptr;
    // Cleared before the reload, since LoadReward returns early while isLoading is set.
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    if (m_IsAutoReload) LoadReward({});
}

void MediationAdsModule::Hide(AdsEnum kind) {
    if (!m_IsInit) return;
    // Full-screen kinds are ignored, as the player closes those.
    if (kind == AdsEnum::BANNER_TOP || kind == AdsEnum::BANNER_BOTTOM) m_Sdk->HideBanner(m_Config.bannerID);
}

float MediationAdsModule::GetBannerHeight() const {
    // Scales with density, so twice the baseline dpi gives twice the pixels. It does not depend on
    // m_IsInit, so layout can ask before the SDK has started.
    return m_Sdk->ScreenDpi() / kBaselineDpi * (m_Sdk->IsTablet() ? kBannerHeightTablet : kBannerHeightPhone);
}

}  // namespace services
