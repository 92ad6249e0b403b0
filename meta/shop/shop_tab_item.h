#pragma once

#include <functional>
#include <vector>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "game/core/config/game_enums.h"

namespace meta {

// The picture of one shop item: a tube skin, a ball skin or a theme.
class ShopTabItemContent : public engine::ComponentOf<ShopTabItemContent> {
public:
    engine::Node* imageTube = nullptr;          // parent of the tube pictures
    std::vector<engine::Image*> imageTubeIcon;  // glass pictures
    std::vector<engine::Image*> imageTubePedestal;
    engine::Image* imageBall = nullptr;
    engine::Image* imageTheme = nullptr;
    engine::Image* imageThemeChild = nullptr;
    engine::Text* textTheme = nullptr;

    // Shows the picture for the category; themes by shop-list position.
    void SetItemContent(game::core::ShopItemType type, int index);
    void SetItemTube(int index);
    void SetItemBall(int index);
    void SetItemTheme(int index);
    // Any theme, listed in the shop or not (the age rewards draw from all).
    void SetItemThemeType(game::core::ThemeType theme);

private:
    void ShowOnly(game::core::ShopItemType type);
};

// One cell of a shop grid.
class ShopTabItem : public engine::ComponentOf<ShopTabItem> {
public:
    enum class State { Locked = 0, Unlocked = 1, Selected = 2, Select = 3 };

    engine::Button* button = nullptr;
    engine::Node* imageSelect = nullptr;  // the selection frame
    ShopTabItemContent* itemContent = nullptr;
    engine::Node* imageTick = nullptr;
    engine::Node* gameObjectLock = nullptr;
    game::core::ShopItemType itemType = game::core::ShopItemType::Tube;
    State itemState = State::Locked;
    int indexItem = 0;
    // What a press does; the grid's owner sets it.
    std::function<void(ShopTabItem&)> onSelect;

    // Wires the button; call once the fields are set.
    void Init();
    void SetItemContent(game::core::ShopItemType type, int index);
    // Locked cells cannot be pressed and hide their picture behind the lock;
    // the frame shows for Selected and Select when highlighted; the tick
    // when asked.
    void SetItemState(State state, bool isTick, bool isHighlight);
    void OnSelectItem();

private:
    bool m_Wired = false;
};

}  // namespace meta
