#include "app/game/devtools_wiring.h"

#include "devtools/game_entries.h"
#include "game/core/config/game.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "services/analytics/tracking_events.h"
#include "services/controller/services_controller.h"
#include "game/play/game_controller.h"
#include "services/abtest/ab_test_controller.h"
#include "services/online/notification_controller.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/ui_group.h"

namespace fizzwell {

using game::core::EventController;
using game::core::EventList;
using game::core::EventParam;
using game::core::Pool;

void RegisterDevMenuEntries(devtools::CheatCode& menu) {
    devtools::GameEntryHooks hooks;
    hooks.setLevel = [](int levelNumber) {
        Pool::Get<game::core::PlayerSecret>().level = levelNumber - 1;
        auto* controller = game::core::Controllers::Get<game::play::GameController>();
        if (controller && controller->stateGame == game::core::StateGame::Playing) {
            EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL);
            return;
        }
        // At the menu the caption shows the new level; PLAY starts it.
        if (Pool::Has<view::UIGroup>())
            if (view::GamePlayUIGroup* screen = Pool::Get<view::UIGroup>().gamePlayUIGroup()) screen->ActiveUiMenu(true);
    };
    hooks.addMoney = [](long long coins) {
        EventController::RaiseEvent(EventList::GamePlay::ADD_MONEY, EventParam(&Pool::Get<game::core::PlayerSecret>(), static_cast<std::int64_t>(coins)));
    };
    hooks.setModeGame = [](int mode) {
        if (auto* controller = game::core::Controllers::Get<game::play::GameController>())
            controller->modeGame = static_cast<game::core::ModeGame>(mode);
    };
    devtools::RegisterGameEntries(menu, Pool::Get<game::core::Tarn::Game>(), std::move(hooks));
    devtools::CheatCode* m = &menu;
    menu.AddCheatCodeButtonWithInput(
        "Send Test Notification",
        [m](devtools::CheatCodeParam& entry) {
            const auto seconds = devtools::ParseWholeNumber(entry.inputParams.front().value);
            auto* reminders = game::core::Controllers::Get<services::NotificationController>();
            if (!seconds || *seconds < 1 || *seconds > 24 * 3600) {
                m->SetMessage("Send Test Notification: seconds from 1 to 86400");
            } else if (reminders) {
                // Scheduled with the others when the game next goes to the background.
                reminders->m_CheatCodeShowNotificationTime = static_cast<int>(*seconds);
            }
        },
        {{"seconds", "10"}});
    menu.onCheatCodeOpen.push_back([] {
        if (auto* services = game::core::Controllers::Get<services::ServicesController>())
            services->PushEvent(services::TrackingEvent::OpenCheat());
    });
    // The newest A/B test's groups, known once the assignment ran.
    menu.onCheatCodeOpen.push_back([m] {
        auto* ab = game::core::Controllers::Get<services::ABTestController>();
        if (!ab || !ab->MenuEntry()) return;
        const services::ABTestMenuEntry& test = *ab->MenuEntry();
        m->AddCheatCodeButtonWithDropdown(
            "AB " + test.key,
            [](devtools::CheatCodeParam& entry) {
                if (auto* controller = game::core::Controllers::Get<services::ABTestController>())
                    controller->ChooseNewestGroup(entry.dropdownParam.value);
            },
            test.groups, test.selected);
    });
}

}  // namespace fizzwell
