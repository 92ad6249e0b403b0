/*
 * Builds the three end-of-level popups: the progress popup, the win or lose screen and the offer
 * to continue. Each builder makes a root with a dim and a panel, fills the panel through the small
 * helpers above it, and stores what must change later in the popup's fields. It then calls Init
 * and switches the root off, in that order, so Init finds the fields filled. Texts such as "0",
 * "+0" and "0%" are starting values.
 */
#include "meta/end_level/end_screens_builder.h"

#include "meta/end_level/end_screen_layout.h"

#include <string>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/node.h"
#include "view/shell/ui_sprites.h"
#include "meta/end_level/game_over_group.h"
#include "meta/end_level/group_game_over_win_lose.h"
#include "meta/end_level/par_line.h"
#include "meta/end_level/popup_first_end_game.h"
#include "meta/end_level/popup_progress_age.h"

namespace meta {

namespace {

using end_screen_layout::Label;
using end_screen_layout::Place;
using end_screen_layout::RoundButton;
using end_screen_layout::SpriteButton;
using engine::Color;
using engine::Node;
using engine::Vec2;

using end_screen_layout::kWhite;
constexpr Color kGold = Color{1.0f, 0.84f, 0.29f, 1};
constexpr Color kInk = Color{0.33f, 0.25f, 0.45f, 1};
constexpr Color kAmber = Color{0.93f, 0.55f, 0.05f, 1};
constexpr Color kGlyph = Color{0.36f, 0.45f, 0.85f, 1};
// Offsets on the panel count from its centre with y down, so its edges lie at -450 and 450 across
// and at -550 and 550 down. The banners at -560 therefore straddle the top edge.
constexpr Vec2 kPanelSize{900, 1100};
constexpr Vec2 kWideButton{400, 140};

namespace art = view::ui_sprites;

// Unlike the Picture in end_screen_layout, this one leaves preserveAspect alone; callers that need
// it set it themselves. The icon on a RoundButton still comes from the layout version.
engine::Image& Picture(Node& parent, const std::string& name, const char* sprite, Vec2 at, Vec2 size,
                       Color tint = kWhite) {
    return Place(parent, name, at, size).AddComponent<engine::Image>(tint, sprite);
}

// A tappable picture with an optional icon and caption.
engine::Button& CaptionButton(Node& parent, const std::string& name, const char* sprite, Vec2 at,
                              const std::string& caption, const char* icon = nullptr) {
    engine::Button& button = SpriteButton(parent, name, sprite, at, kWideButton);
    Node& node = button.GetNode();
    // An icon on the left pushes the caption 36 to the right and narrows its box from 380 to 260.
    // The box then ends at 36 + 130 = 166, inside the button's half width of 200.
    const float textX = icon ? 36.0f : 0.0f;
    if (icon) Picture(node, "Icon", icon, {-110, -6}, {84, 84});
    Label(node, "Caption", caption, 58, {textX, -8}, {icon ? 260.0f : 380.0f, 110});
    return button;
}

// The popup's root: full screen, a dim that catches stray taps, and the
// panel that scales in.
template <class Popup>
Popup& PopupRoot(Node& parent, const std::string& name, Node*& panel, engine::Image*& dim) {
    // The panel and the dim go back through the reference parameters. The panel has no image yet
    // and is not stored in the popup, so each builder has to set popup.panel itself.
    Node& root = parent.AddChild(name);
    root.transform.Stretch();
    Node& blur = root.AddChild("Blur");
    blur.transform.Stretch();
    dim = &blur.AddComponent<engine::Image>(Color{0, 0, 0, 0.6f}, "");
    dim->raycastTarget = true;
    panel = &Place(root, "Panel", {0, 0}, kPanelSize);
    return root.AddComponent<Popup>();
}

Node& Ribbon(Node& panel, const std::string& name, const char* sprite, float y, engine::Text** title,
             const std::string& text) {
    Node& ribbon = Place(panel, name, {0, y}, {800, 160});
    ribbon.AddComponent<engine::Image>(kWhite, sprite);
    engine::Text& label = Label(ribbon, "Text", text, 74, {0, -14}, {640, 120});
    // A null title is accepted for ribbons whose wording stays fixed, as on the continue offers.
    if (title) *title = &label;
    return ribbon;
}

// Two ribbons that sweep in from both sides under a popping title and crown.
GroupGameOverWinLose& WinBanner(Node& panel, const std::string& name, float y, const std::string& text) {
    Node& node = Place(panel, name, {0, y}, {800, 200});
    auto& banner = node.AddComponent<GroupGameOverWinLose>();
    // This ribbon is narrower than the other and sits 22 lower: it reaches down to 22 + 70 = 92
    // while the front one ends at 80, which leaves a strip of 12 showing below it.
    banner.rectangle2 = &Place(node, "Rectangle2", {0, 22}, {700, 140});
    banner.rectangle2->AddComponent<engine::Image>(kWhite, art::kRibbonBlue);
    banner.rectangle1 = &Place(node, "Rectangle1", {0, 0}, {800, 160});
    banner.rectangle1->AddComponent<engine::Image>(kWhite, art::kRibbon);
    banner.imageCrown = &Place(node, "ImageCrown", {0, -120}, {150, 150});
    banner.imageCrown->AddComponent<engine::Image>(kGold, art::kBadge);
    Picture(*banner.imageCrown, "Star", art::kStar, {0, 0}, {96, 96});
    banner.textWinLost = &Label(node, "TextWinLost", text, 74, {0, -14}, {640, 120});
    return banner;
}

// A coin and an amount side by side.
engine::Text& CoinAmount(Node& parent, const std::string& name, Vec2 at, float iconSize, float textSize,
                         Color color = kWhite) {
    // The group takes the suffixed name, so the plain name belongs to the text itself.
    Node& group = Place(parent, name + "Group", at, {420, iconSize});
    Picture(group, "Coin", art::kCoin, {-70, 0}, {iconSize, iconSize});
    // The amount starts just right of the coin and grows to the right.
    const float left = -70 + iconSize / 2 + 12;
    // Adding 140, half of the box's width of 280, puts the box's left edge exactly at left. For an
    // icon of 84, left is -70 + 42 + 12 = -16 and the box is centred at 124, running from -16 to
    // 264.
    engine::Text& text = Label(group, name, "0", textSize, {left + 140, -4}, {280, iconSize}, color);
    text.align = engine::HAlign::Left;
    return text;
}

}  // namespace

PopupProgressAge& BuildPopupProgressAge(Node& parent) {
    Node* panel = nullptr;
    engine::Image* dim = nullptr;
    auto& popup = PopupRoot<PopupProgressAge>(parent, "PopupProgressAge", panel, dim);
    popup.panel = panel;
    panel->AddComponent<engine::Image>(kWhite, art::kPanel);

    popup.banerDefault = &WinBanner(*panel, "BanerDefault", -560, "Great");
    engine::Text* birthday = nullptr;
    // It shares its place with the default banner, so one of the two has to be hidden at any time;
    // the default one starts visible.
    popup.banerBirthDay = &Ribbon(*panel, "BanerBirthDay", art::kRibbonBlue, -560, &birthday, "Happy Birthday!");
    // The longer wording gets 64 instead of the ribbon's usual 74 to fit the same 640 wide box.
    birthday->fontSize = 64;
    popup.banerBirthDay->SetActive(false);

    Node& stage = Place(*panel, "Stage", {0, -170}, {520, 520});
    // The glow is 620 wide on a stage of 520, so it spills 50 past each side and shows around the
    // 400 wide age picture.
    popup.glowBg = &Place(stage, "GlowBg", {0, 0}, {620, 620});
    popup.glowBg->AddComponent<engine::Image>(Color{1, 0.93f, 0.6f, 0.9f}, art::kGlow);
    popup.glowBg->SetActive(false);
    popup.iconAge = &Picture(stage, "IconAge", art::kAgeFirst, {0, 0}, {400, 400});
    popup.iconAge->preserveAspect = true;
    popup.iconToy = &Picture(stage, "IconToy", art::kToyFirst, {200, 140}, {190, 190});
    popup.iconToy->preserveAspect = true;

    Node& bar = Place(*panel, "ProgressAge", {0, 140}, {600, 60});
    bar.AddComponent<engine::Image>(kWhite, art::kBarTrack);
    popup.progressAge = &bar.AddComponent<engine::Slider>();
    // The bar shows progress; the player does not drag it.
    popup.progressAge->interactable = false;
    Node& fill = bar.AddChild("Fill");
    fill.transform.Stretch();
    popup.progressFill = &fill.AddComponent<engine::Image>(kWhite, art::kBarFill);
    // The bar starts empty to agree with the "0%" text. Slider, fill image and text are three
    // separate fields, and a change of progress has to reach each of them.
    popup.progressFill->fillAmount = 0;
    popup.txtRatioProgress = &Label(bar, "TxtRatioProgress", "0%", 40, {0, -3}, {600, 60});
    Picture(bar, "Star", art::kStar, {310, -4}, {100, 100});

    popup.txtCoinLevel = &CoinAmount(*panel, "TxtCoinLevel", {0, 245}, 84, 64, kAmber);
    popup.parLine = &BuildParLine(*panel, {0, 58});

    popup.rewardAge = &CaptionButton(*panel, "RewardAge", art::kButtonPurple, {0, 380}, "Claim", art::kVideo);
    // The claim button starts hidden while the close button below stays visible, so the popup can
    // be left without a reward on offer. Their rows run from 310 to 450 and from 460 to 600, so
    // both fit when shown together.
    popup.rewardAge->GetNode().SetActive(false);
    popup.buttonClose = &CaptionButton(*panel, "ButtonClose", art::kButtonGreen, {0, 530}, "Next", art::kNext);

    popup.Init();
    popup.GetNode().SetActive(false);
    return popup;
}

GameOverGroup& BuildGameOverGroup(Node& parent) {
    Node* panel = nullptr;
    engine::Image* dim = nullptr;
    auto& group = PopupRoot<GameOverGroup>(parent, "GameOverGroup", panel, dim);
    group.panel = panel;
    // This panel is 100 shorter than the shared size. The title ribbon at -500 and the two 900 x
    // 1000 forms follow from it, so a new height means changing them too.
    panel->transform.sizeDelta = {900, 1000};
    panel->AddComponent<engine::Image>(kWhite, art::kPanel);
    Ribbon(*panel, "Title", art::kRibbon, -500, &group.titleTxt, "AWESOME");

    Node& purse = Place(*panel, "Purse", {0, -330}, {340, 100});
    purse.AddComponent<engine::Image>(kWhite, art::kCoinBar);
    group.txtCoin = &CoinAmount(purse, "TxtCoin", {-30, -2}, 80, 50);

    // The win and lose forms cover the same area and place their buttons at the same heights. The
    // win form starts active and the lose form inactive; showing one means hiding the other.
    Node& win = Place(*panel, "FormWin", {0, 0}, {900, 1000});
    group.formWin = &win;
    Picture(win, "Glow", art::kGlow, {0, -60}, {520, 520}, Color{1, 0.93f, 0.6f, 0.8f});
    Picture(win, "CoinPile", art::kCoinPile, {0, -70}, {300, 300});
    group.txtCoinReward = &Label(win, "TxtCoinReward", "+0", 96, {0, 130}, {500, 120}, kAmber);
    group.parLine = &BuildParLine(win, {0, -252});
    group.nextBtn = &CaptionButton(win, "NextBtn", art::kButtonGreen, {0, 300}, "Next", art::kNext);
    group.homeWinBtn = &RoundButton(win, "HomeWinBtn", art::kRoundBlue, art::kHome, {0, 450}, 120);

    Node& lose = Place(*panel, "FormLose", {0, 0}, {900, 1000});
    group.formLose = &lose;
    Picture(lose, "Icon", art::kRestart, {0, -60}, {240, 240}, kAmber);
    Label(lose, "Hint", "Try again!", 60, {0, 130}, {700, 100}, kInk);
    group.replayBtn = &CaptionButton(lose, "ReplayBtn", art::kButtonOrange, {0, 300}, "Retry", art::kRestart);
    // Each form has its own home button, so hiding a form takes its button along.
    group.homeLoseBtn = &RoundButton(lose, "HomeLoseBtn", art::kRoundBlue, art::kHome, {0, 450}, 120);
    lose.SetActive(false);

    group.Init();
    group.GetNode().SetActive(false);
    return group;
}

PopupFirstEndGame& BuildPopupFirstEndGame(Node& parent) {
    Node* panel = nullptr;
    engine::Image* dim = nullptr;
    auto& popup = PopupRoot<PopupFirstEndGame>(parent, "PopupFirstEndGame", panel, dim);
    popup.panel = panel;
    popup.blur = dim;
    // The dim starts fully clear here instead of at the 0.6 that PopupRoot gives it; the popup
    // holds it in blur and can darken it later.
    dim->color = {0, 0, 0, 0};
    // Both sprites are handed over so the popup can change a buy button's look; the buttons
    // themselves are built with the green one.
    popup.spriteBuy = art::kButtonGreen;
    popup.spriteCannotBuy = art::kButtonGrey;

    // The panel of this popup gets no image of its own: the title form is a bare ribbon, and each
    // offer brings its own background.
    Node& title = Place(*panel, "FormTitle", {0, 0}, {900, 400});
    popup.formTitle = &title;
    Ribbon(title, "Ribbon", art::kRibbon, 0, &popup.txttitle, "Time up!");

    // Builds one offer and returns its form; button and price are references, so the popup's own
    // fields are filled directly. Both offers sit at the panel's centre and start hidden, so one
    // should be shown at a time.
    const auto offer = [&](const std::string& name, const char* icon, const std::string& gain,
                           const std::string& buyName, engine::Button*& button, engine::Text*& price) {
        Node& form = Place(*panel, name, {0, 0}, {900, 900});
        form.AddComponent<engine::Image>(kWhite, art::kPanel);
        Ribbon(form, "Ribbon", art::kRibbon, -450, nullptr, "Continue?");
        Picture(form, "Glow", art::kGlow, {0, -110}, {480, 480}, Color{1, 0.93f, 0.6f, 0.7f});
        Picture(form, "Icon", icon, {0, -120}, {240, 240}, kGlyph);
        Label(form, "Gain", gain, 84, {0, 90}, {700, 110}, kInk);
        button = &SpriteButton(form, buyName, art::kButtonGreen, {0, 270}, {440, 150});
        // The price is a child of the button, so it moves and hides with it.
        price = &CoinAmount(button->GetNode(), "Price", {10, -8}, 80, 60);
        form.SetActive(false);
        return &form;
    };
    // The gain wording is fixed text, not taken from the configuration, so it has to be changed
    // here if the amounts change.
    popup.formAddTime = offer("FormAddTime", art::kClock, "+10 seconds", "BtnBuyTimer", popup.btnBuyTimer,
                              popup.txtCoinTime);
    popup.formAddMove = offer("FormAddMove", art::kSteps, "+5 moves", "BtnBuyMove", popup.btnBuyMove,
                              popup.txtCoinMove);
    // The close button hangs on the panel, not on an offer, so the one button serves both. At
    // {380, -400} it lies at the top right corner of the 900 x 900 forms, whose corner is at {450,
    // -450}.
    popup.buttonClose = &RoundButton(*panel, "ButtonClose", art::kRoundRed, art::kClose, {380, -400}, 120);

    popup.Init();
    popup.GetNode().SetActive(false);
    return popup;
}

}  // namespace meta
