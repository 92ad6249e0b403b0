#include "meta/end_level/level_gift_builder.h"

#include "engine/scene/node.h"
#include "view/shell/ui_sprites.h"
#include "meta/end_level/end_screen_layout.h"
#include "meta/end_level/group_game_over.h"
#include "meta/end_level/group_game_over_win_lose.h"
#include "meta/end_level/group_level_gift_progress.h"
#include "meta/end_level/par_line.h"
#include "view/skins/tube_image.h"

namespace meta {

namespace {

using engine::Color;
using engine::Image;
using engine::Node;
using engine::Vec2;
using namespace end_screen_layout;

using namespace view::ui_sprites;

constexpr Color kGold = Color::Rgb(0xFFD34D);
// Texts on the light panel.
constexpr Color kInk = Color::Rgb(0x3B4670);
constexpr Color kAmber = Color::Rgb(0xE89A10);
constexpr Color kNextWithGift = Color::Rgb(0xF2F4FA);

GroupGameOverWinLose& BuildBanner(Node& panel) {
    Node& node = Place(panel, "GameOverWinLose", {0, -540}, {800, 200});
    auto& banner = node.AddComponent<GroupGameOverWinLose>();
    Node& back = Place(node, "Rectangle2", {0, 22}, {700, 140});
    back.AddComponent<Image>(kWhite, kRibbonBlue);
    Node& front = Place(node, "Rectangle1", {0, 0}, {800, 160});
    front.AddComponent<Image>(kWhite, kRibbon);
    banner.rectangle2 = &back;
    banner.rectangle1 = &front;
    Node& crown = Place(node, "ImageCrown", {0, -120}, {150, 150});
    crown.AddComponent<Image>(kGold, kBadge);
    Picture(crown, "Star", kStar, {0, 0}, {96, 96});
    banner.imageCrown = &crown;
    banner.textWinLost = &Label(node, "TextWinLost", "Bravo", 70, {0, -10}, {680, 120});
    return banner;
}

GroupLevelGiftProgress& BuildGiftProgress(Node& panel) {
    Node& node = Place(panel, "LevelGiftProgress", {0, -80}, {800, 540});
    auto& progress = node.AddComponent<GroupLevelGiftProgress>();
    Picture(node, "Glow", kGlow, {0, -70}, {480, 480}, kGold.WithAlpha(0.55f));

    Node& gift = Place(node, "GiftSet", {0, -70}, {300, 300});
    gift.AddComponent<Image>(kWhite, kGift).preserveAspect = true;
    // A dark copy over the gift: it sweeps away clockwise as the gift fills.
    auto& shadow =
        Place(gift, "GiftShadow", {0, 0}, {300, 300}).AddComponent<Image>(Color::Rgb(0x141a33, 0.78f), kGift);
    shadow.preserveAspect = true;
    shadow.fillMethod = engine::FillMethod::Radial360;
    progress.m_GiftSet = &gift;
    progress.m_GiftShadow = &shadow;

    Node& tube = Place(node, "Tube", {0, -80}, {136, 479});
    tube.transform.scale = {0.56f, 0.56f};
    progress.tubeImg = &tube.AddComponent<view::TubeImage>();
    tube.SetActive(false);
    progress.m_Tube = &tube;

    progress.m_TxtPercent = &Label(node, "TxtPercent", "0%", 66, {0, 125}, {400, 90}, kAmber);
    progress.textMoney = &Label(node, "TextMoney", "+0 <sprite name=coin>", 68, {0, 205}, {500, 100}, kInk);
    return progress;
}

void BuildButtons(Node& panel, GroupGameOver& screen) {
    Node& group = Place(panel, "ButtonGroup", {0, 360}, {900, 380});
    screen.buttonGroup = &group;

    engine::Button& gift = SpriteButton(group, "ButtonGetGift", kButtonGreen, {0, -70}, {560, 160});
    Picture(gift.GetNode(), "Video", kVideo, {-190, -4}, {84, 84});
    screen.textGetGift = &Label(gift.GetNode(), "Text", GroupGameOver::kGiftLabel, 60, {45, -6}, {380, 120});
    gift.AddListener([&screen] { screen.OnAdsGiftClick(); });
    gift.GetNode().SetActive(false);
    screen.buttonGetGift = &gift;

    engine::Button& next = SpriteButton(group, "ButtonNext", kButtonBlue, {0, 110}, {460, 140});
    // Catches a tap anywhere on the screen in the tap-to-continue layout.
    Node& anywhere = Place(next.GetNode(), GroupGameOver::kFullScreenTapName, {0, -450}, {3000, 4000});
    anywhere.AddComponent<Image>(Color{0, 0, 0, 0}).raycastTarget = true;
    anywhere.SetActive(false);
    screen.textNext = &Label(next.GetNode(), "Text", "Next", screen.btnNextFontNormal, {0, -6}, {380, 120});
    // "Tap to continue" is wider than the button at the normal size.
    screen.textNext->shrinkToFit = true;
    next.AddListener([&screen] { screen.OnNextClick(); });
    screen.buttonNext = &next;
}

}  // namespace

GroupGameOver& BuildGroupGameOver(Node& parent) {
    Node& root = Layer(parent, "GroupGameOver");
    auto& screen = root.AddComponent<GroupGameOver>();
    // The dim catches taps so nothing under the screen reacts.
    Layer(root, "Dim").AddComponent<engine::Image>(Color::Rgb(0x070b1a, 0.82f)).raycastTarget = true;
    Node& panel = Place(root, "Panel", {0, 40}, {900, 1100});
    panel.AddComponent<engine::Image>(kWhite, kPanel);
    screen.panel = &panel;

    screen.gameOverWinLose = &BuildBanner(panel);
    screen.textLevel = &Label(panel, "TextLevel", "LEVEL 1 FINISHED!", 52, {0, -385}, {820, 80}, kInk);
    screen.levelGiftProgress = &BuildGiftProgress(panel);
    screen.parLine = &BuildParLine(panel, {0, -306});
    screen.btnNextSkinNormal = kButtonBlue;
    screen.btnNextTextColorNormal = kWhite;
    screen.btnNextFontNormal = 64;
    screen.btnNextSkinWithGift = kButtonGrey;
    screen.btnNextTextColorWithGift = kNextWithGift;
    screen.btnNextFontWithGift = 50;
    BuildButtons(panel, screen);
    root.SetActive(false);
    return screen;
}

}  // namespace meta
