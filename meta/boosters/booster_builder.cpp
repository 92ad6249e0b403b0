/*
 * Builds the booster tiles, the two booster popups and the play screen's booster parts out of
 * plain nodes. For a tile or popup, the builder creates the children, stores their pointers in the
 * component's fields, lets the component wire itself and then hides the result; the wiring comes
 * late because it works on those pointers. One tile builder serves both the booster popup and the
 * skill slots, so it sizes its parts from the node it is given. No hooks or player data are filled
 * in here.
 */
#include "meta/boosters/booster_builder.h"

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/node.h"
#include "meta/boosters/booster_button.h"
#include "meta/boosters/count_time.h"
#include "meta/boosters/popup_booster.h"
#include "meta/boosters/popup_buy_item.h"
#include "meta/end_level/end_screen_layout.h"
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

engine::Button& CaptionButton(Node& parent, const std::string& name, const char* sprite, Vec2 at,
                              const std::string& caption, engine::Text** captionText = nullptr,
                              const std::string& captionName = "Caption") {
    engine::Button& button = SpriteButton(parent, name, sprite, at, {480, 150});
    engine::Text& text = Label(button.GetNode(), captionName, caption, 60, {0, -8}, {440, 120});
    if (captionText) *captionText = &text;
    return button;
}

}  // namespace

BoosterButton& BuildBoosterButton(Node& node) {
    // A node without a width counts as 160. The parts below are fractions of this side: on a popup
    // tile of 220 the badge is 92.4 by 66.
    const float side = node.transform.sizeDelta.x > 0 ? node.transform.sizeDelta.x : 160;
    auto& button = node.AddComponent<BoosterButton>();
    button.imgBooster = &node.AddComponent<engine::Image>(kWhite, "");
    button.imgBooster->raycastTarget = true;
    button.imgBooster->preserveAspect = true;
    button.toggle = &node.AddComponent<engine::Toggle>();
    // Offset from the tile's centre, 79.2 for a side of 220. y grows downwards, so -corner puts
    // the count and the plus at the top right, and +corner puts the check at the bottom right.
    const float corner = side * 0.36f;

    Node& badge = Place(node, "BgNumber", {corner, -corner}, {side * 0.42f, side * 0.3f});
    badge.AddComponent<engine::Image>(Color::Rgb(0xE5484D), art::kBadge);
    button.bgNumber = &badge.AddComponent<engine::Button>();
    button.txtnumberbooster = &Label(badge, "Txtnumberbooster", "x0", side * 0.2f, {0, -2},
                                     {side * 0.42f, side * 0.3f});

    // Shares its corner with the count badge; BoosterButton::Init shows at most one of the two.
    button.notiAdd = &Place(node, "NotiAdd", {corner, -corner}, {side * 0.32f, side * 0.32f});
    button.notiAdd->AddComponent<engine::Image>(kWhite, art::kRoundGreen);
    Picture(*button.notiAdd, "Icon", art::kPlus, {0, 0}, {side * 0.2f, side * 0.2f});

    button.check = &Place(node, "Check", {corner, corner}, {side * 0.34f, side * 0.34f});
    button.check->AddComponent<engine::Image>(kWhite, art::kRoundGreen);
    Picture(*button.check, "Icon", "art/icons/check.svg", {0, 0}, {side * 0.22f, side * 0.22f});
    button.check->SetActive(false);

    // Centred below the tile: for a side of 220 it sits at 136.4, past the lower edge at 110.
    button.txtnumberLevelUnlock = &Label(node, "TxtnumberLevelUnlock", "", side * 0.2f, {0, side * 0.62f},
                                         {side * 1.4f, side * 0.3f}, kInk);
    button.Wire();
    // BoosterButton::Init switches the node back on when the shop has an entry for its type.
    node.SetActive(false);
    return button;
}

PopupBooster& BuildPopupBooster(Node& parent) {
    constexpr Vec2 kSize{860, 940};
    engine::Text* title = nullptr;
    auto& popup = PopupFrame<PopupBooster>(parent, "PopupBooster", kSize, "Level 1", art::kPanel, art::kRibbon, &title,
                                           "TxtLevel");
    popup.txtLevel = title;
    Node& panel = *popup.panel;
    Label(panel, "TxtChoose", "Choose your boosters", 54, {0, -290}, {760, 90}, kInk);
    struct Slot {
        const char* name;
        const char* caption;
        float x;
    };
    BoosterButton* tiles[2] = {};
    engine::Text* captions[2] = {};
    const Slot slots[2] = {{"Booster01", "TxtBooster01", -180}, {"Booster02", "TxtBooster02", 180}};
    for (int i = 0; i < 2; ++i) {
        Node& tile = Place(panel, slots[i].name, {slots[i].x, -110}, {220, 220});
        tiles[i] = &BuildBoosterButton(tile);
        // The caption starts at 95 - 35 = 60, just under the tile's unlock text, which ends at
        // -110 + 136.4 + 33 = 59.4. Moving or resizing the tile means working out this gap again.
        captions[i] = &Label(panel, slots[i].caption, "", 46, {slots[i].x, 95}, {340, 70}, kInk);
    }
    popup.booster01 = tiles[0];
    popup.booster02 = tiles[1];
    popup.txtBooster01 = captions[0];
    popup.txtBooster02 = captions[1];
    popup.btnPlay = &CaptionButton(panel, "BtnPlay", art::kButtonGreen, {0, 250}, "Play");
    popup.buttonClose = &RoundButton(panel, "ButtonClose", art::kRoundRed, art::kClose, {360, -410}, 110);
    popup.Init();
    popup.GetNode().SetActive(false);
    return popup;
}

PopupBuyItem& BuildPopupBuyItem(Node& parent) {
    constexpr Vec2 kSize{820, 860};
    engine::Text* title = nullptr;
    auto& popup = PopupFrame<PopupBuyItem>(parent, "PopupBuyItem", kSize, "Buy Booster", art::kPanel, art::kRibbon,
                                           &title, "TxtTitle");
    popup.txtTitle = title;
    Node& panel = *popup.panel;
    popup.iconItem = &Picture(panel, "IconItem", "", {0, -150}, {240, 240});
    popup.txtNumberItem = &Label(panel, "TxtNumberItem", "x1", 80, {0, 40}, {400, 110}, kInk);
    popup.btnBuy = &CaptionButton(panel, "BtnBuy", art::kButtonGreen, {0, 230}, "Buy", &popup.txtbtnBuy, "TxtbtnBuy");
    // Moves the caption 90 left of the centre to make room for the price on the right. This has to
    // follow the CaptionButton call, which sets txtbtnBuy.
    popup.txtbtnBuy->GetNode().transform.anchoredPosition = {-90, -8};
    popup.txtCoin = &Label(popup.btnBuy->GetNode(), "TxtCoin", "<sprite name=coin> 0", 54, {90, -8}, {240, 110});
    popup.buttonClose = &RoundButton(panel, "ButtonClose", art::kRoundRed, art::kClose, {350, -380}, 110);
    popup.Wire();
    popup.GetNode().SetActive(false);
    return popup;
}

PlayScreenBoosters BuildPlayScreenBoosters(view::GamePlayUIGroup& screen) {
    PlayScreenBoosters out;
    // A slot the screen lacks leaves its field null, so users of the result must test each
    // pointer.
    if (screen.skill01) out.skill01 = &BuildBoosterButton(*screen.skill01);
    if (screen.skill02) out.skill02 = &BuildBoosterButton(*screen.skill02);
    if (Node* group = screen.countModeTime) {
        auto& clock = group->AddComponent<CountTime>();
        // The time text already exists on the screen and is shared, not created here.
        clock.txtTime = screen.txtTime;
        // Round the clock's icon and time only: the slot is wider, and the
        // lives and coin bars stand at its ends in the live-bar mode.
        Node& ice = Place(*group, "ImgIceBox", {-22, 0}, {262, 84});
        ice.SetAsFirstSibling();
        // Starts fully transparent: the ice is in place but cannot be seen until its alpha is
        // raised.
        clock.imgIceBox = &ice.AddComponent<engine::Image>(Color{1, 1, 1, 0}, "art/ui/ice_box.svg");
        out.clock = &clock;
    }
    if (screen.panelUiPlay) {
        // Over the skill row, where the player's eye is after the tap.
        engine::Text& hint = Label(*screen.panelUiPlay, "TutShuffle", "Tap a tube to shuffle it", 56, {0, -470},
                                   {900, 100});
        // Moves the anchor to the panel's bottom edge, so the y of -470 means 470 above that edge
        // whatever the panel's height.
        hint.GetNode().transform.anchorMin = hint.GetNode().transform.anchorMax = {0.5f, 1};
        hint.color = Color::Rgb(0xFFD54A);
        hint.GetNode().SetActive(false);
        out.shuffleHint = &hint;
    }
    return out;
}

}  // namespace meta
