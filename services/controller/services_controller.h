#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/data/player_prefs_module.h"
#include "game/core/data/secure_player_prefs_module.h"
#include "game/core/data/security_settings.h"
#include "game/core/data/store_provider.h"
#include "game/core/events/event_behaviour.h"
#include "game/core/events/event_listener.h"
#include "game/core/events/locators.h"
#include "services/abtest/analytic_ab_test_module.h"
#include "services/abtest/remote_config_store.h"
#include "services/ads/ads_network.h"
#include "services/ads/ads_service.h"
#include "services/ads/banner_height.h"
#include "services/analytics/analytic_event.h"
#include "services/analytics/analytic_event_data.h"
#include "services/analytics/analytic_event_sink.h"
#include "services/analytics/analytics_sinks.h"
#include "services/sdk/app_analytics_sdk.h"
#include "services/sdk/attribution_sdk.h"
#include "services/sdk/social_sdk.h"
#include "services/analytics/event_count_module.h"
#include "services/analytics/retention_module.h"
#include "services/config/services_config.h"
#include "services/controller/service_data.h"
#include "services/online/region_table.h"
#include "services/online/time_server.h"
#include "services/online/user_location.h"
#include "services/sdk/set_up_sdk_service.h"

namespace engine {
class UrlOpener;
class HttpClient;
}  // namespace engine

namespace services {

// The outside SDKs of a device build; the desktop build brings its own
// desktop ones (the house ad network, analytics to files and a collector).
struct DeviceModules {
    // The ad-mediation network.
    AdsNetworkFactory makeAdsNetwork;
    // The social-network, app-analytics and attribution SDKs, which the
    // controller starts and builds its three sinks over. Not needed when
    // IsTestNoAnalytic is set or makeAnalyticsSinks is given.
    std::shared_ptr<ISocialSdk> social;
    std::shared_ptr<IAppAnalyticsSdk> appAnalytics;
    std::shared_ptr<IAttributionSdk> attribution;
    // Sinks of a test's own in place of the three SDK sinks.
    std::function<std::vector<std::unique_ptr<IAnalyticEvent>>()> makeAnalyticsSinks;
    // Which platform's ids to use (ads, attribution).
    bool isAndroid = false;
};

// What the tracking-permission statistics say about the app and device.
struct AppInfo {
    std::string bundleId = "com.fizzwell.game";
    std::string deviceModel = "desktop";
    std::string osVersion;
};

// What the scene assembly hands the controller.
struct ServicesSetup {
    // Opened by the app; must outlive the controller.
    engine::PreferenceStore& prefs;
    game::core::SecuritySettings security;
    // assets/config/services_config.json
    ServicesConfig config{};
    // The placeholder run: no ad network and no analytics SDK is started; the
    // placeholder network answers "loaded" as IsEditorAdsLoaded says,
    // interstitials are skipped (their close callback runs), rewards are paid
    // without an ad, and analytics go to the log. The desktop build always
    // is one, as is a device build run inside the editor.
    bool isEditor = true;
    // The placeholder run's answer to "is a rewarded ad ready". On by
    // default: that run pays every reward at once, so the buttons that offer
    // one should show.
    bool isRewardLoaded = true;
    // The app's main-thread queue, drained by its frame loop; must outlive
    // the controller. Without one the controller keeps its own queue and
    // drains it in its frame update.
    engine::Dispatcher* mainThread = nullptr;
    // Needed when isEditor is off.
    DeviceModules device{};
    // The engine's HTTP client, polled by the app's frame loop; null: no
    // fetches (the remote configuration stays the cached or shipped one).
    engine::HttpClient* http = nullptr;
    // Where the support mail leaves the game; must outlive the controller.
    engine::UrlOpener* urlOpener = nullptr;
    // Named in the support mail.
    std::string productName = "Fizzwell";
    std::string appVersion{};
    // assets/config/region_table.json, for the country lookup.
    RegionTable regions{};
    AppInfo app{};
    // The platform's advertising-identifier request; its answer (the id,
    // whether tracking is allowed, an error text) may come on any thread.
    // Null on platforms without one.
    std::function<void(std::function<void(std::string id, bool trackingEnabled, std::string error)>)>
        requestAdvertisingId{};
};

// The one way from the game to everything outside it: the preference stores,
// the ad network and the analytics sinks, with a small facade for the rest
// of the game. The service graph is built once, on the first call of any
// accessor or at the wake-up step, in a fixed order: later services are given
// the earlier ones. The outside SDKs are started at the wake-up step, which
// the event bus holds back until consent has been answered.
//
// Everything here runs on the main thread; ad results arrive through the
// main-thread queue in a later frame.
class ServicesController : public engine::ComponentOf<ServicesController>,
                           public game::core::IStoreProvider,
                           public game::core::IController,
                           public game::core::IEventListener,
                           public game::core::IEventAwake,
                           public game::core::IEventStart,
                           public game::core::IEventUpdate,
                           public game::core::IEventPauseApp,
                           public game::core::IEventQuitApp {
public:
    using Callback = std::function<void()>;

    static constexpr const char* SERVICE_DATA_KEY = "ServiceData";
    static constexpr const char* SERVICE_FIRST_TIME_KEY = "ServiceFirstTime";
    // The server clock's address, in the protected store.
    static constexpr const char* SERVER_URL_KEY = "ServerUrl";
    static constexpr float TIME_SERVER_DELAY = 60;
    static constexpr const char* SHOW_FULL_AD_EVENT = "show_full_ad";
    static constexpr const char* INTER_50_EVENT = "inter_50";
    static constexpr const char* SHOW_REWARD_AD_EVENT = "show_reward_ad";
    static constexpr const char* REWARD_15_EVENT = "reward_15";
    static constexpr const char* CLICK_BANNER_EVENT = "click_banner_ads";
    static constexpr const char* USER_IDFA_KEY = "UserIDFA";

    // Throws std::invalid_argument for security settings that
    // game::core::CheckSecuritySettings refuses, and for a device run
    // without the modules it needs, so a bad setup fails at assembly and not
    // halfway through start-up.
    explicit ServicesController(ServicesSetup setup);
    // A copy (from a template) keeps the setup only and builds its own graph.
    ServicesController(const ServicesController& other);
    ~ServicesController() override;

    // Registers as ServicesController and as the IStoreProvider of the layer
    // below.
    void LocateController() override;

    // --- accessors; each builds the service graph first ---
    game::core::IJsonService& Json() override;
    game::core::IDataService& DataNormal() override;
    game::core::IDataService& DataSecure() override;
    // The store remote-configuration keys are read from.
    game::core::IDataService& DataRemote();
    RemoteConfigStore& RemoteConfig();
    // The placeholder network (nothing loaded) until the SDK start-up places
    // the run's own.
    IAdsService& Ads();
    // The record read under "ServiceData", also shared through the Pool.
    ServiceData& GetServiceData();
    // The server clock: started at the wake-up step with automatic requests
    // every 60 seconds.
    ITimeServer& TimeServer();
    // The country lookup.
    IUserLocation& Location();
    // Asks the server clock now; on success the day counters are brought up
    // to date and "Service.UPDATE_TIME_SERVER" is raised.
    void RequestTimeServer();

    // The queue ad results and SDK answers reach game code through.
    engine::Dispatcher& MainThread();
    // The A/B test service; the tests are set up at the wake-up step.
    AnalyticABTestModule& ABTest();
    const std::vector<ABTestConfig>& ABTestConfigs() const { return m_Setup.config.abTestConfigs; }

    // --- ads ---
    // An interstitial is loaded.
    bool IsCanShowFullAds();
    // As IsCanShowFullAds, and no interstitial has finished in this run or
    // at least `seconds` of real time have passed since the last one.
    bool IsCanShowFullAdsWithTime(float seconds);
    // Shows an interstitial now. canShow runs if it was shown, cantShow if it
    // could not be, close last in either case. Without ads only close runs.
    void ShowFullAds(Callback closeCallback, Callback canShowCallback = {}, Callback cantShowCallback = {});
    // ShowFullAds when the gap since the last interstitial allows; otherwise
    // only close runs. Answers whether a show was attempted.
    bool ShowFullAdsWithTime(float seconds, Callback closeCallback, Callback canShowCallback = {});
    // close means the reward is to be paid, skip that it is not. With
    // isResetInterCD a shown rewarded ad restarts the interstitial gap.
    // Nothing runs for a rewarded ad closed before its reward.
    void ShowRewardAds(Callback closeCallback, Callback skipCallback = {}, bool isResetInterCD = true);
    bool IsRewardLoaded();
    // Whatever type is passed, it acts on the bottom banner.
    void SetActiveBanner(AdsEnum bannerType, bool isActive);
    // Real time since start of the last finished interstitial (or rewarded
    // ad that restarts the gap); -1 until the first.
    double LastFullAdsTime() const { return lastFullAdsTime; }
    // The height of the strip kept free for the bottom banner, in canvas
    // units of that scaler.
    float GetBannerHeight(const CanvasScaler& scaler);

    // --- analytics ---
    void PushEvent(const AnalyticEvent& evt);
    // The event of that class of TrackingEvent ("ClickPause"), for screens
    // that name what happened by its class; an unknown name is logged and
    // pushed as it is.
    void PushTrackingEvent(const std::string& className);
    // Adds "count" (this event's pushes on the install, this one included),
    // "Dx" and "Dy" to the parameters, then hands them to every sink. Pushes
    // and properties that come before the sinks exist (other controllers'
    // wake-up steps) are kept and handed out once the sinks are started.
    void PushEvent(const std::string& eventName, float value = 1, AnalyticParams params = {});
    void SetUserProperty(const std::string& name, const std::string& value);

    // --- support ---
    // Opens a mail to the support address with the product, its version and
    // the platform in it (support_mail.h); false when it could not be opened.
    bool SendEmail();
    // The device's advertising identifier, once known; kept in memory only.
    const std::string& UserIDFA() const { return m_UserIDFA; }

    // --- start-up ---
    // Raises the event with this controller as sender, or, until the start
    // step, queues it; the start step raises the queue in arrival order.
    void RaiseInitEvent(const std::string& eventName);

    // Posts the tracking-permission statistics form; the answer is not read.
    void SendATTAnalytic(const std::string& eventName);

    // Writes the services record into the protected store, then both stores
    // to disk; false when any of it failed (the rest is still written).
    bool SaveData();

    // The service graph has been built.
    bool IsInit() const { return isInit; }
    // The SDK start-up has run.
    bool IsInitAllServices() const { return isInitAllServices; }
    bool IsNewInstall() const { return m_IsNewInstall; }
    // "Service.COUNT_ONE_SEC" events heard on the bus in this run.
    int OneSecTicks() const { return m_OneSecTicks; }

    // --- lifecycle from the event bus ---
    bool IsActive() const override { return engine::Component::IsActive(); }
    void OnEventRaise(const std::string& gameEvent, game::core::EventParam param) override;
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;
    void BehaviourPauseApp(bool isPause) override;
    void BehaviourQuitApp() override;

private:
    void BuildServiceGraphOnce();
    void InitAllServices();
    void StartSdks();
    void CreateAnalyticsSinks();
    void StartAdsNetwork();
    void OnAdsNetworkInit(bool isSuccess);
    void RequestAdvertisingId();
    void PushCachedEvents();
    void PushEarlyAnalytics();
    void OnTimeServerChecked(bool isSuccess);
    void SetUpABTests();
    engine::Routine IECountOneSec();

    // The build has ads to show: not switched off and not the placeholder run.
    bool HasAds() const;
    bool IsFullAdsGapOver(float seconds) const;
    double RealTime() const;
    void OnFullAdsResult(const AdsEventArgs& result, const Callback& close, const Callback& canShow,
                         const Callback& cantShow);
    void OnRewardAdsResult(const AdsEventArgs& result, const Callback& close, const Callback& skip,
                           bool isResetInterCD);
    // Wraps a member call for a callback that may outlive this controller.
    template <class F>
    auto WhileAlive(F f) {
        return [alive = std::weak_ptr<bool>(m_Alive), f = std::move(f)](auto&&... args) {
            if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
        };
    }

    ServicesSetup m_Setup;
    bool isInit = false;
    bool isInitAllServices = false;
    bool isInitAwake = false;
    double lastFullAdsTime = -1;
    bool m_IsNewInstall = true;
    bool m_IsInitializing = true;
    std::vector<std::string> m_InitEvents;
    engine::RoutineHandle oneSec;
    int m_OneSecTicks = 0;

    // Before everything that may queue work on it.
    std::unique_ptr<engine::Dispatcher> m_OwnMainThread;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

    std::unique_ptr<game::core::JsonService> m_Json;
    std::unique_ptr<game::core::PlayerPrefsModule> m_DataNormal;
    std::unique_ptr<game::core::SecurePlayerPrefsModule> m_DataSecure;
    game::core::IDataService* m_DataRemote = nullptr;
    std::unique_ptr<RemoteConfigStore> m_Remote;
    std::unique_ptr<EventCountModule> m_EventCount;
    std::unique_ptr<RetentionModule> m_Retention;
    std::unique_ptr<UserLocationIP> m_Location;
    std::unique_ptr<TimeServerModule> m_TimeServer;
    std::shared_ptr<ServiceData> m_ServiceData;
    engine::Random m_ABRandom;
    std::unique_ptr<AnalyticABTestModule> m_ABTest;

    std::unique_ptr<ISetUpSdkService> m_SetUpSocial;
    std::unique_ptr<ISetUpSdkService> m_SetUpAnalytics;
    std::unique_ptr<IAdsService> m_Ads;
    // The device run's network (m_Ads then), polled every frame.
    IAdsNetwork* m_Network = nullptr;
    double m_LastPollTime = 0;
    std::vector<std::unique_ptr<IAnalyticEvent>> m_ListAnalytics;
    // Within m_ListAnalytics when the SDK sinks exist.
    IAnalyticEvent* m_AppAnalytic = nullptr;
    AttributionAnalyticModule* m_AttributionAnalytic = nullptr;
    bool m_IsSinksStarted = false;
    std::string m_UserIDFA;
    std::vector<AnalyticEventData> m_EarlyEvents;
    std::vector<std::pair<std::string, std::string>> m_EarlyProperties;
};

}  // namespace services
