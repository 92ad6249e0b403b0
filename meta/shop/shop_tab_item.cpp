/*
 * Draws one shop cell: ShopTabItem holds the cell's number, state and press handling, and hands
 * the picture to ShopTabItemContent, which shows one category's picture at a time. Content and
 * state are set separately: SetItemContent picks what the cell stands for, SetItemState how it
 * looks and whether it can be pressed. A press goes from the button through OnSelectItem to the
 * owner's onSelect, and the cell doesn't change its own state.
 */
#include "meta/shop/shop_tab_item.h"

#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/registry/pool.h"
#include "meta/shop/shop_items.h"
#include "view/skins/game_resources.h"

namespace meta {

namespace {

using game::core::Pool;
using game::core::ShopItemType;
using game::core::ThemeType;

// Cells may lack some parts, so null is skipped. For a Node pointer this overload wins over the
// template below, which handles components through their node.
void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}
template <class C>
void SetActive(C* component, bool active) {
    if (component) component->GetNode().SetActive(active);
}

const view::GameResources* Resources() {
    return Pool::Has<view::GameResources>() ? &Pool::Get<view::GameResources>() : nullptr;
}

}  // namespace

void ShopTabItemContent::ShowOnly(ShopItemType type) {
    SetActive(imageTube, type == ShopItemType::Tube);
    SetActive(imageBall, type == ShopItemType::Ball);
    SetActive(imageTheme, type == ShopItemType::Theme);
}

void ShopTabItemContent::SetItemContent(ShopItemType type, int index) {
    if (type == ShopItemType::Tube)
        SetItemTube(index);
    else if (type == ShopItemType::Ball)
        SetItemBall(index);
    else if (type == ShopItemType::Theme)
        SetItemTheme(index);
}

// The category is switched before the resources are checked, so without tube skins the tube
// pictures keep whatever sprites they had.
void ShopTabItemContent::SetItemTube(int index) {
    ShowOnly(ShopItemType::Tube);
    const view::GameResources* resources = Resources();
    if (!resources || resources->listTubeShop.empty()) return;
    const view::TubeSkin skin = resources->GetTubeSkinShop(index);
    // Pedestals are used only up to tubeSkinVer 1; later versions get -1, which hides every stand.
    const int pedestal = Pool::Get<game::core::Tarn::Game>().tubeSkinVer <= 1 ? index : -1;
    for (std::size_t i = 0; i < imageTubeIcon.size(); ++i) {
        engine::Image* glass = imageTubeIcon[i];
        if (!glass) continue;
        glass->sprite = skin.tube;
        // The glass keeps its own proportions inside the cell.
        glass->preserveAspect = true;
        engine::Image* stand = i < imageTubePedestal.size() ? imageTubePedestal[i] : nullptr;
        // A skin numbered past the pedestal list has no stand: with 5 pedestals, index 4 shows one
        // and index 5 hides it.
        const bool hasStand = pedestal >= 0 && pedestal < static_cast<int>(resources->listPedestal.size());
        SetActive(stand, hasStand);
        if (stand && hasStand) stand->sprite = resources->listPedestal[static_cast<std::size_t>(pedestal)];
    }
}

void ShopTabItemContent::SetItemBall(int index) {
    ShowOnly(ShopItemType::Ball);
    const view::GameResources* resources = Resources();
    // The list must not be empty here, or last would be -1 and the clamp's bounds would be
    // reversed.
    if (!imageBall || !resources || resources->listBallSprite.empty()) return;
    const int last = static_cast<int>(resources->listBallSprite.size()) - 1;
    // An index outside the list shows the nearest end: with 8 sets, 12 shows set 7 and -1 shows
    // set 0.
    const auto& set = resources->listBallSprite[static_cast<std::size_t>(std::clamp(index, 0, last))];
    imageBall->sprite = set.empty() ? "" : set.front();
    imageBall->preserveAspect = true;
}

void ShopTabItemContent::SetItemTheme(int index) {
    const auto& list = shop_items::ListThemeByShop();
    // A position outside the list, such as the -1 from ThemeIndex, leaves the cell as it was,
    // including the category shown.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    SetItemThemeType(list[static_cast<std::size_t>(index)]);
}

void ShopTabItemContent::SetItemThemeType(ThemeType theme) {
    ShowOnly(ShopItemType::Theme);
    const view::GameResources* resources = Resources();
    const view::ThemeParam* param = resources ? resources->themeData.GetThemeParamByType(theme) : nullptr;
    if (imageTheme) {
        imageTheme->color = theme == ThemeType::NightV1 ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
        // Day and NightV1 draw their background tile on the child image and give the main image no
        // picture, only a white or black colour. The other themes use the top background, or the
        // simple one when there is no top.
        const bool tiled = theme == ThemeType::Day || theme == ThemeType::NightV1;
        std::string picture;
        if (param && !tiled) picture = !param->backgroundTop.empty() ? param->backgroundTop : param->backgroundSimple;
        imageTheme->sprite = picture;
        if (imageThemeChild) {
            SetActive(imageThemeChild, tiled && param);
            if (tiled && param) imageThemeChild->sprite = param->backgroundTile;
        }
    }
    if (textTheme) {
        textTheme->text = shop_items::ThemeLabel(theme);
        textTheme->color = param ? param->textMainColor : engine::Color{1, 1, 1, 1};
    }
}

// The flag keeps a second call from adding a second listener, which would run onSelect twice per
// press. Without a button the flag stays unset, so a later call can still wire it.
void ShopTabItem::Init() {
    if (m_Wired || !button) return;
    m_Wired = true;
    button->AddListener([this] { OnSelectItem(); });
}

void ShopTabItem::SetItemContent(ShopItemType type, int index) {
    // Kept even when there is no picture, because the grid owner's press handler reads indexItem
    // to know which item was chosen.
    itemType = type;
    indexItem = index;
    if (itemContent) itemContent->SetItemContent(type, index);
}

void ShopTabItem::SetItemState(State state, bool isTick, bool isHighlight) {
    itemState = state;
    const bool locked = state == State::Locked;
    if (button) button->interactable = !locked;
    // A worn cell can be ticked without a frame, which is how it looks while another cell is
    // previewed.
    SetActive(imageSelect, (state == State::Selected || state == State::Select) && isHighlight);
    SetActive(imageTick, isTick);
    SetActive(itemContent, !locked);
    SetActive(gameObjectLock, locked);
}

void ShopTabItem::OnSelectItem() {
    // Checked here as well as on the button, since this method is public and can be called without
    // a press.
    if (itemState == State::Locked) return;
    if (onSelect) onSelect(*this);
}

}  // namespace meta
