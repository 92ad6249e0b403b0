/*
 * Answers which tubes, balls and themes exist, which are owned and worn, and what a random one
 * costs, by reading the resources, the player record and the config from Pool on each call, so
 * nothing is cached here. The queries build on each other: Count bounds IsUnlocked, which gates
 * Select and feeds HasLockedItem and UnlockRandom. Only Select and UnlockRandom change the record.
 * Themes are recorded by type but numbered by list position, so theme calls convert between the
 * two through ListThemeByShop.
 */
#include "meta/shop/shop_items.h"

#include <algorithm>

#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/record/data_controller.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/end_level/end_screen_actions.h"
#include "view/skins/game_resources.h"

namespace meta::shop_items {

namespace {

using game::core::Pool;

game::core::PlayerSecret& Player() { return Pool::Get<game::core::PlayerSecret>(); }

// An absent list counts as empty, so a record without one owns nothing in that category.
template <class T>
bool Contains(const std::optional<std::vector<T>>& list, T value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

// Creates the list on first use and skips a value already there, so adding the same item twice
// leaves one entry.
template <class T>
void Add(std::optional<std::vector<T>>& list, T value) {
    if (!list) list.emplace();
    if (std::find(list->begin(), list->end(), value) == list->end()) list->push_back(value);
}

// Also false for every index while Count is 0, which keeps the theme list lookup in IsUnlocked
// within bounds.
bool InRange(ShopItemType type, int index) { return index >= 0 && index < Count(type); }

}  // namespace

const std::vector<ThemeType>& ListThemeByShop(bool isDefaultThemeDay) {
    return isDefaultThemeDay ? kListThemeDefaultDay : kListThemeDefaultNight;
}

// The two lists differ only at position 0, Day against NightV1, so the switch leaves the numbers
// of the other five themes unchanged.
const std::vector<ThemeType>& ListThemeByShop() {
    return ListThemeByShop(Pool::Get<game::core::Tarn::Game>().isDefaultThemeDay);
}

// Ocean gives 2 with either list, while NightV1 gives 0 with the night list and -1 with the day
// list.
int ThemeIndex(ThemeType theme) {
    const auto& list = ListThemeByShop();
    const auto at = std::find(list.begin(), list.end(), theme);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

int Count(ShopItemType type) {
    if (type == ShopItemType::Theme) return static_cast<int>(ListThemeByShop().size());
    // Without the resources, tubes and balls count as none: nothing is unlocked, selectable or
    // left to draw.
    if (!Pool::Has<view::GameResources>()) return 0;
    const auto& resources = Pool::Get<view::GameResources>();
    if (type == ShopItemType::Tube) return static_cast<int>(resources.listTubeShop.size());
    if (type == ShopItemType::Ball) return static_cast<int>(resources.listBallSprite.size());
    return 0;
}

bool IsUnlocked(ShopItemType type, int index) {
    if (!InRange(type, index)) return false;
    const auto& player = Player();
    switch (type) {
        case ShopItemType::Tube: return Contains(player.unlockedTube, index);
        case ShopItemType::Ball: return Contains(player.unlockedBall, index);
        case ShopItemType::Theme:
            // Ownership is looked up by theme type, not by position, so it stays correct when the
            // other list is in use.
            return Contains(player.unlockedTheme, ListThemeByShop()[static_cast<std::size_t>(index)]);
        default: return false;
    }
}

int CurrentIndex(ShopItemType type) {
    const auto& player = Player();
    switch (type) {
        case ShopItemType::Tube: return player.currentTubeType;
        case ShopItemType::Ball: return player.currentBallType;
        case ShopItemType::Theme: return ThemeIndex(player.currentThemeType);
        default: return -1;
    }
}

// IsUnlocked has already checked the range, so the theme position can index the list directly.
bool Select(ShopItemType type, int index) {
    if (!IsUnlocked(type, index)) return false;
    auto& player = Player();
    switch (type) {
        case ShopItemType::Tube: player.currentTubeType = index; break;
        case ShopItemType::Ball: player.currentBallType = index; break;
        case ShopItemType::Theme: player.currentThemeType = ListThemeByShop()[static_cast<std::size_t>(index)]; break;
        default: return false;
    }
    return true;
}

// An empty category has nothing locked, so this returns false for it.
bool HasLockedItem(ShopItemType type) {
    for (int i = 0; i < Count(type); ++i)
        if (!IsUnlocked(type, i)) return true;
    return false;
}

std::int64_t Price(ShopItemType type) {
    const auto& config = Pool::Get<game::core::GameConfig>();
    if (type == ShopItemType::Tube) return config.priceRandomTube;
    if (type == ShopItemType::Theme) return config.priceRandomTheme;
    return config.priceRandomBall;
}

// Collects the numbers of the locked items and draws a position in that collection, so owned items
// can't come up. With 0 and 2 owned out of 4, locked holds 1 and 3, and a draw of 1 yields item 3.
int UnlockRandom(ShopItemType type) {
    std::vector<int> locked;
    for (int i = 0; i < Count(type); ++i)
        if (!IsUnlocked(type, i)) locked.push_back(i);
    if (locked.empty()) return -1;
    const int index = locked[static_cast<std::size_t>(end_screen::DrawInt(0, static_cast<int>(locked.size())))];
    auto& player = Player();
    switch (type) {
        case ShopItemType::Theme: {
            const ThemeType theme = ListThemeByShop()[static_cast<std::size_t>(index)];
            player.currentThemeType = theme;
            Add(player.unlockedTheme, theme);
            end_screen::PushAnalytics("BuyRandomTheme");
            break;
        }
        case ShopItemType::Tube:
            player.currentTubeType = index;
            Add(player.unlockedTube, index);
            end_screen::PushAnalytics("BuyRandomTube");
            break;
        // Only balls get here: any other remaining category counts 0 items and has already
        // returned -1.
        default:
            player.currentBallType = index;
            Add(player.unlockedBall, index);
            end_screen::PushAnalytics("BuyRandomBall");
            break;
    }
    // Stored with the coins it cost (charged in the same frame).
    game::core::RequestRecordSave();
    return index;
}

std::string ThemeLabel(ThemeType theme) {
    switch (theme) {
        case ThemeType::Day: return "day";
        case ThemeType::NightV1:
        case ThemeType::NightV2: return "night";
        case ThemeType::Baby: return "baby";
        case ThemeType::Forest: return "forest";
        case ThemeType::Ocean: return "ocean";
        case ThemeType::Sea: return "sea";
        case ThemeType::Space: return "space";
        default: return "theme";
    }
}

std::string CategoryTitle(ShopItemType type) {
    switch (type) {
        case ShopItemType::Ball: return "BALL";
        case ShopItemType::Tube: return "TUBE";
        case ShopItemType::Theme: return "THEME";
        default: return "GOLDPACK";
    }
}

}  // namespace meta::shop_items
