/*
 * Turns the stored A/B groups into game switches at start-up and lets the developer menu change
 * the newest one. BehaviourStart collects the targets, runs ApplyABGroups over the configured
 * tests and then puts the remote values on top. The menu entry it keeps is what ChooseNewestGroup
 * works on, so no choice is possible until a start has found the player in the newest test.
 */
#include "services/abtest/ab_test_controller.h"

#include "engine/core/log.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/controllers.h"
#include "services/abtest/analytic_ab_test_module.h"
#include "services/controller/services_controller.h"

namespace services {

std::optional<ABTestMenuEntry> ApplyABGroups(const IAnalyticABTestService& service,
                                             const std::vector<ABTestConfig>& configs, ABTestTargets& targets) {
    if (configs.empty()) return std::nullopt;
    const int newest = static_cast<int>(configs.size());
    // The highest 1-based number with a stored group; gaps before it are ignored, and 0 means no
    // test is stored.
    int last = 0;
    for (int number = 1; number <= newest; ++number)
        if (service.HasValue(configs[static_cast<std::size_t>(number - 1)].KeyName)) last = number;

    const ABTestHandlers handlers(targets);
    if (newest != handlers.HandlerCount() + 1) {
        engine::log::Error("List Result AB Not Equal List AB Test - 1");
        return std::nullopt;
    }
    // Runs in ascending order because later results overwrite earlier ones: isHaveLevelGift is
    // turned off by test 4, on by 9 and off by 10. If the last test is 10, results 1 to 9 run and
    // then the handler of 10.
    for (int number = 1; number < last; ++number) handlers.Result(number);
    if (last > 0 && last != newest)
        handlers.Update(last, service.GetValue(configs[static_cast<std::size_t>(last - 1)].KeyName, 0));
    // Always entry 0, whatever the tracking-permission test's group.
    handlers.SetAttConfig(0);
    if (last != newest) return std::nullopt;

    const ABTestConfig& config = configs.back();
    const int group = service.GetValue(config.KeyName, 0);
    const ABTestConfig* registered = service.GetConfig(config.KeyName);
    const std::vector<std::string>& names = registered ? registered->ListEventsAB : config.ListEventsAB;
    // A stored group outside the names leaves abVersion as it was, but is still passed to the
    // handler.
    if (group >= 0 && group < static_cast<int>(names.size()))
        targets.game.abVersion = GroupVersion(names[static_cast<std::size_t>(group)]);
    handlers.UpdateNewest(group);
    return ABTestMenuEntry{config.KeyName, names, group};
}

ABTestController::~ABTestController() { game::core::Controllers::Remove<ABTestController>(this); }

void ABTestController::LocateController() { game::core::Controllers::Add<ABTestController>(this); }

ABTestTargets ABTestController::Targets() const {
    ABTestTargets targets{Game()};
    // Without these objects the pointers stay unset, and the handlers then clear attConfig and
    // skip the theme.
    if (game::core::Pool::Has<game::core::GameConfig>()) targets.attSet = &Config().attSetConfig;
    if (game::core::Pool::Has<game::core::PlayerSecret>()) targets.player = &PlayerData();
    targets.hooks = hooks;
    return targets;
}

void ABTestController::BehaviourStart() {
    ServicesController* services = Services();
    if (!services) {
        engine::log::Error("A/B groups not applied: no services controller");
    } else {
        ABTestTargets targets = Targets();
        m_MenuEntry = ApplyABGroups(services->ABTest(), services->ABTestConfigs(), targets);
        // The remote values go over the groups' switches.
        services->RemoteConfig().ApplySwitches(Game());
    }
    // Called even when there was no services controller and no groups were applied.
    if (hooks.onApplied) hooks.onApplied();
}

bool ABTestController::ChooseNewestGroup(int group) {
    ServicesController* services = Services();
    if (!services || !m_MenuEntry || group < 0 || group >= static_cast<int>(m_MenuEntry->groups.size())) return false;
    // Stored first, so that a refused write leaves the menu and the switches unchanged.
    if (!services->ABTest().SetValue(m_MenuEntry->key, group)) return false;
    m_MenuEntry->selected = group;
    ABTestTargets targets = Targets();
    ABTestHandlers(targets).UpdateNewest(group);
    // Raised last, so listeners find the new switches in place.
    game::core::EventController::RaiseEvent(game::core::EventList::GamePlay::RESET_CONFIG,
                                            game::core::EventParam(this));
    return true;
}

}  // namespace services
