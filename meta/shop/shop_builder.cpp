/*
 * Builds the node trees of the item shop and the new-item reveal, and hands the widgets to the
 * components that use them. The popup is put together from the smaller builders for tabs, scroll
 * areas and cells, while BuildItemContent serves both a grid cell and the reveal card. For the
 * popup and the reveal the fields are filled first, then Init runs, then the root is switched off;
 * the popup's Init reads those fields, so the order matters. What comes back is a reference to a
 * component on a node under the given parent.
 */
#include "meta/shop/shop_builder.h"

#include <string>

#include "engine/render/masks.h"
#include "meta/shop/button_show_reward_with_delay.h"
#include "meta/shop/card_base.h"
#include "meta/shop/effect_receive_item.h"
#include "meta/shop/popup_shop_tab.h"
#include "meta/shop/shop_config.h"
#include "meta/shop/shop_layout.h"
#include "meta/shop/shop_tab_item.h"
#include "view/effects/auto_rotate.h"
#include "view/shell/ui_sprites.h"

namespace meta {

namespace {

using namespace shop_layout;
using engine::Color;
using engine::Node;
using engine::Vec2;
namespace art = view::ui_sprites;

const Color kLockShade = Color::Rgb(0x8A98B8);

}  // namespace

ShopTab& BuildShopTab(Node& parent, const std::string& name, float x, Vec2 size, const char* icon,
                      const std::string& caption) {
    Node& node = Place(parent, name, {x, 0}, size);
    // The image is invisible but makes the whole box a press target, also between the icon and the
    // caption.
    node.AddComponent<engine::Image>(Color{0, 0, 0, 0}).raycastTarget = true;
    auto& tab = node.AddComponent<ShopTab>();
    tab.button = &node.AddComponent<engine::Button>();
    tab.imageNotSelect = &Layer(node, "NotSelect");
    tab.imageNotSelect->AddComponent<engine::Image>(kWhite, art::kTabOff);
    tab.imageSelect = &Layer(node, "Select");
    tab.imageSelect->AddComponent<engine::Image>(kWhite, art::kTabOn);
    // Laid out for a height of 110. A 270 x 110 tab has k = 1: an icon 64 wide at x = -135 + 47 =
    // -88, and a caption box 180 wide at x = 28.
    const float k = size.y / 110;
    const float iconSide = 64 * k;
    Picture(node, "Icon", icon, {-size.x / 2 + 47 * k, -6}, {iconSide, iconSide});
    Label(node, "Caption", caption, 40 * k, {28 * k, -6}, {size.x - 90 * k, size.y - 20});
    return tab;
}

engine::ScrollView& BuildScrollArea(Node& parent, const std::string& name, Vec2 at, Vec2 size) {
    Node& view = Place(parent, name, at, size);
    view.AddComponent<engine::Image>(Color{0, 0, 0, 0}).raycastTarget = true;
    view.AddComponent<engine::RectClip>();
    auto& scroll = view.AddComponent<engine::ScrollView>();
    Node& content = view.AddChild("Content");
    // With anchors and pivot at the top left, cell positions count right and down from that
    // corner. InitCells reads the width set here to centre its columns and replaces the height,
    // which starts as that of the view.
    content.transform.anchorMin = content.transform.anchorMax = {0, 0};
    content.transform.pivot = {0, 0};
    content.transform.sizeDelta = {size.x, size.y};
    scroll.content = &content;
    return scroll;
}

ShopTabItemContent& BuildItemContent(Node& parent, const std::string& name, Vec2 size) {
    Node& node = Place(parent, name, {0, 0}, size);
    auto& content = node.AddComponent<ShopTabItemContent>();
    // Only the height sets the scale. The reveal's 340 x 460 box gives k = 1.59 and a theme
    // picture of about 311 x 406, which fits; in a box narrower than about 0.68 of its height the
    // picture would stick out at the sides.
    const float k = size.y / 290;  // laid out for a cell's height

    Node& tube = Place(node, "ImageTube", {0, -10 * k}, size);
    content.imageTube = &tube;
    content.imageTubePedestal.push_back(
        &Place(tube, "ImageTubePedestal", {0, 118 * k}, {92 * k, 34 * k}).AddComponent<engine::Image>(kWhite, ""));
    content.imageTubeIcon.push_back(
        &Place(tube, "ImageTubeIcon", {0, 0}, {68 * k, 240 * k}).AddComponent<engine::Image>(kWhite, ""));

    // Ball sprites are white, for the liquid's colour; the shop shows them in one.
    content.imageBall =
        &Place(node, "ImageBall", {0, 0}, {150 * k, 150 * k}).AddComponent<engine::Image>(Color::Rgb(0x4A9BF7), "");

    Node& theme = Place(node, "ImageTheme", {0, 0}, {196 * k, 256 * k});
    content.imageTheme = &theme.AddComponent<engine::Image>(kWhite, "");
    Node& tile = Layer(theme, "ImageThemeChild");
    content.imageThemeChild = &tile.AddComponent<engine::Image>(kWhite, "");
    content.textTheme = &Label(theme, "TextTheme", "", 44 * k, {0, 96 * k}, {190 * k, 60 * k});
    return content;
}

ShopTabItem& BuildShopTabItem(Node& parent) {
    constexpr Vec2 kSize = shop_grid::kCellSize;
    Node& node = Place(parent, "ShopTabItem", {0, 0}, kSize);
    node.AddComponent<engine::Image>(kWhite, art::kCell).raycastTarget = true;
    auto& cell = node.AddComponent<ShopTabItem>();
    cell.button = &node.AddComponent<engine::Button>();
    cell.itemContent = &BuildItemContent(node, "ItemContent", {kSize.x - 20, kSize.y - 20});
    Node& lock = Place(node, "GameObjectLock", {0, 0}, kSize);
    Picture(lock, "Icon", art::kLock, {0, -6}, {110, 110}, kLockShade);
    Label(lock, "Text", "?", 60, {0, 95}, {120, 70}, kLockShade);
    cell.gameObjectLock = &lock;
    cell.imageSelect = &Place(node, "ImageSelect", {0, 0}, kSize);
    cell.imageSelect->AddComponent<engine::Image>(kWhite, art::kCellSelect);
    // Sits 30 in from the right and top edges; y counts downwards from the middle, so the top is
    // negative.
    Node& tick = Place(node, "ImageTick", {kSize.x / 2 - 30, -kSize.y / 2 + 30}, {64, 64});
    tick.AddComponent<engine::Image>(kWhite, art::kRoundGreen);
    Picture(tick, "Check", art::kCheck, {0, -2}, {40, 40});
    cell.imageTick = &tick;
    // Needs the lock, the frame and the tick assigned above. A new cell stays locked until
    // MarkCells looks up its real state.
    cell.SetItemState(ShopTabItem::State::Locked, false, false);
    return cell;
}

PopupShopTab& BuildPopupShopTab(Node& parent, std::function<Vec2()> screenSize) {
    constexpr Vec2 kSize{960, 1560};
    Node& root = Layer(parent, "PopupShopTab");
    auto& popup = root.AddComponent<PopupShopTab>();
    Node& dim = Layer(root, "Blur");
    // While it is shown, this takes the presses around the panel and keeps them from what lies
    // behind the popup.
    dim.AddComponent<engine::Image>(kDim).raycastTarget = true;
    popup.blur = &dim;
    Node& background = Place(root, "TransformBackground", {0, 20}, kSize);
    popup.transformBackground = &background;
    // Init moves the background to one of these two, so they, and not the spot given to Place
    // above, decide where it ends up.
    popup.backgroundPositionPhone = {0, 20};
    popup.backgroundPositionTablet = {0, 0};
    Node& panel = Place(background, "Panel", {0, 0}, kSize);
    panel.AddComponent<engine::Image>(kWhite, art::kPanel);
    popup.panel = &panel;
    Node& ribbon = Place(panel, "Ribbon", {0, -kSize.y / 2}, {760, 152});
    ribbon.AddComponent<engine::Image>(kWhite, art::kRibbon);
    popup.textShopTitle = &Label(ribbon, "TextShopTitle", "TUBE", 64, {0, -8}, {680, 120});
    popup.buttonClose = &RoundButton(panel, "ButtonClose", art::kRoundRed, art::kClose, {420, -740}, 110);

    Node& purse = Place(panel, "Purse", {0, -640}, {360, 100});
    purse.AddComponent<engine::Image>(kWhite, art::kCoinBar);
    Picture(purse, "Coin", art::kCoin, {-125, -2}, {86, 86});
    popup.textMoney = &Label(purse, "TextMoney", "0", 50, {10, -2}, {200, 90});
    popup.textMoney->shrinkToFit = true;  // a long purse stays on its bar

    // Tab i is category i: balls, tubes, themes.
    Node& tabs = Place(panel, "Tabs", {0, -520}, {900, 110});
    // The calls have to follow the order of the categories. Centres 290 apart leave gaps of 20
    // between tabs 270 wide.
    BuildShopTab(tabs, "TabBall", -290, {270, 110}, art::kBall, "Balls");
    BuildShopTab(tabs, "TabTube", 0, {270, 110}, art::kTube, "Tubes");
    BuildShopTab(tabs, "TabTheme", 290, {270, 110}, art::kTheme, "Themes");

    constexpr Vec2 kGridAt{0, -10}, kGridSize{900, 920};
    // All three lie on the same spot, and SetShopItemType shows the one that belongs to the open
    // tab.
    popup.scrollViewBall = &BuildScrollArea(panel, "ScrollViewBall", kGridAt, kGridSize);
    popup.scrollViewTube = &BuildScrollArea(panel, "ScrollViewTube", kGridAt, kGridSize);
    popup.scrollViewTheme = &BuildScrollArea(panel, "ScrollViewTheme", kGridAt, kGridSize);
    // Only stored here; InitCells calls it once for each item when the shop first fills its grids.
    popup.prefabShopTabItem = [](Node& content) -> ShopTabItem& { return BuildShopTabItem(content); };

    popup.textTubeHint = &Label(panel, "TextTubeHint", PopupShopTab::kTubeHintLocked, 40, {0, 490}, {860, 70}, kInk);
    popup.textTubeHint->GetNode().SetActive(false);

    popup.buttonWatchOpenRandom = &SpriteButton(panel, "ButtonWatchOpenRandom", art::kButtonGreen, {-200, 620},
                                                {420, 150});
    Node& random = popup.buttonWatchOpenRandom->GetNode();
    // Covers the green button while nothing can be bought. It is added before the gift and the
    // price so that they stay in front of it.
    popup.randomDisabled = &Place(random, "Disabled", {0, 0}, {420, 150});
    popup.randomDisabled->AddComponent<engine::Image>(kWhite, art::kButtonGrey);
    Picture(random, "Gift", art::kGift, {-140, -8}, {96, 96});
    popup.textRandomPrice = &Label(random, "Caption", "", 56, {40, -8}, {280, 110});

    engine::Button& ad = SpriteButton(panel, "ButtonWatchAd", art::kButtonBlue, {230, 620}, {340, 150});
    Node& adNode = ad.GetNode();
    engine::Image& adGrey =
        Place(adNode, "Disabled", {0, 0}, {340, 150}).AddComponent<engine::Image>(kWhite, art::kButtonGrey);
    adGrey.GetNode().SetActive(false);
    Picture(adNode, "Video", art::kVideo, {-105, -8}, {80, 80});
    // The caption is a starting value; UpdateBottomButton puts in the configured reward.
    engine::Text& adText = Label(adNode, "Caption", "+ 200", 52, {35, -8}, {220, 110});
    auto& reward = adNode.AddComponent<ButtonShowRewardWithDelay>();
    reward.button = &ad;
    reward.buttonText = &adText;
    reward.imageDisable = &adGrey;
    popup.buttonWatchAd = &reward;

    // Init asks for the screen size once, so a function set after it would have no effect on the
    // layout.
    popup.screenSize = std::move(screenSize);
    popup.Init();
    root.SetActive(false);
    return popup;
}

EffectReceiveItem& BuildEffectReceiveItem(Node& parent, const ShopConfig& config) {
    Node& root = Layer(parent, "EffectReceiveItem");
    auto& effect = root.AddComponent<EffectReceiveItem>();
    Layer(root, "Dim").AddComponent<engine::Image>(Color::Rgb(0x070b1a, 0.85f)).raycastTarget = true;
    Label(root, "Title", "New item!", 96, {0, -660}, {900, 140}, Color::Rgb(0xFFD23F));

    Node& glow = Place(root, "GlowEffect", {0, -60}, {1000, 1000});
    glow.AddComponent<engine::Image>(Color::Rgb(0xFFE27A, 0.8f), art::kGlow);
    glow.AddComponent<view::AutoRotate>().Speed = 40;
    effect.glowEffect = &glow;

    Node& card = Place(root, "CardEffect", {0, -60}, {420, 560});
    auto& base = card.AddComponent<CardBase>();
    // ParseShopConfig lets zero through for these three times, so the card has to cope with a step
    // that takes no time.
    base.moveDuration1 = config.cardMoveSeconds;
    base.delayOpenCard = config.cardDelayOpenSeconds;
    base.openCardDuration = config.cardOpenSeconds;
    Node& down = Layer(card, "FaceDown");
    down.AddComponent<engine::Image>(kWhite, art::kCardBack);
    Node& up = Layer(card, "FaceUp");
    up.AddComponent<engine::Image>(kWhite, art::kCardFace);
    // The 340 x 460 box leaves 40 free at the sides and 50 above and below on the 420 x 560 card.
    effect.shopTabItemContent = &BuildItemContent(up, "ShopTabItemContent", {340, 460});
    base.faceDown = &down;
    base.faceUp = &up;
    // Both faces fill the same card and this call chooses between them, so it comes after the two
    // pointers are set.
    base.SetFaceUp(false);
    effect.cardEffect = &base;

    effect.buttonClaim = &CaptionButton(root, "ButtonClaim", art::kButtonGreen, {0, 420}, {480, 160}, "Claim", nullptr,
                                        64);
    effect.Init();
    root.SetActive(false);
    return effect;
}

}  // namespace meta
