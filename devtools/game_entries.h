#pragma once

#include <functional>
#include <string>
#include <vector>

#include "devtools/cheat_code.h"
#include "game/core/config/game.h"

namespace devtools {

// What the menu's game entries reach in the running game; the app fills it.
struct GameEntryHooks {
    std::function<void(int levelNumber)> setLevel;  // the displayed number, 1 up
    std::function<void(long long coins)> addMoney;
    std::function<int()> countShowAd;  // interstitials shown today
    std::function<void()> setGameOver;
    std::function<bool()> infiniteLives;
    std::function<void(bool)> setInfiniteLives;
    std::function<void(int mode)> setModeGame;  // 0 normal, 1 time, 2 move
    std::function<void()> resetPlayerData;
    std::vector<std::string> themeNames;
    std::function<void(int)> applyTheme;
};

// The menu's entries of the game, in the order a developer expects them,
// and the "Game/" entries of every run switch (added when the menu opens, so
// they show the values of the moment).
void RegisterGameEntries(CheatCode& menu, game::core::Tarn::Game& game, GameEntryHooks hooks);
void AddGameSwitchEntries(CheatCode& menu, game::core::Tarn::Game& game);

// Text as a whole number within [low, high], or nothing.
std::optional<long long> WholeInRange(std::string_view text, long long low, long long high);

// Highest level number the menu accepts.
inline constexpr long long kMaxMenuLevel = 10'000'000;
inline constexpr long long kMaxMenuCoins = 1'000'000'000;

}  // namespace devtools
