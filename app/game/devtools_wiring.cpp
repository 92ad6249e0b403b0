/*
 * Fills a developer menu with entries that act on the running game. Hooks for the shared game
 * entries come first; a slide switch, number inputs for the configuration, a solver sweep, a test
 * notification and an A/B test choice follow. The entries act later than this setup, so they look
 * up pooled objects and controllers at the time of use and mostly test whether these exist. The
 * game object, by contrast, is needed while the menu is being filled. Some callbacks hold a
 * pointer to the menu, which must outlive them.
 */
#include "app/game/devtools_wiring.h"

#include "devtools/game_entries.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/config/game_switches.h"
#include "puzzle/solver/auto_solve.h"
#include "view/playfield/game_play_group.h"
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

namespace {

using devtools::CheatCodeParam;

struct ThemeChoice {
    const char* name;
    game::core::ThemeType type;
};
// The names go to the menu in this order and an index into the same table comes back, so a new
// theme needs just one row here.
constexpr ThemeChoice kThemes[] = {
    {"Day", game::core::ThemeType::Day},         {"NightV1", game::core::ThemeType::NightV1},
    {"NightV2", game::core::ThemeType::NightV2}, {"Baby", game::core::ThemeType::Baby},
    {"Bee", game::core::ThemeType::Bee},         {"Candy", game::core::ThemeType::Candy},
    {"Cat", game::core::ThemeType::Cat},         {"City", game::core::ThemeType::City},
    {"Farm", game::core::ThemeType::Farm},       {"Forest", game::core::ThemeType::Forest},
    {"Grey", game::core::ThemeType::Grey},       {"Ocean", game::core::ThemeType::Ocean},
    {"Pyramid", game::core::ThemeType::Pyramid}, {"Sea", game::core::ThemeType::Sea},
    {"Season", game::core::ThemeType::Season},
};

game::play::GameController* Controller() { return game::core::Controllers::Get<game::play::GameController>(); }

// A float input entry writing one field of the configuration.
void AddConfigFactor(devtools::CheatCode& menu, const std::string& title, float game::core::GameConfig::*field) {
    devtools::CheatCode* m = &menu;
    menu.AddCheatCodeButtonWithInput(title,
                                     [m, field, title](CheatCodeParam& entry) {
                                         const auto value = devtools::ParseDecimalNumber(
                                             entry.inputParams.front().value);
                                         // Text that is no number, or a number out of range,
                                         // leaves the field as it was. The title travels with the
                                         // callback to name the entry in the message.
                                         if (!value || *value < -1000 || *value > 1000) {
                                             m->SetMessage(title + ": a number from -1000 to 1000");
                                             return;
                                         }
                                         // The member pointer picks the field, so one callback
                                         // body serves several entries.
                                         Pool::Get<game::core::GameConfig>().*field = static_cast<float>(*value);
                                     },
                                     {{"", "0"}});
}

// Shows a sweep's progress as an entry's title.
class SweepLabel final : public puzzle::Solve::ISolveProgressLabel {
public:
    explicit SweepLabel(devtools::CheatCode& menu) : m_Menu(menu) {}
    void SetLabel(const std::string& text) override {
        // Finds the entry by its old title, renames it, and then keeps the new title as the key
        // for the next call. Storing the new title first would lose the entry.
        if (CheatCodeParam* entry = m_Menu.GetCheatCodeParam(m_Title)) entry->buttonText = text;
        m_Title = text;
    }
    std::string m_Title = "Sweep progress: idle";

private:
    devtools::CheatCode& m_Menu;
};

}  // namespace

void RegisterDevMenuEntries(devtools::CheatCode& menu, puzzle::Solve::MainThreadPost post) {
    devtools::GameEntryHooks hooks;
    hooks.setLevel = [](int levelNumber) {
        // The menu counts levels from 1 and the record from 0: level 5 is stored as 4. It is
        // written before the event below, which carries no number itself.
        Pool::Get<game::core::PlayerSecret>().level = levelNumber - 1;
        auto* controller = game::core::Controllers::Get<game::play::GameController>();
        // In play the level starts as any level start does: once made, on
        // the worker if the solver makes it. A level still being made for
        // an earlier choice is given up for this one.
        if (controller &&
            (controller->stateGame == game::core::StateGame::Playing || controller->Flow().MakingLevelNumber())) {
            EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL);
            return;
        }
        // At the menu the level is made on the worker while the caption
        // shows its number; PLAY starts it.
        if (controller) controller->Flow().PrefetchLevel(levelNumber - 1);
        if (Pool::Has<view::UIGroup>())
            if (view::GamePlayUIGroup* screen = Pool::Get<view::UIGroup>().gamePlayUIGroup())
                screen->ActiveUiMenu(true);
    };
    hooks.addMoney = [](long long coins) {
        // The cast settles the type handed to the event, since long long and std::int64_t are
        // different types on some platforms.
        EventController::RaiseEvent(EventList::GamePlay::ADD_MONEY, EventParam(&Pool::Get<game::core::PlayerSecret>(),
                                                                               static_cast<std::int64_t>(coins)));
    };
    hooks.countShowAd = [] { return Pool::Get<game::core::PlayerSecret>().GetNumberInterShow(); };
    hooks.setGameOver = [] {
        if (auto* controller = Controller(); controller && controller->stateGame == game::core::StateGame::Playing)
            controller->ShowEndGame(true);
    };
    hooks.infiniteLives = [] {
        const auto& lives = Pool::Get<game::core::PlayerSecret>().liveData;
        return lives && lives->isInfinite;
    };
    hooks.setInfiniteLives = [](bool on) {
        auto& lives = Pool::Get<game::core::PlayerSecret>().liveData;
        // The life data may be absent: the read above then reports limited lives, while this write
        // creates it first.
        if (!lives) lives.emplace();
        lives->SetInfinite(on);
    };
    for (const ThemeChoice& theme : kThemes) hooks.themeNames.emplace_back(theme.name);
    hooks.applyTheme = [](int index) {
        // An index outside the table or a missing play group leaves the theme alone; the index is
        // tested before the table is read.
        if (index < 0 || index >= static_cast<int>(std::size(kThemes)) || !Pool::Has<view::GamePlayGroup>()) return;
        Pool::Get<view::GamePlayGroup>().SetTheme(kThemes[index].type);
    };
    hooks.setModeGame = [](int mode) {
        // The number is cast straight to the enum, so the menu's choices have to use the values of
        // ModeGame.
        if (auto* controller = game::core::Controllers::Get<game::play::GameController>())
            controller->modeGame = static_cast<game::core::ModeGame>(mode);
    };
    // The hooks are moved away here, so each of them has to be filled in above this call.
    devtools::RegisterGameEntries(menu, Pool::Get<game::core::Tarn::Game>(), std::move(hooks));
    devtools::CheatCode* m = &menu;
    menu.AddCheatCodeButtonWithDropdown(
        "Slide direct",
        [](CheatCodeParam& entry) {
            // The switch takes the dropdown's index as text, so Down is sent as "1". The order of
            // the options has to match the values of levelSlideDirect, whose present value picks
            // the option selected at the start.
            game::core::Tarn::SetGameSwitch(Pool::Get<game::core::Tarn::Game>(), "levelSlideDirect",
                                            std::to_string(entry.dropdownParam.value));
        },
        {"Up", "Down", "Left", "Right"}, static_cast<int>(Pool::Get<game::core::Tarn::Game>().levelSlideDirect));
    AddConfigFactor(menu, "Beta X", &game::core::GameConfig::alphaTimeCheat);
    AddConfigFactor(menu, "Bonus Time X", &game::core::GameConfig::bonusTimeCheat);
    AddConfigFactor(menu, "Alpha X", &game::core::GameConfig::alphaMoveCheat);
    // The solver sweep over the levels the game deals, on the solver's
    // worker; each finished level posts the next one to the main thread.
    auto label = std::make_shared<SweepLabel>(menu);
    // The sweep's own solver, so a sweep never takes the hint's.
    auto sweeper = std::make_shared<puzzle::Solve::AutoSolve>();
    // Handed over before an entry exists that could start a sweep, since the sweep needs it to get
    // from one level to the next.
    sweeper->SetMainThreadPost(std::move(post));
    // Dealt as a level start deals it, with the run's switches and tables,
    // so the sweep never reports a level the game does not deal.
    sweeper->SetSweepDealer([](int levelIndex) -> std::optional<puzzle::LevelChoice> {
        // The controller is looked up at each deal, so a sweep follows the game as it is then.
        // With no controller it falls back to the fixed curve and its capacity. The index counts
        // from 0.
        if (auto* controller = Controller()) return controller->Flow().DealtLevel(levelIndex);
        return puzzle::LevelChoice{puzzle::FixedCurveLevel(levelIndex), puzzle::kFixedCurveCapacity};
    });
    // Registered under the label's first text, because SetLabel looks the entry up by it; the
    // entry has no action of its own.
    menu.AddCheatCodeButton(label->m_Title, {});
    menu.AddCheatCodeButtonWithInput(
        "Find Levels Cannot Solve",
        [m, label, sweeper](CheatCodeParam& entry) {
            // Each result is empty if the text is no whole number from 1 to kMaxMenuLevel, so both
            // are tested before they are read. Equal ends are accepted and sweep a single level.
            const auto from = devtools::WholeInRange(entry.inputParams[0].value, 1, devtools::kMaxMenuLevel);
            const auto to = devtools::WholeInRange(entry.inputParams[1].value, 1, devtools::kMaxMenuLevel);
            puzzle::Solve::AutoSolve* solver = sweeper.get();
            if (!from || !to || *to < *from) {
                m->SetMessage("Find Levels Cannot Solve: levels from 1, the first not above the last");
            } else if (!solver) {
                m->SetMessage("Find Levels Cannot Solve: this scene has no solver");
            } else if (solver->IsRunning()) {
                m->SetMessage("Find Levels Cannot Solve: the solver is busy; Stop Sweep first");
            } else {
                // Levels 1 to 100 become indices 0 to 99. The solver gets a plain pointer to the
                // label, which stays alive because this callback shares its ownership.
                solver->FindLevelsCannotSolve(label.get(), static_cast<int>(*from - 1), static_cast<int>(*to - 1));
            }
        },
        {{"from", "1"}, {"to", "100"}});
    // Shares ownership of the solver with the entry above, so it stops the sweep started there.
    menu.AddCheatCodeButton("Stop Sweep", [sweeper](CheatCodeParam&) { sweeper->StopSolveLevel(); });
    menu.AddCheatCodeButtonWithInput(
        "Send Test Notification",
        [m](devtools::CheatCodeParam& entry) {
            const auto seconds = devtools::ParseWholeNumber(entry.inputParams.front().value);
            auto* reminders = game::core::Controllers::Get<services::NotificationController>();
            // The number is tested before the controller, so a bad one is reported even where
            // there is no notification controller. The upper limit is one day: 24 x 3600 = 86400
            // seconds.
            if (!seconds || *seconds < 1 || *seconds > 24LL * 3600) {
                m->SetMessage("Send Test Notification: seconds from 1 to 86400");
            } else if (reminders) {
                // Scheduled with the others when the game next goes to the background.
                reminders->m_CheatCodeShowNotificationTime = static_cast<int>(*seconds);
            }
        },
        {{"seconds", "10"}});
    // Asked for the code, then let in.
    menu.onCheatCodeStateChange.push_back([](devtools::ShowCheatCodeState state) {
        // Showing the code input and showing the menu behind it are tracked as two separate
        // events; other states send none.
        auto* services = game::core::Controllers::Get<services::ServicesController>();
        if (!services) return;
        if (state == devtools::ShowCheatCodeState::ShowPasswordInput)
            services->PushEvent(services::TrackingEvent::OpenCheat());
        else if (state == devtools::ShowCheatCodeState::ShowCheatCode)
            services->PushEvent(services::TrackingEvent::UnlockCheat());
    });
    // The newest A/B test's groups, known once the assignment ran.
    menu.onCheatCodeOpen.push_back([m] {
        // Runs when the menu opens rather than during setup, and adds nothing while there is no
        // test to show.
        auto* ab = game::core::Controllers::Get<services::ABTestController>();
        if (!ab || !ab->MenuEntry()) return;
        const services::ABTestMenuEntry& test = *ab->MenuEntry();
        m->AddCheatCodeButtonWithDropdown(
            "AB " + test.key,
            [](devtools::CheatCodeParam& entry) {
                // Looked up again because the choice is made later than the opening, so the
                // callback need not hold the earlier pointer.
                if (auto* controller = game::core::Controllers::Get<services::ABTestController>())
                    controller->ChooseNewestGroup(entry.dropdownParam.value);
            },
            test.groups, test.selected);
    });
}

}  // namespace fizzwell
