// The controller's graph, stores, lifecycle and readiness queue.
#include "services/controller/services_controller.h"

#include <exception>
#include <random>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "services/ads/ads_mock.h"

namespace services {

using game::core::EventController;
using game::core::EventList;
using game::core::EventParam;

namespace {

void CheckSetup(const ServicesSetup& setup) {
    if (const std::string problem = game::core::CheckSecuritySettings(setup.security); !problem.empty())
        throw std::invalid_argument("services: security settings: " + problem);
    if (setup.isEditor) return;
    if (!setup.device.makeAdsNetwork) throw std::invalid_argument("services: a device run needs its ad network");
    const DeviceModules& d = setup.device;
    if (!setup.config.IsTestNoAnalytic && !d.makeAnalyticsSinks && !(d.social && d.appAnalytics && d.attribution))
        throw std::invalid_argument("services: a device run needs its analytics SDKs (or IsTestNoAnalytic)");
}

}  // namespace

ServicesController::ServicesController(ServicesSetup setup) : m_Setup(std::move(setup)) {
    CheckSetup(m_Setup);
    if (!m_Setup.mainThread) m_OwnMainThread = std::make_unique<engine::Dispatcher>();
}

ServicesController::ServicesController(const ServicesController& other)
    : engine::ComponentOf<ServicesController>(other),
      game::core::IStoreProvider(other),
      game::core::IController(other),
      m_Setup(other.m_Setup) {
    if (!m_Setup.mainThread) m_OwnMainThread = std::make_unique<engine::Dispatcher>();
}

ServicesController::~ServicesController() {
    game::core::Controllers::Remove<ServicesController>(this);
    game::core::Controllers::Remove<game::core::IStoreProvider>(this);
}

void ServicesController::LocateController() {
    game::core::Controllers::Add<ServicesController>(this);
    game::core::Controllers::Add<game::core::IStoreProvider>(this);
}

// --- accessors ---

game::core::IJsonService& ServicesController::Json() {
    BuildServiceGraphOnce();
    return *m_Json;
}

game::core::IDataService& ServicesController::DataNormal() {
    BuildServiceGraphOnce();
    return *m_DataNormal;
}

game::core::IDataService& ServicesController::DataSecure() {
    BuildServiceGraphOnce();
    return *m_DataSecure;
}

game::core::IDataService& ServicesController::DataRemote() {
    BuildServiceGraphOnce();
    return *m_DataRemote;
}

RemoteConfigStore& ServicesController::RemoteConfig() {
    BuildServiceGraphOnce();
    return *m_Remote;
}

IAdsService& ServicesController::Ads() {
    BuildServiceGraphOnce();
    return *m_Ads;
}

ServiceData& ServicesController::GetServiceData() {
    BuildServiceGraphOnce();
    return *m_ServiceData;
}

AnalyticABTestModule& ServicesController::ABTest() {
    BuildServiceGraphOnce();
    return *m_ABTest;
}

engine::Dispatcher& ServicesController::MainThread() {
    return m_Setup.mainThread ? *m_Setup.mainThread : *m_OwnMainThread;
}

ITimeServer& ServicesController::TimeServer() {
    BuildServiceGraphOnce();
    return *m_TimeServer;
}

IUserLocation& ServicesController::Location() {
    BuildServiceGraphOnce();
    return *m_Location;
}

void ServicesController::RequestTimeServer() {
    TimeServer().RequestTimeNow(WhileAlive([this](bool isSuccess) { OnTimeServerChecked(isSuccess); }));
}

void ServicesController::OnTimeServerChecked(bool isSuccess) {
    if (!isSuccess) return;
    m_Retention->UpdateTimeNow(m_TimeServer->GetTimeNowToLocal());
    EventController::RaiseEvent(EventList::Service::UPDATE_TIME_SERVER, EventParam(this));
}

// Still to come, each behind its own interface: the time formatter, and the
// platform login, leaderboard and score modules.

void ServicesController::BuildServiceGraphOnce() {
    if (isInit) return;
    // Set first, so a service that reaches back into an accessor while being
    // built does not start a second build.
    isInit = true;

    // 1. JSON service.
    m_Json = std::make_unique<game::core::JsonService>();
    // 2. Time formatter: not in this build.
    // 3. Plain store, given the JSON service.
    m_DataNormal = std::make_unique<game::core::PlayerPrefsModule>(*m_Json, m_Setup.prefs);
    // 4. Protected store, given the JSON service.
    m_DataSecure = std::make_unique<game::core::SecurePlayerPrefsModule>(*m_Json, m_Setup.prefs, m_Setup.security);
    // The remote store: the last fetched document (kept in the plain store)
    // or the shipped one, until the wake-up step's fetch answers.
    m_Remote = std::make_unique<RemoteConfigStore>(
        *m_Json, *m_DataNormal, GameRemoteConfigSchema(m_Setup.config.remoteCustomEventAnalytics),
        RemoteConfigSource{m_Setup.config.remoteConfigUrl, m_Setup.config.remoteConfigDocument, m_Setup.http});
    m_DataRemote = m_Remote.get();
    // 5. Country lookup over the geo-IP service.
    m_Location = std::make_unique<UserLocationIP>(m_Setup.http, m_Setup.config.hosts.geoIpHost, m_Setup.regions,
                                                  m_Setup.isEditor);
    // 7. Event counters over the plain store.
    m_EventCount = std::make_unique<EventCountModule>(*m_DataNormal);
    // 8. Day counters over the plain store; the server-time client brings
    //    them up to date once it exists.
    m_Retention = std::make_unique<RetentionModule>(*m_DataNormal);
    // 9. The services record, shared through the Pool. A damaged entry gives
    //    a fresh record (the stores have logged why).
    m_ServiceData = std::make_shared<ServiceData>(m_DataSecure->GetObject(SERVICE_DATA_KEY, ServiceData{}));
    game::core::Pool::Set(m_ServiceData);
    // 6. The server clock (after the services record, which holds its check
    //    kind): its address from the protected store, by default the game
    //    API's time endpoint.
    const std::string timeUrl = m_DataSecure->GetString(SERVER_URL_KEY,
                                                        m_Setup.config.hosts.gameApiHost + TimeServerModule::PATH);
    m_TimeServer = std::make_unique<TimeServerModule>(m_Setup.http, *this, timeUrl);
    m_TimeServer->SetCheckType(m_ServiceData->timeCheckType);

    // Answers "nothing loaded" until the SDK start-up places the run's own
    // network, so the facade works before the wake-up step.
    m_Ads = std::make_unique<AdsMock>(MainThread(), false);

    // The A/B test service over the plain store. A device build stops on a
    // broken test, so it never reaches players unnoticed.
    m_ABRandom.Seed(std::random_device{}());
    m_ABTest = std::make_unique<AnalyticABTestModule>(*m_DataNormal, m_ABRandom, !m_Setup.isEditor);
}

bool ServicesController::SaveData() {
    BuildServiceGraphOnce();
    const bool recordWritten = m_DataSecure->SetObject(SERVICE_DATA_KEY, *m_ServiceData);
    if (!recordWritten) engine::log::Error("the services record could not be written; the stored one is kept");
    const bool normalSaved = m_DataNormal->Save();
    const bool secureSaved = m_DataSecure->Save();
    return recordWritten && normalSaved && secureSaved;
}

// --- lifecycle ---

void ServicesController::BehaviourAwake() {
    if (isInitAwake) return;
    isInitAwake = true;
    // The main-thread queue needs no waking: the app's frame loop drains its
    // own, and BehaviourUpdate drains the controller's.
    BuildServiceGraphOnce();
    InitAllServices();
    m_TimeServer->RequestTimeAuto(TIME_SERVER_DELAY,
                                  WhileAlive([this](bool isSuccess) { OnTimeServerChecked(isSuccess); }));
}

void ServicesController::BehaviourStart() {
    m_IsInitializing = false;
    // Moved out first: a handler may raise more readiness events, which now
    // go out at once.
    const std::vector<std::string> queued = std::exchange(m_InitEvents, {});
    for (const std::string& eventName : queued) EventController::RaiseEvent(eventName, EventParam(this));
    if (!IsRoutineRunning(oneSec)) oneSec = StartRoutine(IECountOneSec());
}

void ServicesController::BehaviourUpdate(float) {
    if (m_OwnMainThread) m_OwnMainThread->Drain();
    // Real time: an ad counts down while it holds the game paused.
    const double now = RealTime();
    const double elapsed = now - m_LastPollTime;
    m_LastPollTime = now;
    if (m_Network) m_Network->Poll(elapsed);
    if (!m_Setup.isEditor && m_Setup.device.appAnalytics) m_Setup.device.appAnalytics->Poll(elapsed);
}

void ServicesController::BehaviourPauseApp(bool isPause) {
    if (isPause) SaveData();
}

void ServicesController::BehaviourQuitApp() { SaveData(); }

void ServicesController::RaiseInitEvent(const std::string& eventName) {
    if (m_IsInitializing) {
        m_InitEvents.push_back(eventName);
        return;
    }
    EventController::RaiseEvent(eventName, EventParam(this));
}

void ServicesController::OnEventRaise(const std::string& gameEvent, EventParam) {
    if (gameEvent == EventList::Service::COUNT_ONE_SEC) {
        ++m_OneSecTicks;
    } else if (gameEvent == EventList::Service::SOCIAL_SDK_LOADED ||
               gameEvent == EventList::Service::ANALYTICS_SDK_LOADED) {
        PushCachedEvents();
        // The app-analytics sink's custom-event switch
        // (remoteCustomEventAnalytics) is read from the remote store here
        // once a device sink takes it; the fetch started at the wake-up step.
    }
}

engine::Routine ServicesController::IECountOneSec() {
    for (;;) {
        co_await engine::RealSeconds{1};
        // A failing listener must not end the tick: the countdowns that run
        // on it would stop for the rest of the run.
        try {
            EventController::RaiseEvent(EventList::Service::COUNT_ONE_SEC, EventParam(this));
        } catch (const std::exception& e) {
            engine::log::Error("{} listener failed: {}", EventList::Service::COUNT_ONE_SEC, e.what());
        } catch (...) {
            engine::log::Error("{} listener failed with an unknown error", EventList::Service::COUNT_ONE_SEC);
        }
    }
}

double ServicesController::RealTime() const {
    // Outside a scene no time passes.
    engine::Scene* scene = GetScene();
    return scene ? scene->GetClock().RealTime() : 0.0;
}

}  // namespace services
