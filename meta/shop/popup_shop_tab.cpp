/*
 * Drives the tabbed item shop, where the current tab decides which category the price and both
 * bottom buttons refer to. Init wires the widgets and picks the tube tab; the first Show fills the
 * grids, and later ones only mark the cells again. A press on a cell or a random unlock goes
 * through shop_items, after which UpdateShopTab brings the cells in line and passes a theme or
 * tube skin to the play field. Money events refresh the purse and the buttons, since what can be
 * bought depends on the coins.
 */
#include "meta/shop/popup_shop_tab.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/shop/button_show_reward_with_delay.h"
#include "meta/shop/effect_receive_item.h"
#include "meta/shop/shop_items.h"
#include "meta/shop/shop_tab_item.h"
#include "view/playfield/game_play_group.h"
#include "view/shell/ui_group.h"

namespace meta {

namespace {

using game::core::Pool;
using game::core::ShopItemType;

const game::core::Tarn::Game& Switches() { return Pool::Get<game::core::Tarn::Game>(); }

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
template <class C>
void SetShown(C* component, bool shown) {
    if (component) component->GetNode().SetActive(shown);
}

bool IsShopCategory(ShopItemType type) {
    return type == ShopItemType::Ball || type == ShopItemType::Tube || type == ShopItemType::Theme;
}

}  // namespace

float PopupShopTab::CloseButtonScale(engine::Vec2 screen) {
    // 1080 x 2400 gives 2.22 and so 0.8; 1080 x 1920 equals the limit and stays at 1. The width is
    // tested first so that a zero width is never divided by.
    return screen.x > 0 && screen.y / screen.x > kTallScreenRatio ? 0.8f : 1.0f;
}

bool PopupShopTab::IsTablet(engine::Vec2 screen) {
    // Sorting the sides makes the answer the same in portrait and landscape: 1536 x 2048 gives
    // 1.33, a tablet, and 1080 x 1920 gives 1.78, a phone. A zero side counts as a phone.
    const float longer = std::max(screen.x, screen.y), shorter = std::min(screen.x, screen.y);
    return shorter > 0 && longer / shorter <= kTabletRatio;
}

void PopupShopTab::Init() {
    // Worked out once: the screen does not change shape during a run.
    const engine::Vec2 screen = screenSize ? screenSize() : engine::Vec2{1080, 1920};
    const float closeScale = CloseButtonScale(screen);
    if (buttonClose) {
        buttonClose->GetNode().transform.scale = {closeScale, closeScale};
        buttonClose->AddListener([this] {
            end_screen::PlayClick();
            Hide();
        });
    }
    InitTabs();
    if (buttonWatchAd) {
        buttonWatchAd->SetDuration(Pool::Get<game::core::GameConfig>().watchAdDelayDuration);
        // Looks up the tab that is open when it runs, so the analytics name follows it; the tube
        // tab sends none. It is set before the button's own Init below.
        buttonWatchAd->onClick = [this] {
            end_screen::AddMoney(Pool::Get<game::core::GameConfig>().watchAdInShopMoneyReward);
            if (CurrentType() == ShopItemType::Theme) end_screen::PushAnalytics("ShowRewardAdRandomTheme");
            if (CurrentType() == ShopItemType::Ball) end_screen::PushAnalytics("ShowRewardAdRandomBall");
        };
        buttonWatchAd->Init();
    }
    if (buttonWatchOpenRandom) buttonWatchOpenRandom->AddListener([this] { OnClickOpenRandomItem(); });
    if (transformBackground) {
        const bool tablet = IsTablet(screen);
        const float scale = tablet ? 0.8f : 1.0f;
        transformBackground->transform.scale = {scale, scale};
        transformBackground->transform.anchoredPosition = tablet ? backgroundPositionTablet : backgroundPositionPhone;
    }
    ShowMoney();
    // Comes last because it fills in the title and the buttons that were wired above.
    OnSelectTab(static_cast<int>(ShopItemType::Tube));
}

void PopupShopTab::Show() {
    // The base goes first: UpdateShopTabAll returns at once unless IsShown holds.
    view::BasePopup::Show();
    UpdateShopTabAll();
    ShowMoney();
    SetShown(blur, !Switches().isShowThemeInShopTopBar);
    if (Pool::Has<view::UIGroup>()) Pool::Get<view::UIGroup>().SetActiveBackgroundThemeInShop(true);
    TweenButtonAd();
}

void PopupShopTab::Show(ShopItemType type) {
    // A type without a tab here leaves the current tab as it was.
    if (IsShopCategory(type)) OnSelectTab(static_cast<int>(type));
    Show();
}

void PopupShopTab::Hide() {
    if (m_TweenButtonAdSequence) m_TweenButtonAdSequence->Kill(false);
    m_TweenButtonAdSequence.reset();
    // The swing may have been stopped at any angle, so the button is set upright again.
    if (buttonWatchAd) buttonWatchAd->GetNode().transform.rotation = 0;
    if (Pool::Has<view::UIGroup>()) Pool::Get<view::UIGroup>().SetActiveBackgroundThemeInShop(false);
    view::BasePopup::Hide();
}

void PopupShopTab::OnSelectTab(int index) {
    BasePopupTab::OnSelectTab(index);
    UpdateBottomButton();
    SetShopItemType(index);
}

engine::ScrollView* PopupShopTab::ScrollView(ShopItemType type) const {
    if (type == ShopItemType::Ball) return scrollViewBall;
    if (type == ShopItemType::Tube) return scrollViewTube;
    if (type == ShopItemType::Theme) return scrollViewTheme;
    return nullptr;
}

ShopItemData& PopupShopTab::Data(ShopItemType type) {
    if (type == ShopItemType::Ball) return ballData;
    if (type == ShopItemType::Theme) return themeData;
    return tubeData;
}

void PopupShopTab::SetShopItemType(int typeValue) {
    const auto type = static_cast<ShopItemType>(typeValue);
    if (textShopTitle) textShopTitle->text = shop_items::CategoryTitle(type);
    for (const ShopItemType each : {ShopItemType::Ball, ShopItemType::Tube, ShopItemType::Theme})
        SetShown(ScrollView(each), each == type);
    const bool shopCategory = IsShopCategory(type);
    SetShown(buttonWatchAd, shopCategory);
    SetShown(buttonWatchOpenRandom, shopCategory);
    if (textTubeHint) {
        textTubeHint->text = shop_items::HasLockedItem(ShopItemType::Tube) ? kTubeHintLocked : kTubeHintAll;
        SetShown(textTubeHint, false);
    }
}

void PopupShopTab::UpdateShopTabAll() {
    if (!IsShown()) return;
    UpdateShopTab(ShopItemType::Tube);
    UpdateShopTab(ShopItemType::Theme);
    UpdateShopTab(ShopItemType::Ball);
    UpdateBottomButton();
}

void PopupShopTab::UpdateShopTab(ShopItemType type) {
    engine::ScrollView* view = ScrollView(type);
    ShopItemData& data = Data(type);
    // InitCells builds only while data.cells is empty, so repeat calls go straight on to the
    // marking. The pressed cell is passed to the callback, and its indexItem says which item was
    // meant.
    if (view && view->content)
        shop_grid::InitCells(*view->content, data, shop_items::Count(type), prefabShopTabItem,
                             [this](ShopTabItem& cell) { OnSelectItem(cell.indexItem); });
    MarkCells(data);
    if (!Pool::Has<view::GamePlayGroup>()) return;
    auto& field = Pool::Get<view::GamePlayGroup>();
    const auto& player = Pool::Get<game::core::PlayerSecret>();
    if (type == ShopItemType::Theme) field.SetTheme(player.currentThemeType);
    if (type == ShopItemType::Tube) field.UpdateTubeSkin();
}

void PopupShopTab::MarkCells(ShopItemData& data) {
    const int current = shop_items::CurrentIndex(data.type);
    for (ShopTabItem* cell : data.cells) {
        // Later tests override earlier ones: the worn item ends as Selected whatever IsUnlocked
        // says, an owned one as Unlocked and the rest as Locked.
        auto state = ShopTabItem::State::Locked;
        if (shop_items::IsUnlocked(data.type, cell->indexItem)) state = ShopTabItem::State::Unlocked;
        if (cell->indexItem == current) state = ShopTabItem::State::Selected;
        const bool selected = state == ShopTabItem::State::Selected;
        cell->SetItemState(state, selected, selected);
    }
}

void PopupShopTab::OnSelectItem(int index) {
    const ShopItemType type = CurrentType();
    // When Select returns false the shop stays open, without a click sound or a change to the
    // cells.
    if (!shop_items::Select(type, index)) return;
    end_screen::PlayClick();
    UpdateShopTab(type);
    Hide();
}

void PopupShopTab::UpdateBottomButton() {
    const ShopItemType type = CurrentType();
    if (!IsShopCategory(type)) return;
    const auto& config = Pool::Get<game::core::GameConfig>();
    // While isCountDown is set the label is not overwritten with the reward.
    if (buttonWatchAd && buttonWatchAd->buttonText && !buttonWatchAd->isCountDown)
        buttonWatchAd->buttonText->text = "+ " + std::to_string(config.watchAdInShopMoneyReward);
    const std::int64_t price = shop_items::Price(type);
    if (textRandomPrice) textRandomPrice->text = "<sprite name=coin> " + std::to_string(price);
    // With a price of 500, 500 coins are enough and 499 are not; with nothing left to unlock no
    // purse is enough. The press lock and the grey look both come from this one value, so they
    // cannot disagree.
    const bool canBuy = shop_items::HasLockedItem(type) && Pool::Get<game::core::PlayerSecret>().money >= price;
    if (buttonWatchOpenRandom) buttonWatchOpenRandom->interactable = canBuy;
    SetShown(randomDisabled, !canBuy);
}

void PopupShopTab::OnClickOpenRandomItem() {
    end_screen::PlayClick();
    const ShopItemType type = CurrentType();
    if (!shop_items::HasLockedItem(type)) return;
    // Nothing is paid or unlocked in this method: the event carries the price and a callback, and
    // the unlock happens only when that callback is run.
    game::core::EventController::RaiseEvent(
        game::core::EventList::GamePlay::CHECK_USE_MONEY,
        game::core::EventParam(this, shop_items::Price(type), std::function<void()>([this] { OnBuyRandomItem(); })));
}

void PopupShopTab::OnBuyRandomItem() {
    const ShopItemType type = CurrentType();
    const int index = shop_items::UnlockRandom(type);
    if (index < 0) return;
    if (Switches().isHaveEffectReceiveItemInShop && effectReceiveItem) effectReceiveItem->StartEffect(type, index);
    UpdateShopTab(type);
    // That may have been the last locked item, which turns the random button off.
    UpdateBottomButton();
}

void PopupShopTab::TweenButtonAd() {
    if (!buttonWatchAd || !GetScene()) return;
    // Show may be called while an older sequence is still running; without this, two of them would
    // turn the same node.
    if (m_TweenButtonAdSequence) m_TweenButtonAdSequence->Kill(false);
    engine::Node& node = buttonWatchAd->GetNode();
    node.transform.rotation = 0;
    auto& tweens = GetScene()->Tweens();
    m_TweenButtonAdSequence = tweens.NewSequence();
    // The angles are targets: to -10, across to 10 and back to 0, in 0.75 seconds. Starting and
    // ending upright lets the yoyo repeat without a jump.
    m_TweenButtonAdSequence->Append(tweens.Rotate(node, -10, 0.25))
        .Append(tweens.Rotate(node, 10, 0.25))
        .Append(tweens.Rotate(node, 0, 0.25));
    m_TweenButtonAdSequence->SetDelay(0.5).SetLoops(-1, engine::LoopType::Yoyo);
    m_TweenButtonAdSequence->SetLink(node);
}

void PopupShopTab::OnEventRaise(const std::string& gameEvent, const game::core::EventParam&) {
    if (gameEvent != game::core::EventList::GamePlay::UPDATE_MONEY &&
        gameEvent != game::core::EventList::GamePlay::UPDATE_MONEY_TEXT)
        return;
    // Leaving early loses nothing, as Show reads the purse and refreshes the buttons itself.
    if (!isHaveShowFirstTime) return;
    UpdateBottomButton();
    ShowMoney();
}

void PopupShopTab::ShowMoney() {
    if (textMoney) textMoney->text = std::to_string(Pool::Get<game::core::PlayerSecret>().money);
}

}  // namespace meta
