/*
 * Runs the shop page: it switches between the offers and the skins, fills both grids and lets the
 * player preview, wear or randomly unlock an item. A press on a cell only moves idTubeSelect or
 * idThemeSelect; the record changes in ConfirmSelectItem and OnBuyRandomItem, which then call
 * UpdateShopTabAll. That refresh reads the worn items again, resets the previews, repaints the
 * cells and updates the play field. MarkCells and UpdateBottomButton both compare the preview with
 * the worn item, so they have to run after either one changes.
 */
#include "meta/shop/shop_ui_group.h"

#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/shop/base_tab.h"
#include "meta/shop/effect_receive_item.h"
#include "meta/shop/shop_items.h"
#include "meta/shop/shop_tab_item.h"
#include "services/analytics/tracking_events.h"
#include "view/playfield/game_play_group.h"

namespace meta {

namespace {

using game::core::Pool;
using game::core::ShopItemType;

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

// A button that cannot be pressed now looks faded.
void SetUsable(engine::Button* button, bool usable) {
    if (!button) return;
    button->interactable = usable;
    // Only the alpha changes, so the button keeps its own tint.
    if (auto* image = button->GetNode().GetComponent<engine::Image>()) image->color.a = usable ? 1.0f : 0.45f;
}

}  // namespace

// Each call adds listeners, so a second call would make every press act twice.
void ShopUiGroup::Init() {
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]->button)
            tabs[i]->button->AddListener([this, i] {
                end_screen::PlayClick();
                OnSelectTab(static_cast<int>(i));
            });
    // Skips buttons the page doesn't have. The click sounds before the action, even when the
    // action then finds nothing to do.
    const auto wire = [](engine::Button* button, std::function<void()> action) {
        if (button)
            button->AddListener([action = std::move(action)] {
                end_screen::PlayClick();
                action();
            });
    };
    wire(btnBuyRandonTube, [this] { OnClickOpenRandomItem(ShopItemType::Tube); });
    wire(btnBuyRandonTheme, [this] { OnClickOpenRandomItem(ShopItemType::Theme); });
    wire(btnEquipTube, [this] { ConfirmSelectItem(ShopItemType::Tube); });
    wire(btnEquipTheme, [this] { ConfirmSelectItem(ShopItemType::Theme); });
}

bool ShopUiGroup::IsShown() const { return GetNode().ActiveInHierarchy(); }

// Opens on the offers and drops any preview that was not equipped. Setting isHaveShowFirstTime
// lets money events refresh the buttons from here on.
void ShopUiGroup::Show() {
    GetNode().SetActive(true);
    OnSelectTab(0);
    UpdateShopTabAll();
    isHaveShowFirstTime = true;
    UpdateShopTabAll();
}

// Show opens tab 0, where UpdateBottomButton returns early, so choosing tab 1 afterwards is what
// brings its prices and buttons up to date.
void ShopUiGroup::Show(int tab) {
    Show();
    OnSelectTab(tab);
}

void ShopUiGroup::Hide() { GetNode().SetActive(false); }

// Leaves currentTab as it was; the next OnSelectTab shows the content again.
void ShopUiGroup::HidenContent() {
    SetShown(tabShop, false);
    SetShown(tabSkin, false);
}

void ShopUiGroup::OnSelectTab(int tab) {
    // Set before UpdateBottomButton, which does nothing unless currentTab is 1.
    currentTab = tab;
    for (std::size_t i = 0; i < tabs.size(); ++i) tabs[i]->SetSelected(static_cast<int>(i) == tab);
    SetShown(tabShop, tab == 0);
    SetShown(tabSkin, tab == 1);
    UpdateBottomButton();
}

// One call covers both grids, because UpdateShopTab ignores its argument. The buttons come last,
// as they compare the previews that call has just reset.
void ShopUiGroup::UpdateShopTabAll() {
    UpdateShopTab(ShopItemType::Tube);
    UpdateBottomButton();
}

void ShopUiGroup::UpdateShopTab(ShopItemType) {
    // Both grids at once, with the preview back on what is worn.
    if (gridTube)
        shop_grid::InitCells(*gridTube, tubeData, shop_items::Count(ShopItemType::Tube), prefabShopTabItem,
                             [this](ShopTabItem& cell) { OnPreviewItem(ShopItemType::Tube, cell.indexItem); });
    if (gridTheme)
        shop_grid::InitCells(*gridTheme, themeData, shop_items::Count(ShopItemType::Theme), prefabShopTabItem,
                             [this](ShopTabItem& cell) { OnPreviewItem(ShopItemType::Theme, cell.indexItem); });
    isInitData = true;
    // The previews return to the worn items, so both equip buttons are unusable after a refresh.
    idTubeSelect = oldIdTubeSelect = shop_items::CurrentIndex(ShopItemType::Tube);
    idThemeSelect = oldIdThemeSelect = shop_items::CurrentIndex(ShopItemType::Theme);
    MarkCells(tubeData, idTubeSelect);
    MarkCells(themeData, idThemeSelect);
    // The grids are refreshed even when there is no play field. Anything added below this return
    // runs only when there is one.
    if (!Pool::Has<view::GamePlayGroup>()) return;
    auto& field = Pool::Get<view::GamePlayGroup>();
    // The field takes its skins from the record, so a newly equipped or unlocked item shows there
    // at once.
    field.UpdateTubeSkin();
    field.SetTheme(Pool::Get<game::core::PlayerSecret>().currentThemeType);
}

// Gives each cell one state, testing locked first, then worn, then previewed. With item 2 worn and
// item 4 previewed, cell 2 is ticked without a frame, cell 4 is framed without a tick, and other
// owned cells are plain. With 2 both worn and previewed, cell 2 gets tick and frame.
void ShopUiGroup::MarkCells(ShopItemData& data, int preview) {
    const int current = shop_items::CurrentIndex(data.type);
    for (ShopTabItem* cell : data.cells) {
        const int i = cell->indexItem;
        if (!shop_items::IsUnlocked(data.type, i)) {
            cell->SetItemState(ShopTabItem::State::Locked, false, false);
        } else if (i == current) {
            // Worn: ticked, and framed unless another cell is previewed.
            cell->SetItemState(ShopTabItem::State::Selected, true, preview == current);
        } else if (i == preview) {
            cell->SetItemState(ShopTabItem::State::Select, false, true);
        } else {
            cell->SetItemState(ShopTabItem::State::Unlocked, false, false);
        }
    }
}

// Changes only the preview: the record and the play field stay as they are until
// ConfirmSelectItem. A locked item is refused before the click sounds.
void ShopUiGroup::OnPreviewItem(ShopItemType type, int index) {
    if (!shop_items::IsUnlocked(type, index)) return;
    end_screen::PlayClick();
    if (type == ShopItemType::Tube) {
        idTubeSelect = index;
        MarkCells(tubeData, idTubeSelect);
    } else {
        idThemeSelect = index;
        MarkCells(themeData, idThemeSelect);
    }
    // The equip button becomes usable once the preview differs from the worn item, and unusable
    // again when the player goes back to it.
    UpdateBottomButton();
}

void ShopUiGroup::ConfirmSelectItem(ShopItemType type) {
    if (type == ShopItemType::Theme) {
        // Select refuses an item that is not owned and the -1 of an unlisted theme; then nothing
        // is reported or refreshed.
        if (!shop_items::Select(type, idThemeSelect)) return;
        // Read after Select, so the event carries the newly worn theme's type rather than its list
        // position.
        end_screen::PushAnalytics(
            services::TrackingEvent::UseTheme(game::core::Pool::Get<game::core::PlayerSecret>().currentThemeType));
    } else {
        if (!shop_items::Select(type, idTubeSelect)) return;
        end_screen::PushAnalytics(services::TrackingEvent::UseTube(idTubeSelect));
    }
    UpdateShopTabAll();
}

// Works only on the skins tab; OnSelectTab calls it again when the player gets there.
void ShopUiGroup::UpdateBottomButton() {
    if (currentTab != 1) return;
    if (textPriceTube)
        textPriceTube->text = "<sprite name=coin> " + std::to_string(shop_items::Price(ShopItemType::Tube));
    if (textPriceTheme)
        textPriceTheme->text = "<sprite name=coin> " + std::to_string(shop_items::Price(ShopItemType::Theme));
    // The coin check comes on press: a short purse leads to the offers.
    SetUsable(btnBuyRandonTube, shop_items::HasLockedItem(ShopItemType::Tube));
    SetUsable(btnBuyRandonTheme, shop_items::HasLockedItem(ShopItemType::Theme));
    // With tube 2 worn and 4 previewed the button is usable; once 4 is equipped both numbers are 4
    // and it fades.
    SetUsable(btnEquipTube, idTubeSelect != shop_items::CurrentIndex(ShopItemType::Tube));
    SetUsable(btnEquipTheme, idThemeSelect != shop_items::CurrentIndex(ShopItemType::Theme));
}

void ShopUiGroup::OnClickOpenRandomItem(ShopItemType type) {
    // With everything owned the money check is never raised, so no price is asked for an empty
    // draw.
    if (!shop_items::HasLockedItem(type)) return;
    // Set before the event is raised, because the purchase callback takes no argument and
    // OnBuyRandomItem reads the category from here.
    typeItemBuy = type;
    // Carries the price and two callbacks: the first goes on with the purchase, the second opens
    // the offers.
    game::core::EventController::RaiseEvent(game::core::EventList::GamePlay::CHECK_USE_MONEY,
                                            game::core::EventParam(this, shop_items::Price(type),
                                                                   std::function<void()>([this] { OnBuyRandomItem(); }),
                                                                   std::function<void()>([this] { Show(0); })));
}

// Takes no coins itself. UnlockRandom also wears the new item, so the closing refresh moves the
// tick and the preview to it.
void ShopUiGroup::OnBuyRandomItem() {
    const int index = shop_items::UnlockRandom(typeItemBuy);
    if (index < 0) return;
    if (Pool::Get<game::core::Tarn::Game>().isHaveEffectReceiveItemInShop && effectReceiveItem)
        effectReceiveItem->StartEffect(typeItemBuy, index);
    UpdateShopTabAll();
}

void ShopUiGroup::VideoRewardItem(ShopItemType type) {
    end_screen::AddMoney(Pool::Get<game::core::GameConfig>().watchAdInShopMoneyReward);
    if (type == ShopItemType::Theme) end_screen::PushAnalytics("ShowRewardAdRandomTheme");
    if (type == ShopItemType::Ball) end_screen::PushAnalytics("ShowRewardAdRandomBall");
}

void ShopUiGroup::OnEventRaise(const std::string& gameEvent, const game::core::EventParam&) {
    // Money events before the first Show are ignored, as the page has not been filled yet.
    if (gameEvent == game::core::EventList::GamePlay::UPDATE_MONEY && isHaveShowFirstTime) UpdateBottomButton();
}

}  // namespace meta
