#pragma once

#include <functional>
#include <vector>

#include "engine/input/widgets.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace meta {

class ShopUiGroup;

// One entry of the main menu's bottom bar: 0 the shop page, 1 home, 2 the
// leaderboard. StateTab(true) when its page becomes the current one,
// StateTab(false) when it stops being current.
class TabMenu : public engine::ComponentOf<TabMenu> {
public:
    static constexpr float kSnapSpeed = 4000;  // units per second of the highlight's slide
    static constexpr float kInactiveScale = 0.8f;

    engine::Node* tileTab = nullptr;  // the icon
    engine::Button* tab = nullptr;
    int indexTab = 0;
    engine::TweenPtr tweenerMoveBg;
    // The bar's highlight, slid under the current entry.
    engine::Node* highlight = nullptr;
    // The entry's page: the shop page for 0; for 2 the leaderboard page.
    ShopUiGroup* shopPage = nullptr;
    engine::Node* page = nullptr;

    void StateTab(bool isActive);
};

// The main menu's pages behind the bottom bar; home is the menu itself, the
// other pages are drawn over it while current.
class MainMenuPager : public engine::ComponentOf<MainMenuPager> {
public:
    std::vector<TabMenu*> tabs;
    // The leaderboard page's content, filled by the online screens.
    engine::Node* leaderBoardGroup = nullptr;
    int currentPage = 1;

    // Wires the entries' buttons and starts on home; the builder calls it.
    void Init();
    void ShowPage(int index);
};

}  // namespace meta
