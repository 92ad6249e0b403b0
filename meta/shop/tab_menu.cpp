/*
 * Switches the main menu's pages: a press on a tab goes to MainMenuPager::ShowPage, which closes
 * the current page and opens the new one through TabMenu::StateTab. StateTab also scales the tab's
 * tile, reports the opening and slides the shared look of the highlight to the tab. Init must run
 * with currentPage already set, since it closes every other page.
 */
#include "meta/shop/tab_menu.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/shop/shop_ui_group.h"

namespace meta {

void TabMenu::StateTab(bool isActive) {
    if (!isActive) {
        if (indexTab == 0 && shopPage) {
            shopPage->HidenContent();
            shopPage->Hide();
        }
        if (page) page->SetActive(false);
        if (tileTab) tileTab->transform.scale = {kInactiveScale, kInactiveScale};
        return;
    }
    switch (indexTab) {
        case 0:
            if (shopPage) shopPage->Show();
            end_screen::PushAnalytics("ClickTabShop");
            break;
        case 1: end_screen::PushAnalytics("ClickTabHome"); break;
        default:
            // The page is made active before the event is raised, so it is already showing when
            // listeners respond.
            if (page) page->SetActive(true);
            end_screen::PushAnalytics("ClickTabLeaderboard");
            game::core::EventController::RaiseEvent(game::core::EventList::Leaderboard::SHOW_LEADERBOARD);
            break;
    }
    if (tileTab) tileTab->transform.scale = {1, 1};
    if (!highlight || !GetScene()) return;
    const float target = GetNode().transform.anchoredPosition.x;
    // Dividing the distance by a fixed speed makes longer slides take longer: at a speed of 1000,
    // 250 units take 0.25. The absolute value keeps the time positive when moving left.
    const float distance = std::abs(target - highlight->transform.anchoredPosition.x);
    // Stops the earlier slide first, so that two tweens don't move the highlight at once.
    if (tweenerMoveBg) tweenerMoveBg->Kill(false);
    tweenerMoveBg = GetScene()->Tweens().MoveX(*highlight, target, distance / kSnapSpeed);
    tweenerMoveBg->SetEase(engine::Ease::OutQuad);
}

void MainMenuPager::Init() {
    for (TabMenu* entry : tabs)
        if (entry->tab)
            entry->tab->AddListener([this, entry] {
                end_screen::PlayClick();
                ShowPage(entry->indexTab);
            });
    // Starts on the current page quietly: no page event for a start.
    for (TabMenu* entry : tabs) {
        if (entry->indexTab != currentPage) {
            entry->StateTab(false);
            continue;
        }
        // Sets the look by hand, because StateTab(true) would also open the page and report a
        // click.
        if (entry->tileTab) entry->tileTab->transform.scale = {1, 1};
        if (entry->highlight)
            entry->highlight->transform.anchoredPosition.x = entry->GetNode().transform.anchoredPosition.x;
    }
}

void MainMenuPager::ShowPage(int index) {
    // Pressing the open tab again neither reopens its page nor reports another click.
    if (index == currentPage) return;
    for (TabMenu* entry : tabs)
        if (entry->indexTab == currentPage) entry->StateTab(false);
    currentPage = index;
    for (TabMenu* entry : tabs)
        if (entry->indexTab == index) entry->StateTab(true);
}

}  // namespace meta
