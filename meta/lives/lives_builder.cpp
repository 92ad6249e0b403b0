/*
 * Builds the widget trees for the lives counter, the live bar and their popups, and hands the
 * widget pointers to the components that drive them. Each builder creates or adopts nodes, stores
 * pointers to them in the component and returns that component by reference. Where a component has
 * its buttons wired by Init, that call comes after the pointers are set, because a null button
 * gets no listener. Popups are switched off last and wait for their Show. Most texts given here
 * are placeholders that the components overwrite.
 */
#include "meta/lives/lives_builder.h"

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/node.h"
#include "meta/end_level/end_screen_layout.h"
#include "meta/lives/count_lives.h"
#include "meta/lives/live_bar.h"
#include "meta/lives/popup_more_lives.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/ui_sprites.h"

namespace meta {

namespace {

using namespace end_screen_layout;
using engine::Color;
using engine::Node;
using engine::Vec2;

namespace art = view::ui_sprites;

const Color kInk = Color::Rgb(0x3B4670);
constexpr Color kHeartText{1, 1, 1, 1};

// Callers later find the label by the name "Caption" and use the result without a null check, so
// renaming that child would break them.
engine::Button& CaptionButton(Node& parent, const std::string& name, const char* sprite, Vec2 at,
                              const std::string& caption, const char* icon) {
    engine::Button& button = SpriteButton(parent, name, sprite, at, {560, 150});
    Picture(button.GetNode(), "Icon", icon, {-190, -6}, {90, 90});
    Label(button.GetNode(), "Caption", caption, 54, {50, -8}, {420, 120});
    return button;
}

}  // namespace

// Requires screen.groupLives to be set, since it is dereferenced at once. The nodes inside the
// group may be absent: a missing "Icon" is skipped and a missing "TxtLives" is created.
CountLives& BuildCountLives(view::GamePlayUIGroup& screen) {
    Node& group = *screen.groupLives;
    // The group is the shell's plain lives badge: the counter replaces its
    // fixed text with the live count on the heart and a status beside it.
    group.transform.sizeDelta = {400, 100};
    group.transform.anchoredPosition = {240, 240};
    if (Node* icon = group.Find("Icon")) icon->transform.anchoredPosition = {-150, -2};
    auto& counter = group.AddComponent<CountLives>();
    Node* count = group.Find("TxtLives");
    counter.txtLives = count ? count->GetComponent<engine::Text>() : nullptr;
    if (!counter.txtLives) counter.txtLives = &Label(group, "TxtLives", "", 44, {}, {80, 80}, kHeartText);
    // Position, size and font are set again after the lookup so that a label adopted from the
    // group ends up laid out like one created here.
    counter.txtLives->GetNode().transform.anchoredPosition = {-150, -6};
    counter.txtLives->GetNode().transform.sizeDelta = {80, 80};
    counter.txtLives->fontSize = 44;
    // Shares the heart's x of -150, so the mark appears in the place of the number; it starts
    // hidden.
    counter.iconInfinity = &Place(group, "IconInfinity", {-150, -4}, {64, 64});
    counter.iconInfinity->AddComponent<engine::Image>(kWhite, "art/icons/infinity.svg").preserveAspect = true;
    counter.iconInfinity->SetActive(false);
    counter.txtStatusLives = &Label(group, "TxtStatusLives", "Full", 48, {10, -2}, {220, 90});
    counter.btnBuyLives = &SpriteButton(group, "BtnBuyLives", art::kRoundGreen, {158, 0}, {72, 72});
    Picture(counter.btnBuyLives->GetNode(), "Icon", art::kPlus, {0, 0}, {44, 44});
    // Must follow the assignments above, so that the counter starts with its widgets in place.
    counter.Init();
    return counter;
}

PopupMoreLives& BuildPopupMoreLives(Node& parent) {
    constexpr Vec2 kSize{860, 1080};
    auto& popup = PopupFrame<PopupMoreLives>(parent, "PopupMoreLives", kSize, "More Lives", art::kPanel, art::kRibbon);
    Node& panel = *popup.panel;

    Picture(panel, "Heart", art::kHeart, {0, -270}, {260, 240});
    // The count, the time and the price below are placeholders; PopupMoreLives::InitContent
    // replaces them whenever the popup is shown.
    popup.txtLives = &Label(panel, "TxtLives", "0", 110, {0, -280}, {220, 150}, kHeartText);
    popup.txtContentLives = &Label(panel, "TxtContentLives", "Next Lives in:", 56, {0, -90}, {700, 90}, kInk);
    popup.txtTimeLives = &Label(panel, "TxtTimeLives", "00:00", 84, {0, 0}, {600, 110}, kInk);

    popup.btnBuyLives = &CaptionButton(panel, "BtnBuyLives", art::kButtonGreen, {0, 170}, "Refill", art::kHeart);
    popup.txtCoinBuy = &Label(popup.btnBuyLives->GetNode(), "TxtCoinBuy", "<sprite name=coin> 100", 48, {120, -8},
                              {220, 100});
    // Moves the caption 90 units left, from x 50 to x -40, to make room for the coin price at x
    // 120. The refill button of PopupLive gets the same shift.
    popup.btnBuyLives->GetNode().Find("Caption")->transform.anchoredPosition = {-40, -8};
    popup.btnFreeLives = &CaptionButton(panel, "BtnFreeLives", art::kButtonPurple, {0, 350}, "+1 Free", art::kVideo);
    popup.buttonClose = &RoundButton(panel, "ButtonClose", art::kRoundRed, art::kClose, {360, -460}, 110);

    // Init attaches listeners to the two lives buttons, so it has to run after both exist.
    popup.Init();
    popup.GetNode().SetActive(false);
    return popup;
}

LiveBarUI& BuildLiveBar(Node& bar) {
    // Beside the coin bar, on the row under the top buttons, left of the
    // level's clock or move count.
    bar.transform.anchoredPosition = {-325, 150};
    bar.transform.sizeDelta = {340, 100};
    // The button is added to this same node, so the background has to accept hits for a tap
    // anywhere on the bar to count.
    bar.AddComponent<engine::Image>(kWhite, art::kCoinBar).raycastTarget = true;
    auto& ui = bar.AddComponent<LiveBarUI>();
    ui.btnBar = &bar.AddComponent<engine::Button>();
    Picture(bar, "Heart", art::kHeart, {-125, -2}, {86, 86});
    ui.txtLive = &Label(bar, "TxtLive", "10", 40, {-125, -6}, {80, 80}, kHeartText);
    // Sits over the heart at the same x as the number. LiveBarUI::UpdateBar shows one and hides
    // the other, and the hidden start matches the number shown at first.
    ui.infiniteIcon = &Place(bar, "InfiniteIcon", {-125, -4}, {64, 64});
    ui.infiniteIcon->AddComponent<engine::Image>(kWhite, "art/icons/infinity.svg").preserveAspect = true;
    ui.infiniteIcon->SetActive(false);
    ui.txtCountdown = &Label(bar, "TxtCountdown", "FULL", 46, {30, -2}, {220, 90});
    return ui;
}

PopupLive& BuildPopupLive(Node& parent) {
    constexpr Vec2 kSize{860, 1000};
    auto& popup = PopupFrame<PopupLive>(parent, "PopupLive", kSize, "Lives", art::kPanel, art::kRibbon);
    Node& panel = *popup.panel;
    // The three forms are stacked at the same place and start hidden; PopupLive::Show with a type
    // then turns one on. The explicit Node& return type matters, because a deduced one would try
    // to return a copy of the node.
    const auto group = [&panel](const char* name) -> Node& {
        Node& node = Place(panel, name, {0, 0}, {860, 1000});
        node.SetActive(false);
        return node;
    };
    Node& restart = group("RestartGroup");
    popup.restartGroup = &restart;
    Picture(restart, "Heart", art::kHeart, {0, -180}, {220, 200});
    Label(restart, "Text", "Restarting costs a life.", 54, {0, 20}, {760, 100}, kInk);
    popup.btnRestart = &CaptionButton(restart, "BtnRestart", art::kButtonOrange, {0, 250}, "Restart", art::kRestart);

    Node& full = group("FullLiveGroup");
    popup.fullLiveGroup = &full;
    Picture(full, "Heart", art::kHeart, {0, -180}, {220, 200});
    Label(full, "Text", "Your lives are full!", 58, {0, 20}, {760, 100}, kInk);
    popup.btnOk = &CaptionButton(full, "BtnOk", art::kButtonGreen, {0, 250}, "OK", art::kCheck);

    Node& buy = group("BuyLiveGroup");
    popup.buyLiveGroup = &buy;
    // This title, the count, the description, the countdown colour and the price are set again by
    // PopupLive::UpdateBuyGroup when the refill form opens.
    popup.txtBuyLiveTitle = &Label(buy, "TxtBuyLiveTitle", "MORE LIVES!", 62, {0, -330}, {760, 100}, kInk);
    Picture(buy, "Heart", art::kHeart, {0, -170}, {220, 200});
    popup.txtLive = &Label(buy, "TxtLive", "0", 90, {0, -180}, {200, 130}, kHeartText);
    popup.infiniteIcon = &Place(buy, "InfiniteIcon", {0, -175}, {110, 110});
    popup.infiniteIcon->AddComponent<engine::Image>(kWhite, "art/icons/infinity.svg").preserveAspect = true;
    popup.txtDescription = &Label(buy, "TxtDescription", "Next Live in!", 54, {0, -10}, {700, 90}, kInk);
    popup.txtCountdown = &Label(buy, "TxtCountdown", "00:00", 78, {0, 80}, {600, 110}, kInk);
    popup.btnBuy = &CaptionButton(buy, "BtnBuy", art::kButtonGreen, {0, 270}, "Refill", art::kHeart);
    popup.btnBuy->GetNode().Find("Caption")->transform.anchoredPosition = {-40, -8};
    popup.txtCoin = &Label(popup.btnBuy->GetNode(), "TxtCoin", "<sprite name=coin> 0", 48, {120, -8}, {220, 100});
    // Placed exactly over BtnBuy. This works because UpdateBuyGroup activates one of the two and
    // deactivates the other.
    popup.btnBuyLiveOK = &CaptionButton(buy, "BtnBuyLiveOK", art::kButtonGreen, {0, 270}, "OK", art::kCheck);

    // Created on the panel and later moved into a group by SetButtonCloseToGroup, which sets no
    // new offset. The groups have the popup's size and sit at {0, 0}, so keep those in step with
    // kSize.
    popup.buttonClose = &RoundButton(panel, "ButtonClose", art::kRoundRed, art::kClose, {360, -430}, 110);
    popup.Init();
    popup.GetNode().SetActive(false);
    return popup;
}

PopupLevelPreview& BuildPopupLevelPreview(Node& parent) {
    constexpr Vec2 kSize{800, 640};
    // PopupFrame hands the title label back through this pointer. It is kept because
    // PopupLevelPreview::SetTitle rewrites "LEVEL 1" with the player's level before each showing.
    engine::Text* title = nullptr;
    auto& popup = PopupFrame<PopupLevelPreview>(parent, "PopupLevelPreview", kSize, "LEVEL 1", art::kPanel,
                                                art::kRibbon, &title, "TxtTitle");
    popup.txtTitle = title;
    Node& panel = *popup.panel;
    Label(panel, "Text", "Sort every colour into its own tube.", 50, {0, -80}, {700, 140}, kInk).wrap = true;
    // A tap runs onStart and nothing else, so the popup does not close itself; that is up to the
    // callback.
    popup.btnStart = &CaptionButton(panel, "BtnStart", art::kButtonGreen, {0, 140}, "Start", art::kPlay);
    popup.Init();
    popup.GetNode().SetActive(false);
    return popup;
}

}  // namespace meta
