#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/events/base_controller.h"
#include "game/core/events/event_behaviour.h"
#include "game/core/events/locators.h"
#include "services/abtest/ab_test_handlers.h"
#include "services/abtest/ab_test_service.h"

namespace services {

// The newest test as the developer menu offers it.
struct ABTestMenuEntry {
    std::string key;
    std::vector<std::string> groups;
    int selected = 0;
};

// Turns the stored groups into switches: the final result of every test
// older than the player's most recent one, the group handler of that one,
// the tracking-permission configuration, and for a player in the newest
// test its handler and abVersion. Returns the developer-menu entry when the
// player is in the newest test. Logs and changes nothing when the list does
// not hold exactly one test more than the handler table.
std::optional<ABTestMenuEntry> ApplyABGroups(const IAnalyticABTestService& service,
                                             const std::vector<ABTestConfig>& configs, ABTestTargets& targets);

// Applies the A/B groups to the run's switches at the start step, after the
// services controller has set the tests up at its wake-up step.
class ABTestController : public engine::ComponentOf<ABTestController, game::core::BaseController>,
                         public game::core::IController,
                         public game::core::IEventStart {
public:
    ABTestHooks hooks;

    ~ABTestController() override;

    bool IsActive() const override { return engine::Component::IsActive(); }
    void LocateController() override;
    void BehaviourStart() override;

    // The developer menu's entry for the newest test, once applied.
    const std::optional<ABTestMenuEntry>& MenuEntry() const { return m_MenuEntry; }
    // The developer menu's choice: stores the group of the newest test, runs
    // its handler and raises GamePlay.RESET_CONFIG. False for a group the
    // test does not have.
    bool ChooseNewestGroup(int group);

private:
    ABTestTargets Targets() const;

    std::optional<ABTestMenuEntry> m_MenuEntry;
};

}  // namespace services
