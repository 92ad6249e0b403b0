/*
 * Finds the screen hooks that are still empty and, in debug builds, logs them. UnsetHooks walks
 * the controller's groups, the screens that exist and the registered controllers, and hands each
 * group to CollectUnset, which adds to one shared list. WarnOfUnsetHooks then passes over the
 * names in HooksNotBuiltYet and warns of the rest.
 */
#include "app/game/hook_check.h"

#include <algorithm>
#include <functional>

#include "app/game/game_wiring.h"
#include "engine/core/log.h"
#include "game/core/registry/controllers.h"
#include "game/play/game_controller.h"
#include "meta/end_level/game_over_group.h"
#include "services/abtest/ab_test_controller.h"
#include "services/online/leaderboard_controller.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/ui_group.h"

namespace fizzwell {

namespace {

// Every hook is a std::function, and they all have one size: a group whose
// size is not its listed count of them has a member ForEach leaves out.
template <class Group>
void CollectUnset(const std::string& screen, const Group& group, std::vector<std::string>& unset) {
    std::size_t listed = 0;
    group.ForEach([&](const char* name, const auto& hook) {
        ++listed;
        const std::string full = screen + "." + name;
        // Both play screens report under the same name, so a hook that is empty on both is listed
        // once.
        if (!hook && std::find(unset.begin(), unset.end(), full) == unset.end()) unset.push_back(full);
    });
    // With three hooks in a group and two of them listed, two sizes differ from three and the
    // group is reported, even when the missed hook is set.
    if (listed * sizeof(std::function<void()>) != sizeof(Group))
        unset.push_back(screen + ".<member not listed in ForEach>");
}

}  // namespace

std::vector<std::string> UnsetHooks(const game::play::GameController& controller, const PlayScreens& screens) {
    std::vector<std::string> unset;
    controller.hooks.ForEachGroup([&](const char* name, const auto& group) { CollectUnset(name, group, unset); });
    if (screens.shell)
        for (const view::GamePlayUIGroup* screen :
             {screens.shell->gamePlayUIGroupOld, screens.shell->gamePlayUIGroupVorn})
            if (screen) CollectUnset("playScreen", screen->hooks, unset);
    if (screens.plainEnd) CollectUnset("plainEnd", screens.plainEnd->hooks, unset);
    // A controller that is not registered comes back null and is passed over, so its hooks do not
    // count as unset.
    if (const auto* board = game::core::Controllers::Get<services::LeaderboardController>())
        CollectUnset("leaderboard", board->hooks, unset);
    if (const auto* abTest = game::core::Controllers::Get<services::ABTestController>())
        CollectUnset("abTest", abTest->hooks, unset);
    return unset;
}

const std::vector<std::string>& HooksNotBuiltYet() {
    // Entries are compared as whole strings, so each must read exactly as CollectUnset builds it:
    // group name, dot, member name.
    static const std::vector<std::string> kNotBuiltYet{
        // The in-level touch watch for the pointing hands.
        "hud.isNewTouch",
        "hud.hideHelpHands",
    };
    return kNotBuiltYet;
}

void WarnOfUnsetHooks([[maybe_unused]] const game::play::GameController& controller,
                      [[maybe_unused]] const PlayScreens& screens) {
#ifndef NDEBUG
    const auto& notBuilt = HooksNotBuiltYet();
    for (const std::string& hook : UnsetHooks(controller, screens))
        if (std::find(notBuilt.begin(), notBuilt.end(), hook) == notBuilt.end())
            engine::log::Warn("screen hook {} is not set: the scene never wires it", hook);
#endif
}

}  // namespace fizzwell
