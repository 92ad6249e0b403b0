#pragma once

namespace view {
class GamePlayUIGroup;
}

namespace meta {

class MainMenuPager;
struct ShopConfig;

// The main menu's bottom bar (TabShop, TabHome, TabLeaderboard) and the
// pages behind it, the shop page and the leaderboard page, over the menu
// panel of `screen`.
MainMenuPager& BuildMainMenuPages(view::GamePlayUIGroup& screen, const ShopConfig& config);

}  // namespace meta
