#include "app/game/game_scene.h"

#include <filesystem>

#include "app/game/engine_random.h"
#include "app/game/game_wiring.h"
#include "engine/app/high_contrast.h"
#include "engine/app/reduced_motion.h"
#include "engine/app/url_opener.h"
#include "app/game/services_scene.h"
#include "app/game/services_state.h"
#include "app/game/hook_check.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/config/game_config_loader.h"
#include "game/core/data/security_settings.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/static_objects_container.h"
#include "game/core/record/data_controller.h"
#include "game/core/record/date_time.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "meta/ads/house_ads_layer.h"
#include "meta/boosters/popup_loading_hint.h"
#include "meta/boosters/booster_builder.h"
#include "meta/boosters/hint_builder.h"
#include "meta/lives/live_bar.h"
#include "meta/lives/lives_builder.h"
#include "meta/end_level/coin_claim_builder.h"
#include "meta/end_level/effect_coin_claim.h"
#include "meta/end_level/end_screens_builder.h"
#include "meta/end_level/group_invalid_move.h"
#include "meta/end_level/level_gift_builder.h"
#include "meta/end_level/popup_rating_settings.h"
#include "meta/end_level/popup_stuck.h"
#include "meta/end_level/rating_builder.h"
#include "meta/settings/popup_pause.h"
#include "meta/settings/popup_setting.h"
#include "meta/settings/popup_setting_menu.h"
#include "meta/settings/settings_builder.h"
#include "meta/shop/compact_shop_builder.h"
#include "meta/shop/main_menu_builder.h"
#include "meta/shop/shop_builder.h"
#include "meta/shop/shop_config.h"
#include "view/effects/motion.h"
#include "view/shell/game_play_ui_group.h"
#include "meta/consent/consent_builder.h"
#include "meta/consent/popup_att.h"
#include "puzzle/solver/auto_solve.h"
#include "services/abtest/ab_test_controller.h"
#include "services/consent/att_controller.h"
#include "services/consent/consent_controller.h"
#include "services/config/services_config.h"
#include "services/controller/services_controller.h"
#include "view/playfield/game_play_group.h"
#include "view/playfield/play_field_builder.h"
#include "view/shell/ui_group.h"
#include "view/shell/ui_sprites.h"
#include "view/shell/shell_builder.h"
#include "view/skins/color_data.h"
#include "view/skins/game_resources.h"
#include "view/sound/audio_source.h"
#include "view/sound/haptics.h"
#include "view/sound/sound_controller.h"
#include "view/sound/sound_data.h"
#include "view/sound/sound_player.h"

#ifndef FIZZWELL_VERSION
#define FIZZWELL_VERSION "0.0.0"
#endif

namespace fizzwell {

namespace {

using game::core::Pool;

struct Configuration {
    std::shared_ptr<game::core::GameConfig> game;
    game::core::SecuritySettings security;
    services::ServicesConfig services;
    meta::RatingSettings rating;
    meta::ShopConfig shop;
};

Configuration LoadConfiguration(const std::string& assetsDir) {
    const std::filesystem::path configDir = std::filesystem::path(assetsDir) / "config";
    Configuration c;
    c.game = std::make_shared<game::core::GameConfig>(game::core::LoadGameConfig(assetsDir));
    c.security = game::core::LoadSecuritySettings(configDir / c.game->securitySettings);
    c.services = services::LoadServicesConfig(assetsDir);
    c.rating = meta::LoadRatingSettings(configDir.string());
    c.shop = meta::LoadShopConfig(configDir.string());
    Pool::Set(
        std::make_shared<view::GameResources>(view::LoadGameResources(configDir.string(), c.game->gameResources)));
    Pool::Set(std::make_shared<view::ColorData>(view::LoadColorData((configDir / c.game->colorData).string())));
    Pool::Set(std::make_shared<view::SoundData>(view::LoadSoundData(configDir.string(), c.game->soundData)));
    return c;
}

constexpr float kBannerTextInset = 40;
constexpr float kNoticeRestY = 660;  // below the menu's title, which ends 550 units down

// The banner over the play screen that explains a refused pour.
meta::GroupInvalidMove& BuildInvalidMoveBanner(engine::Node& parent) {
    engine::Node& group = parent.AddChild("GroupInvalidMove");
    group.transform.Stretch();
    // It comes to rest under the top row and what hangs below it (the
    // level clock or move count, the coin and lives bars), clear of them.
    group.transform.anchoredPosition = {0, 300};
    auto& banner = group.AddComponent<meta::GroupInvalidMove>();
    engine::Node& slide = group.AddChild("Banner");
    slide.transform.anchorMin = slide.transform.anchorMax = {0.5f, 0};
    slide.transform.sizeDelta = {700, 140};
    slide.transform.anchoredPosition = {0, 0};
    slide.transform.pivot = {0.5f, 0};
    slide.AddComponent<engine::Image>(engine::Color{1, 1, 1, 1}, view::ui_sprites::kBanner);
    engine::Node& text = slide.AddChild("Text");
    text.transform.Stretch();
    // Clear of the banner's rounded ends, so that a wrapped line stays on it.
    text.transform.sizeDelta = {-2 * kBannerTextInset, 0};
    banner.content = &text.AddComponent<engine::Text>("", 56, engine::Color{1, 1, 1, 1});
    banner.animObj = &slide;
    slide.SetActive(false);
    return banner;
}

// A record that could not be read was replaced by a fresh one (a copy is
// kept beside it): the player is told once, when the game starts.
void TellAboutDamagedRecord(game::core::DataController& data, const engine::PreferenceStore* prefs,
                            meta::GroupInvalidMove& banner) {
    std::string notice = data.TakeRecordNotice();
    if (notice.empty() && prefs && !prefs->Recovered().empty())
        notice = game::core::DataController::kDamagedRecordNotice;
    if (notice.empty() || !banner.content) return;
    // Longer than a refused-pour message: smaller, on two lines, until it has gone.
    engine::Text& text = *banner.content;
    const float size = text.fontSize;
    const bool wrap = text.wrap;
    text.fontSize = 34;
    text.wrap = true;
    // It shows on the menu, which has its coin and lives bars where a refused
    // pour's banner rests, and its title under them: it rests below the title.
    engine::Node& place = banner.GetNode();
    const engine::Vec2 home = place.transform.anchoredPosition;
    place.transform.anchoredPosition = {home.x, kNoticeRestY};
    banner.Show(0.5f, 6.0f, notice, [&text, size, wrap, &place, home] {
        text.fontSize = size;
        text.wrap = wrap;
        place.transform.anchoredPosition = home;
    });
}

}  // namespace

GameSceneKeep::GameSceneKeep() = default;
GameSceneKeep::~GameSceneKeep() {
    // Only our own: a later scene may have installed its sources since.
    if (uniformRandom && &puzzle::RandomSources::Uniform() == uniformRandom.get())
        puzzle::RandomSources::SetUniform(nullptr);
    if (seededBytes && &puzzle::RandomSources::Crypto() == seededBytes.get()) puzzle::RandomSources::SetCrypto(nullptr);
}

void BuildGameScene(engine::Scene& scene, const engine::EngineServices& services, const std::string& assetsDir,
                    const SceneHooks& hooks, GameSceneKeep& keep) {
    Configuration config = LoadConfiguration(assetsDir);
    keep.uniformRandom = std::make_unique<EngineUniformRandom>(scene.GetRandom());
    puzzle::RandomSources::SetUniform(keep.uniformRandom.get());
    if (hooks.isSeeded) {
        keep.seededBytes = std::make_unique<EngineSeededBytes>(scene.GetRandom());
        puzzle::RandomSources::SetCrypto(keep.seededBytes.get());
    }
    if (services.clock) game::core::DateTime::UseClock(services.clock);
    view::InstallHaptics();
    // Until the player chooses, the colour symbols follow the desktop.
    game::core::PlayerSecret::SetColorSymbolsDefault(engine::DesktopAsksHighContrast());
    // Reduced motion starts on when the desktop turned its animations off.
    game::core::PlayerSecret::SetDesktopReducedMotion(engine::DesktopAsksReducedMotion());
    // With reduced motion the endless pulses and wobbles stand still.
    scene.Tweens().SetEndlessLoopHold([] { return view::motion::IsReduced(); });
    engine::Node& root = scene.Root();

    // Controllers that outlive scene changes, in start-up order.
    engine::Node& staticNode = root.AddChild("StaticObjects");
    auto& container = staticNode.AddComponent<game::core::StaticObjectsContainer>();
    engine::Node& controllers = staticNode.AddChild("Controllers");
    container.staticControllersParent = &controllers;
    if (hooks.adjustServicesConfig) hooks.adjustServicesConfig(config.services);
    ServicesScene servicesScene = BuildServicesControllers(controllers, services, config.services, config.security,
                                                           services::LoadRegionTable(assetsDir));
    auto& servicesController = *servicesScene.controller;
    // After the services, which set the tests up at their wake-up step; its
    // start step applies the groups before the game controller starts.
    auto& abTest = controllers.AddChild("ABTestController").AddComponent<services::ABTestController>();
    auto& data = controllers.AddChild("DataController").AddComponent<game::core::DataController>();
    data.SetGameConfig(config.game);
    data.SetAppVersion(FIZZWELL_VERSION);
    // The tracking-permission prompts, after the A/B groups chose their settings.
    auto& att = controllers.AddChild("ATTController").AddComponent<services::ATTController>();
    att.platform = hooks.platform;
    engine::Node& sound = controllers.AddChild("SoundController");
    if (services.audio) keep.soundPlayer = std::make_unique<view::EngineSoundPlayer>(*services.audio, assetsDir);
    sound.AddComponent<view::AudioSource>(keep.soundPlayer.get());
    sound.AddComponent<view::SoundController>();
    // The live bar's once-a-second tick, whatever screen shows.
    auto* countdown = &controllers.AddChild("CountdownController").AddComponent<meta::CountdownController>();

    view::GamePlayGroup& field = view::BuildPlayField(root);
    view::UIGroup& shell = view::BuildScreenShell(root);
    meta::GroupInvalidMove& banner = BuildInvalidMoveBanner(*shell.popupLayer->Parent());
    // Ads cover everything, the shell's popups included.
    meta::HouseAdsLayer& houseAds = meta::BuildHouseAdsLayer(root);
    ConnectHouseAds(servicesScene, houseAds, shell, field, services);
    // Consent before anything else: over everything, and the bus waits for it.
    services::ConsentController& consent = meta::BuildConsentScreen(root);
    consent.privacyPolicyUrl = config.services.privacyPolicyUrl;
    consent.openUrl = [opener = services.urlOpener](const std::string& url) { return opener && opener->Open(url); };
    consent.makeConsentService = [&prefs = *services.prefs, ids = config.services.MediationConfig,
                                  platform = hooks.platform]() -> std::unique_ptr<services::IConsentService> {
        // No consent SDK in this build: without a stored consent the notice shows.
        return std::make_unique<services::MediationConsentModule>(prefs, ids, platform, nullptr);
    };

    // The bus last, with the game controller beneath it: the bus registers
    // and wakes everything above when it is created.
    engine::Node& bus = root.AddChild("EventController");
    auto& controller = bus.AddChild("GameController").AddComponent<game::play::GameController>();
    controller.colorData = Pool::Get<view::ColorData>();
    engine::Node& popups = *shell.popupLayer;
    PlayScreens screens;
    screens.shell = &shell;
    screens.field = &field;
    screens.invalidMove = &banner;
    screens.sound = sound.GetComponent<view::SoundController>();
    screens.levelGift = &meta::BuildGroupGameOver(popups);
    screens.progressAge = &meta::BuildPopupProgressAge(popups);
    screens.plainEnd = &meta::BuildGameOverGroup(popups);
    screens.continueOffer = &meta::BuildPopupFirstEndGame(popups);
    screens.stuck = &meta::BuildPopupStuck(popups);
    meta::BuildPopupRating(popups, config.rating, [opener = services.urlOpener](const std::string& url) {
        return opener && opener->Open(url);
    });
    screens.loadingHint = &meta::BuildPopupLoadingHint(popups);
    screens.makingLevel = &meta::BuildPopupMakingLevel(popups);
    screens.pause = &meta::BuildPopupPause(popups);
    screens.playSettings = &meta::BuildPopupSetting(popups);
    screens.menuSettings = &meta::BuildPopupSettingMenu(popups);
    screens.shopTab = &meta::BuildPopupShopTab(popups, hooks.screenPixels);
    screens.compactShop = &meta::BuildPopupShopCompact(popups, config.shop);
    for (view::GamePlayUIGroup* screen : {shell.gamePlayUIGroupOld, shell.gamePlayUIGroupVorn})
        if (screen) meta::BuildCountLives(*screen);
    for (view::GamePlayUIGroup* screen : {shell.gamePlayUIGroupOld, shell.gamePlayUIGroupVorn})
        if (screen) screens.menuPagers.push_back(&meta::BuildMainMenuPages(*screen, config.shop));
    screens.moreLives = &meta::BuildPopupMoreLives(popups);
    if (shell.liveBarUI) screens.liveBar = &meta::BuildLiveBar(*shell.liveBarUI);
    screens.popupLive = &meta::BuildPopupLive(popups);
    screens.levelPreview = &meta::BuildPopupLevelPreview(popups);
    screens.countdown = countdown;
    screens.boosterPopup = &meta::BuildPopupBooster(popups);
    screens.buyItem = &meta::BuildPopupBuyItem(popups);
    for (view::GamePlayUIGroup* screen : {shell.gamePlayUIGroupOld, shell.gamePlayUIGroupVorn})
        if (screen)
            screens.playBoosters.push_back({screen, meta::BuildPlayScreenBoosters(*screen),
                                            screen->hintUI ? &meta::BuildHintUI(*screen) : nullptr});
    screens.hintSkill = &meta::BuildPopupHintSkill(popups);
    att.popup = &meta::BuildPopupATT(popups);
    screens.consent = &consent;
    if (engine::Node* effects = shell.GetNode().Find("GroupEffect")) {
        screens.coinClaim = meta::BuildGroupEffect(*effects, shell.coinDes).GetEffectCoinClaim();
        screens.itemReveal = &meta::BuildEffectReceiveItem(*effects, config.shop);
    }
    keep.online = BuildOnlineScene(controllers, services, config.services, assetsDir, screens.menuPagers);
    WireGameController(controller, screens);
    WirePlayField(screens);
    // Once the run's switches are final (the A/B groups, the remote values,
    // the command line), the player's level is made on the worker while the
    // menu shows, if the solver makes it.
    WireABTestController(abTest, screens, [&controller, apply = hooks.applySwitchSettings] {
        if (apply) apply();
        controller.Flow().PrefetchLevel(Pool::Get<game::core::PlayerSecret>().level);
    });
    keep.unsetHooks = [&controller, screens] { return UnsetHooks(controller, screens); };
    keep.isAwaitingWorker = [&controller] {
        if (controller.Flow().IsWorkerMakingLevel() || controller.Par().IsSearching()) return true;
        if (!controller.IsHintRunning()) return false;
        const puzzle::Solve::AutoSolve* hint = controller.Solver();
        return hint && hint->IsRunning() && !hint->IsHaveResult();
    };
    WarnOfUnsetHooks(controller, screens);
    if (services.input)
        AddShortcuts(*services.input, controller, screens, [&controller, screens, &houseAds] {
            // A full-screen ad stands over everything: Escape closes it once
            // it may be closed, and never reaches the game behind it.
            if (houseAds.IsShowingFullScreen()) {
                if (houseAds.btnCloseAd && houseAds.btnCloseAd->GetNode().ActiveInHierarchy())
                    houseAds.btnCloseAd->Click();
                return;
            }
            BackOrPause(controller, screens);
        });
    // A script's tube taps pass the same gates as a finger's.
    if (hooks.setTubeTapper && services.input)
        hooks.setTubeTapper([&controller, &input = *services.input](int index) {
            return TapTubeLikeAFinger(input, controller, index);
        });
    if (hooks.addStateSection)
        hooks.addStateSection("", [&controller, screens] { return GameState(controller, screens); });
    bus.AddComponent<game::core::EventController>();
    TellAboutDamagedRecord(data, services.prefs, banner);
    if (hooks.addStateSection)
        hooks.addStateSection("hapticTicks", [] { return nlohmann::json(view::HapticTickCount()); });
    if (hooks.addStateSection) hooks.addStateSection("shop", [screens] { return ShopState(screens); });
    if (hooks.addStateSection) hooks.addStateSection("colorSymbols", ColorSymbolsState);
    if (hooks.addStateSection)
        hooks.addStateSection("services", [&servicesController, &houseAds] {
            return ServicesState(servicesController, &houseAds);
        });
    if (hooks.addStateSection)
        hooks.addStateSection("leaderboard", [&online = keep.online] { return LeaderboardState(online); });
    // Where the remote values of this run came from: shipped, cache or fetched.
    if (hooks.addStateSection)
        hooks.addStateSection("remoteConfig", [&servicesController] {
            return nlohmann::json(
                services::RemoteConfigStore::OriginName(servicesController.RemoteConfig().ValuesOrigin()));
        });
    engine::log::Info("game scene built");
}

}  // namespace fizzwell
