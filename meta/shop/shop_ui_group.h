#pragma once

#include <string>
#include <vector>

#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "game/core/config/game_enums.h"
#include "game/core/events/event_param.h"
#include "meta/shop/shop_grid.h"

namespace meta {

class BaseTab;
class ButtonShowRewardWithDelay;
class EffectReceiveItem;

// The main menu's shop page: tab 0 the coin offers, tab 1 the skins with a
// grid of tubes and one of themes. A press on an owned cell previews it;
// the equip button wears the preview; the random unlocks take the price on
// press and, when the purse is short, bring the player to the offers.
class ShopUiGroup : public engine::ComponentOf<ShopUiGroup> {
public:
    ShopCellFactory prefabShopTabItem;
    engine::Text* textShopTitle = nullptr;
    ButtonShowRewardWithDelay* buttonWatchAd = nullptr;  // the offers' ad
    engine::Node* gridTube = nullptr;
    engine::Node* gridTheme = nullptr;
    engine::Node* tabShop = nullptr;  // the offers content
    engine::Node* tabSkin = nullptr;  // the skins content
    std::vector<BaseTab*> tabs;       // the page's two tab buttons
    engine::Button* btnBuyRandonTube = nullptr;
    engine::Button* btnEquipTube = nullptr;
    engine::Button* btnBuyRandonTheme = nullptr;
    engine::Button* btnEquipTheme = nullptr;
    engine::Text* textPriceTube = nullptr;
    engine::Text* textPriceTheme = nullptr;
    int idTubeSelect = 0;
    int idThemeSelect = 0;
    int oldIdTubeSelect = 0;
    int oldIdThemeSelect = 0;
    int currentTab = 0;
    bool isHaveShowFirstTime = false;
    game::core::ShopItemType typeItemBuy = game::core::ShopItemType::Tube;
    bool isInitData = false;
    ShopItemData tubeData{game::core::ShopItemType::Tube, {}};
    ShopItemData themeData{game::core::ShopItemType::Theme, {}};
    EffectReceiveItem* effectReceiveItem = nullptr;  // set by the scene

    // Wires the buttons; the builder calls it once.
    void Init();
    void Show();
    void Show(int tab);
    void Hide();
    void HidenContent();
    void OnSelectTab(int tab);
    void UpdateShopTabAll();
    void UpdateShopTab(game::core::ShopItemType type);
    void UpdateBottomButton();
    void OnClickOpenRandomItem(game::core::ShopItemType type);
    void OnBuyRandomItem();
    // A press on an owned cell: it becomes the preview.
    void OnPreviewItem(game::core::ShopItemType type, int index);
    void ConfirmSelectItem(game::core::ShopItemType type);
    // The shop's ad reward; nothing in the page calls it (the offers' own
    // ad pays instead).
    void VideoRewardItem(game::core::ShopItemType type);
    void OnEventRaise(const std::string& gameEvent, const game::core::EventParam& param);
    bool IsShown() const;

private:
    void MarkCells(ShopItemData& data, int preview);
};

}  // namespace meta
