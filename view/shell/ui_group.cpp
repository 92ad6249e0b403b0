/*
 * Connects the screen shell to the game side. LocateGroup puts the group in the Pool, where other
 * code can look it up, and the remaining methods switch the nodes the shell builder wired into its
 * pointer fields. Those pointers may be null, so they are tested before use. Which play screen
 * counts as current is worked out from the Game switches on each call, not stored.
 */
#include "view/shell/ui_group.h"

#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "view/playfield/background_canvas_ui.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/group_popup.h"

namespace view {

void UIGroup::LocateGroup() {
    // The scene owns the shell; the Pool only points at it.
    game::core::Pool::Set(std::shared_ptr<UIGroup>(this, [](UIGroup*) {}));
}

// The Pool's pointer has an empty deleter and would dangle once the node is gone, so a blank group
// with null fields takes its place. The address test leaves the entry alone when another shell has
// registered since.
void UIGroup::OnDestroy() {
    if (game::core::Pool::Has<UIGroup>() && &game::core::Pool::Get<UIGroup>() == this)
        game::core::Pool::Set(std::make_shared<UIGroup>());
}

GamePlayUIGroup* UIGroup::gamePlayUIGroup() const {
    return game::core::Pool::Get<game::core::Tarn::Game>().isVornMainUI && gamePlayUIGroupVorn ? gamePlayUIGroupVorn
                                                                                               : gamePlayUIGroupOld;
}

GroupPopup* UIGroup::groupPopup() { return SingleGetChild<GroupPopup>(true); }

// Hides both variants first, so a change of the switch cannot leave two screens showing. Only the
// chosen one is initialised.
void UIGroup::Init() {
    for (GamePlayUIGroup* screen : {gamePlayUIGroupOld, gamePlayUIGroupVorn})
        if (screen) screen->GetNode().SetActive(false);
    if (GamePlayUIGroup* screen = gamePlayUIGroup()) {
        screen->GetNode().SetActive(true);
        screen->Init();
    }
    if (coinBarUI) coinBarUI->SetTextCoin(game::core::Pool::Get<game::core::PlayerSecret>().money);
}

void UIGroup::OnEventRaise(const std::string& gameEvent, const game::core::EventParam& param) {
    if (GroupPopup* popups = groupPopup())
        for (BasePopup* popup : popups->ListPopup()) popup->OnEventRaise(gameEvent, param);
    // A receiver must not add to or remove from extraReceivers while it runs, as that would
    // invalidate this loop.
    for (const auto& receiver : extraReceivers) receiver(gameEvent, param);
}

void UIGroup::UpdateUI(const game::core::Tarn::Game& game, game::core::PlayerSecret& playerData) {
    CheckShowLevelPreview(game.isHaveLive, playerData);
    if (coinBarUI) coinBarUI->SetActive(game.IsShowCoinBarInMain());
    if (liveBarUI) liveBarUI->SetActive(game.isHaveLive);
    if (game.isHaveLive && refreshLiveBar) refreshLiveBar();
}

void UIGroup::CheckShowLevelPreview(bool isHaveLive, game::core::PlayerSecret& playerData) {
    if (!isHaveLive) return;
    if (playerData.liveData) playerData.liveData->SetIngame(false);
    if (showLevelPreview) showLevelPreview();
}

void UIGroup::SetTopBarSibling(bool isShowOverPopup) {
    if (!topBar || !topBar->Parent()) return;
    engine::Node* below = isShowOverPopup ? popupLayer : (gamePlayUIGroup() ? &gamePlayUIGroup()->GetNode() : nullptr);
    // Sibling indices can only be compared under one parent.
    if (!below || below->Parent() != topBar->Parent()) return;
    // Directly above `below` in the drawing order.
    const int target = below->SiblingIndex();
    const int current = topBar->SiblingIndex();
    // Taking the bar out from below `below` shifts that node down by one. With the bar at 3 and
    // the popup layer at 5, the bar goes to 5 and the layer drops to 4. Coming back from 5 to a
    // screen at 1, nothing shifts, so the bar goes to 2.
    topBar->SetSiblingIndex(current < target ? target : target + 1);
}

void UIGroup::SetActiveLoading(bool isActive) {
    if (loading) loading->SetActive(isActive);
}

void UIGroup::SetActiveBackgroundThemeInShop(bool isActive) {
    // Without the switch the play screen stays visible even while the shop is open, since nothing
    // would be drawn in its place.
    const bool themed = isActive && game::core::Pool::Get<game::core::Tarn::Game>().isShowThemeInShopTopBar;
    if (backgroundTheme) backgroundTheme->GetNode().SetActive(themed);
    if (GamePlayUIGroup* screen = gamePlayUIGroup()) screen->GetNode().SetActive(!themed);
}

}  // namespace view
