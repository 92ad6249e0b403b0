#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "game/core/config/game_enums.h"
#include "meta/shop/base_tab.h"
#include "meta/shop/shop_grid.h"

namespace meta {

class ButtonShowRewardWithDelay;
class EffectReceiveItem;

// The popup shop: tabs for balls, tubes and themes (tab i is category i),
// each a grid of cells, with a random unlock for the category's price and a
// watch-ad button that pays coins and then cools down. Pressing an owned
// cell wears it and closes the shop; what is worn shows on the play field
// at once.
class PopupShopTab : public engine::ComponentOf<PopupShopTab, BasePopupTab> {
public:
    static constexpr float kTallScreenRatio = 1.7777778f;  // taller than 16:9
    static constexpr float kTabletRatio = 1.5f;
    static constexpr const char* kTubeHintLocked = "The Gift Box will unlock new Tubes for you!!";
    static constexpr const char* kTubeHintAll = "You've unlocked ALL tubes!";

    ShopCellFactory prefabShopTabItem;
    engine::ScrollView* scrollViewBall = nullptr;
    engine::ScrollView* scrollViewTube = nullptr;
    engine::ScrollView* scrollViewTheme = nullptr;
    engine::Text* textShopTitle = nullptr;
    engine::Text* textMoney = nullptr;
    engine::Button* buttonWatchOpenRandom = nullptr;
    engine::Text* textRandomPrice = nullptr;  // the random unlock's label
    engine::Node* randomDisabled = nullptr;   // its grey look while it cannot be pressed
    engine::Text* textTubeHint = nullptr;
    ButtonShowRewardWithDelay* buttonWatchAd = nullptr;
    engine::Node* transformBackground = nullptr;
    engine::Vec2 backgroundPositionPhone{0, 0};
    engine::Vec2 backgroundPositionTablet{0, 0};
    engine::Node* blur = nullptr;
    engine::SequencePtr m_TweenButtonAdSequence;
    ShopItemData ballData{game::core::ShopItemType::Ball, {}};
    ShopItemData tubeData{game::core::ShopItemType::Tube, {}};
    ShopItemData themeData{game::core::ShopItemType::Theme, {}};

    // The reveal of a new item, and the screen's size in pixels; set by
    // the scene.
    EffectReceiveItem* effectReceiveItem = nullptr;
    std::function<engine::Vec2()> screenSize;

    // The set-up once built: close button and background for the screen,
    // the bottom buttons, the tube tab.
    void Init();
    void Show() override;
    void Show(game::core::ShopItemType type);
    void Hide() override;
    void OnSelectTab(int index) override;
    void SetShopItemType(int type);
    void UpdateShopTabAll();
    void UpdateShopTab(game::core::ShopItemType type);
    void UpdateBottomButton();
    void OnClickOpenRandomItem();
    void OnBuyRandomItem();
    void OnSelectItem(int index);
    void TweenButtonAd();
    void OnEventRaise(const std::string& gameEvent, const game::core::EventParam& param) override;

    game::core::ShopItemType CurrentType() const { return static_cast<game::core::ShopItemType>(currentTab); }
    ShopItemData& Data(game::core::ShopItemType type);

    // The close button's scale for a screen of that size: smaller on
    // screens taller than 16:9.
    static float CloseButtonScale(engine::Vec2 screenPixels);
    // Longer side over shorter side at most 1.5.
    static bool IsTablet(engine::Vec2 screenPixels);

private:
    engine::ScrollView* ScrollView(game::core::ShopItemType type) const;
    void MarkCells(ShopItemData& data);
    void ShowMoney();
};

}  // namespace meta
