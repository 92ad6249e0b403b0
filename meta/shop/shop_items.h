#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/game_enums.h"

// The shop's items and the player's hold on them: which exist, which are
// owned, which is worn, their prices and the random unlock. Items are
// numbered per category: tube and ball skins by their index in the play
// field's resources, themes by their position in the shop's theme list.
namespace meta::shop_items {

using game::core::ShopItemType;
using game::core::ThemeType;

inline const std::vector<ThemeType> kListThemeDefaultDay{ThemeType::Day, ThemeType::Baby,  ThemeType::Ocean,
                                                         ThemeType::Sea, ThemeType::Space, ThemeType::Forest};
inline const std::vector<ThemeType> kListThemeDefaultNight{ThemeType::NightV1, ThemeType::Baby,  ThemeType::Ocean,
                                                           ThemeType::Sea,     ThemeType::Space, ThemeType::Forest};

// The day list when the switch isDefaultThemeDay is on, the night list otherwise.
const std::vector<ThemeType>& ListThemeByShop(bool isDefaultThemeDay);
const std::vector<ThemeType>& ListThemeByShop();
// A theme's position in the shop's list, -1 when it is not listed.
int ThemeIndex(ThemeType theme);

// How many items the category has (GoldPack: none).
int Count(ShopItemType type);
bool IsUnlocked(ShopItemType type, int index);
// The worn item's number, -1 when the worn theme is not in the shop list.
int CurrentIndex(ShopItemType type);
// Wears an owned item (themes by list position); false for anything else.
bool Select(ShopItemType type, int index);
bool HasLockedItem(ShopItemType type);
std::int64_t Price(ShopItemType type);

// Draws one item of the category the player does not own, uniformly from
// the game's random source, makes it owned and worn, and reports the
// purchase to analytics. -1 when every item is owned (nothing is drawn).
int UnlockRandom(ShopItemType type);

// The theme's name as the shop shows it: "day", "night", "ocean", ...
std::string ThemeLabel(ThemeType theme);
// The category in capitals: "BALL", "TUBE", "THEME".
std::string CategoryTitle(ShopItemType type);

}  // namespace meta::shop_items
