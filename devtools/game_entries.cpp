/*
 * Fills the developer menu with entries that act on a running game. Fixed entries call the app's
 * hooks or flip fields of Game, while the "Game/" entries read and write switches by name through
 * their JSON form. Each action is a closure that runs later, when its entry is pressed; the
 * closures share one copy of the hooks but hold plain pointers to the menu and the game, so both
 * must outlive the entries. Typed text is checked at the press, and a refusal goes to the menu's
 * message.
 */
#include "devtools/game_entries.h"

#include <memory>

#include "game/core/config/game_switches.h"

namespace devtools {

namespace {

using game::core::Tarn::Game;
using game::core::Tarn::GameSwitchKind;

std::string BoolText(bool value) { return value ? "true" : "false"; }

// The value is written as JSON, so a switch that is on reads "Game/name: true", and a name missing
// from the values reads "?". As the title is also the entry's identity, that identity changes with
// the value.
std::string SwitchTitle(const std::string& name, const engine::Json& values) {
    const std::string value = values.contains(name) ? values[name].dump() : "?";
    return "Game/" + name + ": " + value;
}

// The first input of an entry as a whole number in [low, high]; otherwise
// the menu says why and nothing happens.
std::optional<long long> WholeInput(CheatCode& menu, const CheatCodeParam& entry, long long low, long long high) {
    // An entry without inputs is treated as empty text. Typing "abc" for Set Level leaves the
    // message: Set Level: "abc" is not a whole number from 1 to 10000000.
    const std::string text = entry.inputParams.empty() ? std::string() : entry.inputParams.front().value;
    const auto number = ParseWholeNumber(text);
    if (!number || *number < low || *number > high) {
        menu.SetMessage(entry.buttonText + ": \"" + text + "\" is not a whole number from " + std::to_string(low) +
                        " to " + std::to_string(high));
        return std::nullopt;
    }
    return number;
}

}  // namespace

// Makes the same check as WholeInput but leaves no message. Both bounds are included: with 1 to
// 10, "10" gives 10 and "11" gives nothing.
std::optional<long long> WholeInRange(std::string_view text, long long low, long long high) {
    const auto number = ParseWholeNumber(text);
    if (!number || *number < low || *number > high) return std::nullopt;
    return number;
}

void RegisterGameEntries(CheatCode& menu, Game& game, GameEntryHooks given) {
    // The actions run long after this function has returned, so the hooks move to shared storage
    // that lasts as long as some action still holds it.
    auto hooks = std::make_shared<GameEntryHooks>(std::move(given));
    CheatCode* m = &menu;
    Game* g = &game;
    if (hooks->resetPlayerData)
        menu.AddCheatCodeButton("RESET Player Data!!!!!", [hooks](CheatCodeParam&) { hooks->resetPlayerData(); });
    menu.AddCheatCodeButton("Toggle Game Params", [m](CheatCodeParam& entry) {
        entry.buttonText = std::string("Toggle Game Params: ") + (m->ToggleGameParams() ? "true" : "false");
    });
    // Both the names and the hook are needed, otherwise the entry is left out. The hook gets the
    // position of the chosen name in the list, not the name.
    if (!hooks->themeNames.empty() && hooks->applyTheme)
        menu.AddCheatCodeButtonWithDropdown(
            "Switch Theme", [hooks](CheatCodeParam& entry) { hooks->applyTheme(entry.dropdownParam.value); },
            hooks->themeNames, 0);
    // The title carries the state, so the action flips the field and then rewrites the title from
    // it: "Pour All Water:false" becomes "Pour All Water:true". Later lookups have to use the new
    // title.
    menu.AddCheatCodeButton("Pour All Water:" + BoolText(game.isPourAllWater), [g](CheatCodeParam& entry) {
        g->isPourAllWater = !g->isPourAllWater;
        entry.buttonText = "Pour All Water:" + BoolText(g->isPourAllWater);
    });
    menu.AddCheatCodeButtonWithInput("Set Level",
                                     [m, hooks](CheatCodeParam& entry) {
                                         // The text is checked before the hook, so a bad number is
                                         // reported even when no hook is set; a good number
                                         // without a hook does nothing.
                                         if (const auto level = WholeInput(*m, entry, 1, kMaxMenuLevel);
                                             level && hooks->setLevel)
                                             hooks->setLevel(static_cast<int>(*level));
                                     },
                                     {{"", "10"}});
    menu.AddCheatCodeButtonWithInput("Add Money",
                                     [m, hooks](CheatCodeParam& entry) {
                                         // The range reaches below zero, so "-500" passes -500 to
                                         // the hook and takes coins away.
                                         if (const auto coins = WholeInput(*m, entry, -kMaxMenuCoins, kMaxMenuCoins);
                                             coins && hooks->addMoney)
                                             hooks->addMoney(*coins);
                                     },
                                     {{"", "1000"}});
    if (hooks->countShowAd)
        // Read-only: pressing it shows today's interstitial count again.
        menu.AddCheatCodeButtonWithInput("Count Show Ad",
                                         [hooks](CheatCodeParam& entry) {
                                             // Whatever was typed is overwritten with a fresh
                                             // count. The hook is also called once during
                                             // registration to fill the field, so it must already
                                             // work by then.
                                             if (!entry.inputParams.empty())
                                                 entry.inputParams.front().value = std::to_string(hooks->countShowAd());
                                         },
                                         {{"", std::to_string(hooks->countShowAd())}});
    menu.AddCheatCodeButton("Is Have Tutorial: " + BoolText(game.isHaveTutorial), [g](CheatCodeParam& entry) {
        g->isHaveTutorial = !g->isHaveTutorial;
        entry.buttonText = "Is Have Tutorial: " + BoolText(g->isHaveTutorial);
    });
    menu.AddCheatCodeButton("Is Have Dynamic Inter: " + BoolText(game.ishaveDynamicInter), [g](CheatCodeParam& entry) {
        g->ishaveDynamicInter = !g->ishaveDynamicInter;
        entry.buttonText = "Is Have Dynamic Inter: " + BoolText(g->ishaveDynamicInter);
    });
    if (hooks->setGameOver)
        menu.AddCheatCodeButton("Set Game Over", [hooks](CheatCodeParam&) { hooks->setGameOver(); });
    // The entry needs both the reader and the setter, because each press derives the new state
    // from the current one.
    if (hooks->infiniteLives && hooks->setInfiniteLives)
        menu.AddCheatCodeButton("Toggle Infinite Live: " + BoolText(hooks->infiniteLives()),
                                [hooks](CheatCodeParam& entry) {
                                    hooks->setInfiniteLives(!hooks->infiniteLives());
                                    // The state is asked for again after setting it, so the title
                                    // shows what the game holds and not merely what was requested.
                                    entry.buttonText = "Toggle Infinite Live: " + BoolText(hooks->infiniteLives());
                                });
    // The order of the options is the mode number given to the hook: Normal is 0, Time is 1 and
    // Move is 2. Reordering them would change what each one selects.
    if (hooks->setModeGame)
        menu.AddCheatCodeButtonWithDropdown(
            "Mode Game:", [hooks](CheatCodeParam& entry) { hooks->setModeGame(entry.dropdownParam.value); },
            {"Normal", "Time", "Move"}, 0);
}

// May be called again at each opening: it drops the old "Game/" entries and builds new ones from
// the game's current values. Removing them by prefix matters because a changed value changes the
// title, so adding an entry would not replace its older self.
void AddGameSwitchEntries(CheatCode& menu, Game& game) {
    CheatCode* m = &menu;
    Game* g = &game;
    // Entries of an earlier opening go first, whatever values their titles
    // showed; the values are read once for the whole list.
    std::vector<std::string> stale;
    // Titles are copied out first, since removing entries while walking the same list would upset
    // the loop. The test matches at position 0 only, so "Toggle Game Params" stays.
    for (const CheatCodeParam& entry : menu.Entries())
        if (entry.buttonText.rfind("Game/", 0) == 0) stale.push_back(entry.buttonText);
    for (const std::string& title : stale) menu.RemoveCheatCodeButtonByName(title);
    const engine::Json values = game::core::Tarn::GameSwitchesJson(game);
    for (const std::string& name : game::core::Tarn::GameSwitchNames()) {
        const auto kind = game::core::Tarn::KindOfGameSwitch(name);
        // A name without a known kind gets no entry.
        if (!kind) continue;
        if (*kind == GameSwitchKind::Bool) {
            menu.AddCheatCodeButton(SwitchTitle(name, values), [g, name](CheatCodeParam& entry) {
                // The value is read at the press, not taken from the list's snapshot, as the game
                // may have changed it since. A missing or non-boolean value counts as off, so the
                // press then sends "true".
                const engine::Json now = game::core::Tarn::GameSwitchesJson(*g);
                const bool on = now.contains(name) && now[name].is_boolean() && now[name].get<bool>();
                game::core::Tarn::SetGameSwitch(*g, name, on ? "false" : "true");
                entry.buttonText = SwitchTitle(name, game::core::Tarn::GameSwitchesJson(*g));
            });
        } else {
            // Here the title holds the name alone and the value fills the input, so the identity
            // stays the same when the value changes.
            menu.AddCheatCodeButtonWithInput(
                "Game/" + name,
                [m, g, name](CheatCodeParam& entry) {
                    const std::string text = entry.inputParams.empty() ? std::string()
                                                                       : entry.inputParams.front().value;
                    // The text goes on as typed, and SetGameSwitch judges it: a non-empty result
                    // is the reason for refusal and is shown in the menu.
                    if (std::string problem = game::core::Tarn::SetGameSwitch(*g, name, text); !problem.empty())
                        m->SetMessage(problem);
                },
                {{"", values.contains(name) ? values[name].dump() : ""}});
        }
    }
}

}  // namespace devtools
