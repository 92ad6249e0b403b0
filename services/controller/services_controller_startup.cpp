// The SDK start-up of the wake-up step: SDK slots, ad network and sinks.
#include "engine/core/log.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "services/ads/ads_mock.h"
#include "services/analytics/analytic_event_mock.h"
#include "services/sdk/set_up_sdk_modules.h"
#include "services/controller/services_controller.h"

namespace services {

using game::core::EventController;
using game::core::EventList;
using game::core::EventParam;

void ServicesController::InitAllServices() {
    if (isInitAllServices) return;
    isInitAllServices = true;

    // 1. First run after install.
    m_IsNewInstall = m_DataNormal->GetBool(SERVICE_FIRST_TIME_KEY, true);
    if (m_IsNewInstall) m_DataNormal->SetBool(SERVICE_FIRST_TIME_KEY, false);

    // 2. The social-network and app-analytics SDK modules.
    StartSdks();

    // 3. The placeholder network the service graph placed stays until step
    //    7 places the run's own. The platform login and leaderboard
    //    placeholders and the score module belong here once a screen uses them.

    // 4. The A/B test service over the plain store (built with the graph).

    // 5. Analytics sinks.
    CreateAnalyticsSinks();

    // 6. The remote store fetches its document; the values read until it
    //    answers are the cached or shipped ones.
    if (m_Remote->HasSource())
        m_Remote->Load(WhileAlive([this] { RaiseInitEvent(EventList::Service::REMOTE_CONFIG_LOADED); }));

    // 7. Ad network.
    StartAdsNetwork();

    // 8. Sinks in list order.
    for (const auto& sink : m_ListAnalytics) sink->Init();
    m_IsSinksStarted = true;
    PushEarlyAnalytics();

    // 9. The A/B tests, in list order.
    SetUpABTests();
}

void ServicesController::SetUpABTests() {
    for (const ABTestConfig& config : m_Setup.config.abTestConfigs)
        m_ABTest->SetUpTest(config, m_Setup.config.bundleVersion, m_IsNewInstall,
                            [this, &config](const std::string& group) {
                                PushEvent(config.KeyName, 1, {{"version", group}});
                                SetUserProperty("AB_Version", group);
                            });
}

void ServicesController::StartSdks() {
    // Placeholders first, which report a failed start: a build without these
    // SDKs keeps them. The social readiness event goes out whatever the
    // result, the app-analytics one only on success.
    m_SetUpSocial = std::make_unique<SetUpSdkMock>();
    m_SetUpAnalytics = std::make_unique<SetUpSdkMock>();
    if (!m_Setup.isEditor) {
        if (m_Setup.device.social)
            m_SetUpSocial = std::make_unique<SetUpSocialSdkModule>(*m_Setup.device.social, MainThread());
        if (m_Setup.device.appAnalytics)
            m_SetUpAnalytics = std::make_unique<SetUpAnalyticsSdkModule>(*m_Setup.device.appAnalytics);
    }
    m_SetUpSocial->Init(WhileAlive([this](bool) { RaiseInitEvent(EventList::Service::SOCIAL_SDK_LOADED); }));
    m_SetUpAnalytics->Init(WhileAlive([this](bool isSuccess) {
        if (isSuccess) RaiseInitEvent(EventList::Service::ANALYTICS_SDK_LOADED);
    }));
}

void ServicesController::CreateAnalyticsSinks() {
    m_ListAnalytics.clear();
    m_AppAnalytic = nullptr;
    m_AttributionAnalytic = nullptr;
    const DeviceModules& device = m_Setup.device;
    if (m_Setup.config.IsTestNoAnalytic || m_Setup.isEditor) {
        m_ListAnalytics.push_back(std::make_unique<AnalyticEventMock>());
    } else if (device.makeAnalyticsSinks) {
        for (auto& sink : device.makeAnalyticsSinks())
            if (sink) m_ListAnalytics.push_back(std::move(sink));
    } else {
        m_ListAnalytics.push_back(std::make_unique<SocialAnalyticEvent>(*device.social));
        auto app = std::make_unique<AppAnalyticModule>(*m_SetUpAnalytics, *device.appAnalytics);
        m_AppAnalytic = app.get();
        m_ListAnalytics.push_back(std::move(app));
        const PlatformConfig& ids = m_Setup.config.attributionConfig;
        auto attribution = std::make_unique<AttributionAnalyticModule>(*device.attribution, ids.androidID, ids.iosID,
                                                                       device.isAndroid);
        m_AttributionAnalytic = attribution.get();
        m_ListAnalytics.push_back(std::move(attribution));
    }
    engine::log::Info("Analytics SDK version: {}", m_Setup.config.analyticsSdkVersion);
}

void ServicesController::StartAdsNetwork() {
    if (m_Setup.isEditor) {
        m_Ads = std::make_unique<AdsMock>(MainThread(), m_Setup.config.IsEditorAdsLoaded);
        EventController::RaiseEvent(EventList::Service::INIT_AD_DONE, EventParam(this));
        return;
    }
    std::unique_ptr<IAdsNetwork> network = m_Setup.device.makeAdsNetwork(MainThread());
    if (!network) {
        engine::log::Error("the device build gave no ad network: the game runs without ads");
        return;
    }
    IAdsNetwork& started = *network;
    m_Network = &started;
    m_LastPollTime = RealTime();
    // The ad service at once: until its start reports, it answers "not
    // loaded" and fails every show.
    m_Ads = std::move(network);
    started.Init(m_Setup.config.MediationConfig, /*isAcceptConsent=*/true, /*isAutoReload=*/true,
                 WhileAlive([this](bool isSuccess) { OnAdsNetworkInit(isSuccess); }));
    started.SetOnClick(AdsEnum::BANNER_BOTTOM, WhileAlive([this] { PushEvent(CLICK_BANNER_EVENT); }));
    RequestAdvertisingId();
}

void ServicesController::RequestAdvertisingId() {
    const std::string stored = m_DataNormal->GetString(USER_IDFA_KEY, "");
    if (!stored.empty()) {
        m_UserIDFA = stored;
        engine::log::Info("advertisingId {}", m_UserIDFA);
        return;
    }
    if (!m_Setup.requestAdvertisingId) return;
    m_Setup.requestAdvertisingId(
        [this, alive = std::weak_ptr<bool>(m_Alive)](std::string id, bool trackingEnabled, std::string error) {
            MainThread().Post([this, alive, id = std::move(id), trackingEnabled, error = std::move(error)] {
                if (alive.expired()) return;
                engine::log::Info("advertisingId {} , {} , {}", id, trackingEnabled, error);
                // In memory only: the id is the device's, not the game's to keep.
                if (!id.empty()) m_UserIDFA = id;
            });
        });
}

void ServicesController::OnAdsNetworkInit(bool isSuccess) {
    // A failed start raises nothing: the network stays and answers "not
    // loaded", and the game runs without ads.
    if (!isSuccess) return;
    m_Ads->Load(AdsEnum::BANNER_BOTTOM, {});
    m_Ads->Load(AdsEnum::INTERSTITIAL, {});
    m_Ads->Load(AdsEnum::REWARD, {});
    RaiseInitEvent(EventList::Service::INIT_AD_DONE);
}

}  // namespace services
