#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/core/events/base_behaviour.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_listener.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "services/controller/services_controller.h"
#include "tests/engine/scene_fixture.h"
#include "tests/game/data/store_test_support.h"
#include "tests/game/support/engine_log_capture.h"
#include "tests/services/support/scripted_ads_network.h"

namespace fizzwell::testing {

// Every event raised on the bus, in order, with whether the services
// controller sent it.
class EventLog : public engine::ComponentOf<EventLog>, public game::core::IEventListener {
public:
    struct Entry {
        std::string name;
        const services::ServicesController* sender;
    };

    bool IsActive() const override { return engine::Component::IsActive(); }
    void OnEventRaise(const std::string& gameEvent, game::core::EventParam param) override {
        entries.push_back({gameEvent, param.GetSender<services::ServicesController>()});
        if (onEvent) onEvent(gameEvent);
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const Entry& e : entries) n += e.name == name ? 1 : 0;
        return n;
    }
    // The names in order, leaving out those not starting with prefix.
    std::vector<std::string> Names(const std::string& prefix = "") const {
        std::vector<std::string> names;
        for (const Entry& e : entries)
            if (e.name.rfind(prefix, 0) == 0) names.push_back(e.name);
        return names;
    }

    std::vector<Entry> entries;
    std::function<void(const std::string&)> onEvent;
};

// Settings for tests: analytics to the log, every host set.
inline services::ServicesConfig TestServicesConfig() {
    services::ServicesConfig config;
    config.IsTestNoAnalytic = true;
    config.IsEditorAdsLoaded = true;
    config.hosts = {"https://api.test", "https://board.test", "https://geo.test", "https://stats.test"};
    config.supportEmail = "help@test";
    return config;
}

struct RunOptions {
    // Off: a device run over the scripted network.
    bool isEditor = false;
    bool isRewardLoaded = true;
    services::ServicesConfig config = TestServicesConfig();
    // The client remote fetches go through; the test polls it.
    engine::HttpClient* http = nullptr;
    decltype(services::ServicesSetup::requestAdvertisingId) requestAdvertisingId;
};

// One run of the game's start-up with the services controller under the
// bus and a listener before it. The bus is attached by Wake (the wake-up
// step runs then) and the first frame is Step's.
class ServicesRun {
public:
    ServicesRun(StoreFile& file, const RunOptions& options = {}) {
        ResetStatics();
        // Ordinary log lines pass, as in a developer run.
        game::core::EventController::SetDeveloperRun(true);
        bus = &fixture.scene.Root().AddChild("Bus");
        events = &bus->AddChild("Events").AddComponent<EventLog>();
        services::ServicesSetup setup{file.Store(), TestSecuritySettings()};
        setup.config = options.config;
        setup.isEditor = options.isEditor;
        setup.isRewardLoaded = options.isRewardLoaded;
        setup.requestAdvertisingId = options.requestAdvertisingId;
        setup.http = options.http;
        setup.device.makeAdsNetwork = [this](engine::Dispatcher& mainThread) {
            return std::make_unique<ScriptedAdsNetwork>(mainThread, ads);
        };
        controller = &bus->AddChild("Services").AddComponent<services::ServicesController>(std::move(setup));
    }
    // The scene goes after this body, before the script it refers to.
    ~ServicesRun() { ResetStatics(); }
    ServicesRun(const ServicesRun&) = delete;
    ServicesRun& operator=(const ServicesRun&) = delete;

    void Wake() { bus->AddComponent<game::core::EventController>(); }
    // Wake, then the first frame: queued readiness events go out and the
    // network's start report is handled.
    void Start() {
        Wake();
        Step();
    }
    void Step(int frames = 1, double dt = 1.0 / 60) { fixture.Step(frames, dt); }
    // In quarter seconds, which add up exactly.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 4)), 0.25); }

    static void ResetStatics() {
        game::core::EventController::ResetStaticState();
        game::core::Controllers::Clear();
        game::core::Pool::Clear();
        game::core::BaseBehaviour::ClearSharedCaches();
    }

    EngineLogCapture log;
    AdsScript ads;
    engine::testing::SceneFixture fixture;
    engine::Node* bus = nullptr;
    EventLog* events = nullptr;
    services::ServicesController* controller = nullptr;
};

// The lines the log sink wrote, as "name: {json}".
inline std::vector<std::string> MockEvents(const std::string& logText) {
    static const std::string kMarker = "AnalyticMockEvent ";
    std::vector<std::string> lines;
    std::size_t at = 0;
    while ((at = logText.find(kMarker, at)) != std::string::npos) {
        const std::size_t start = at + kMarker.size();
        const std::size_t end = logText.find('\n', start);
        lines.push_back(logText.substr(start, end - start));
        at = start;
    }
    return lines;
}

}  // namespace fizzwell::testing
