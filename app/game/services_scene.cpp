/*
 * Puts the services controller and the ads controller on child nodes of their own, then ties the
 * house ad network to the screen. The build step hands over a factory for the network, not the
 * network itself. A shared slot, held by the scene, the factory and the forwarding view, starts
 * empty; the connect step stores the real view in it, which reaches the network whether that was
 * made before or after. Building must come first, as it makes the slot.
 */
#include "app/game/services_scene.h"

#include <chrono>
#include <cmath>
#include <random>

#include "engine/input/input_system.h"
#include "engine/scene/node.h"
#include "meta/ads/house_ads_layer.h"
#include "view/playfield/game_play_group.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/ui_group.h"
#include "services/ads/ads_controller.h"
#include "services/ads/house_ads_sdk.h"
#include "services/ads/mediation_ads_module.h"
#include "engine/core/clock.h"
#include "services/sdk/desktop_sdks.h"
#include "services/controller/services_controller.h"

namespace fizzwell {

namespace {

// Forwards to the view the scene connects later: the network is made at
// the wake-up step, after the layer exists, but the controller before it.
class DeferredHouseView final : public services::IHouseAdsView {
public:
    explicit DeferredHouseView(std::shared_ptr<std::shared_ptr<services::IHouseAdsView>> slot)
        : m_Slot(std::move(slot)) {}
    void ShowFullScreen(const services::HouseFullScreenAd& ad, std::function<void()> onRewardEarned,
                        std::function<void()> onClosed) override {
        if (auto* view = View()) view->ShowFullScreen(ad, std::move(onRewardEarned), std::move(onClosed));
    }
    bool IsShowingFullScreen() const override {
        auto* view = View();
        // An empty slot counts as busy: a caller that asks before showing an ad is told that the
        // screen is taken.
        return !view || view->IsShowingFullScreen();
    }
    void ShowBanner(const services::HouseAdCard& card, services::BannerPosition position, unsigned color,
                    float heightPixels, std::function<void()> onClick) override {
        if (auto* view = View()) view->ShowBanner(card, position, color, heightPixels, std::move(onClick));
    }
    void HideBanner() override {
        if (auto* view = View()) view->HideBanner();
    }

private:
    // Looks into the slot on every call, so a view stored after this object was made is found. The
    // outer pointer must be set; the inner one may be null.
    services::IHouseAdsView* View() const { return *m_Slot ? m_Slot->get() : nullptr; }
    std::shared_ptr<std::shared_ptr<services::IHouseAdsView>> m_Slot;
};

std::int64_t UnixMs(const engine::Clock* clock) {
    const auto now = clock ? clock->Now() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

services::CanvasScaler ScalerOf(const engine::InputSystem* input) {
    services::CanvasScaler scaler;
    scaler.deviceModel = "desktop";
    if (!input) return scaler;
    const engine::CanvasFit& fit = input->Fit();
    scaler.scale = fit.scale;
    // The offset is the margin on one side, so it counts twice: a reference height of 1920 at
    // scale 0.5 with an offset of 20 gives 960 + 40 = 1000. Rounding keeps 999.99 from being cut
    // to 999.
    scaler.screenWidth = static_cast<int>(std::lround(fit.reference.x * fit.scale + 2 * fit.offset.x));
    scaler.screenHeight = static_cast<int>(std::lround(fit.reference.y * fit.scale + 2 * fit.offset.y));
    return scaler;
}

}  // namespace

ServicesScene BuildServicesControllers(engine::Node& controllers, const engine::EngineServices& engine,
                                       const services::ServicesConfig& config,
                                       const game::core::SecuritySettings& security, services::RegionTable regions) {
    ServicesScene scene;
    scene.houseView = std::make_shared<std::shared_ptr<services::IHouseAdsView>>();
    services::ServicesSetup setup{*engine.prefs, security, config};
    setup.isEditor = false;
    setup.mainThread = engine.dispatcher;
    setup.http = engine.http;
    setup.urlOpener = engine.urlOpener;
    setup.appVersion = FIZZWELL_VERSION;
    setup.regions = std::move(regions);
    // Can run after this function has returned, so it holds its own copy of the ad settings and a
    // share of the slot.
    setup.device.makeAdsNetwork = [settings = config.houseAds, slot = scene.houseView](engine::Dispatcher& mainThread) {
        auto sdk = std::make_unique<services::HouseAdsSdk>(settings, std::make_shared<DeferredHouseView>(slot),
                                                           std::random_device{}());
        return std::make_unique<services::MediationAdsModule>(mainThread, std::move(sdk));
    };
    // The flag below goes into the setup's own config; the caller's stays as it was.
    if (engine.dataDir.empty()) {
        // A run that keeps no files: analytics go to the log.
        setup.config.IsTestNoAnalytic = true;
    } else {
        const std::filesystem::path folder = std::filesystem::path(engine.dataDir) / kAnalyticsFolder;
        // One identity for the three SDKs below, so they are all given the same user and session
        // ids.
        const services::AnalyticsIdentity identity{services::InstallUserId(folder), services::NewSessionId(),
                                                   [clock = engine.clock] { return UnixMs(clock); }};
        setup.device.appAnalytics = std::make_shared<services::DesktopAppAnalyticsSdk>(config.analytics, folder,
                                                                                       identity, *engine.dispatcher,
                                                                                       engine.http);
        setup.device.social = std::make_shared<services::DesktopSocialSdk>(config.analytics, folder, identity);
        setup.device.attribution = std::make_shared<services::DesktopAttributionSdk>(config.analytics, folder,
                                                                                     identity);
    }
    // Moves the setup away, so everything that fills it has to come before.
    scene.controller =
        &controllers.AddChild("ServicesController").AddComponent<services::ServicesController>(std::move(setup));
    scene.ads = &controllers.AddChild("AdsController").AddComponent<services::AdsController>();
    scene.ads->scaler = [input = engine.input] { return ScalerOf(input); };
    return scene;
}

void ConnectHouseAds(ServicesScene& scene, meta::HouseAdsLayer& layer, view::UIGroup& shell, view::GamePlayGroup& field,
                     const engine::EngineServices& engine) {
    *scene.houseView = meta::HouseAdsViewOf(layer);
    // The callback refers to the shell and the field, so both must live as long as it can be
    // called. It sets sizes outright instead of adding to them: a repeated height changes nothing,
    // and 0 undoes the shift.
    layer.onBannerSpace = [&shell, &field](float height) {
        field.ReserveBottom(height);
        for (view::GamePlayUIGroup* screen : {shell.gamePlayUIGroupOld, shell.gamePlayUIGroupVorn}) {
            if (!screen) continue;
            engine::Node* panel = screen->GetNode().Find("PanelUiPlay");
            if (!panel) continue;
            // Stretched over the screen: the top stays, the bottom rises.
            panel->transform.sizeDelta.y = -height;
            // With a height of 120 the panel loses 60 at each end; the shift of -60 brings the top
            // back and leaves the bottom 120 higher.
            panel->transform.anchoredPosition.y = -height / 2;
        }
    };
    layer.pixelsPerUnit = [input = engine.input] { return input ? input->Fit().scale : 1.0f; };
    if (scene.ads) scene.ads->bannerAds = layer.bannerAds;
}

}  // namespace fizzwell
