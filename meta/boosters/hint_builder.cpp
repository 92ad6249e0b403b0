/*
 * Builds the node trees of the hint row and of the hint popup, and hands the created widgets to
 * the HintUI, HintButtonSkill and PopupHintSkill components that run them. The same table of slots
 * is laid out twice, once for the group that shows prices and once for the group that shows
 * charges. Both the row and the popup are left inactive, and texts that depend on the player or
 * the configuration start empty or with placeholders, to be filled in by the components later.
 */
#include "meta/boosters/hint_builder.h"

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/node.h"
#include "meta/boosters/hint_skills.h"
#include "meta/end_level/end_screen_layout.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/ui_sprites.h"

namespace meta {

namespace {

using namespace end_screen_layout;
using engine::Color;
using engine::Node;
using engine::Vec2;
using game::core::HintSkillType;

namespace art = view::ui_sprites;

const Color kInk = Color::Rgb(0x3B4670);

// One button of the row. isRound picks the button's size here and is passed on to HintButtonSkill,
// which uses it to tell the two settings shapes apart.
struct Slot {
    const char* name;
    HintSkillType type;
    const char* background;
    const char* icon;
    bool isRound;
};

// Settings comes in two shapes; the switches show one.
const Slot kSlots[] = {
    {"HintButtonSetting", HintSkillType::Setting, art::kButtonBlue, art::kSettings, false},
    {"HintButtonSettingRound", HintSkillType::Setting, art::kRoundBlue, art::kSettings, true},
    {"HintButtonUndo", HintSkillType::Undo, art::kRoundPurple, art::kUndo, true},
    {"HintButtonHint", HintSkillType::Hint, art::kRoundOrange, art::kHint, true},
    {"HintButtonAddTube", HintSkillType::AddTube, art::kRoundGreen, art::kAddTube, true},
    {"HintButtonRestart", HintSkillType::Restart, art::kRoundOrange, art::kRestart, true},
};

void BuildGroup(Node& group, HintUI& ui) {
    // One x for each entry of kSlots, in the same order, so a new slot needs a new position here.
    // The two settings shapes share -400 because they are never shown together.
    const float xs[] = {-400, -400, -200, 0, 200, 400};
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
        const Slot& slot = kSlots[i];
        const Vec2 size = slot.isRound ? Vec2{150, 150} : Vec2{150, 120};
        engine::Button& button = SpriteButton(group, slot.name, slot.background, {xs[i], 0}, size);
        Picture(button.GetNode(), "Icon", slot.icon, {0, -4}, {90, 90});
        auto& skill = button.GetNode().AddComponent<HintButtonSkill>();
        skill.skillType = slot.type;
        skill.btn = &button;
        skill.isRound = slot.isRound;
        // Points into the HintUI and does not copy, so actions assigned after building still reach
        // the buttons. The HintUI must outlive them.
        skill.actions = &ui.actions;
        skill.txtGold = &Label(button.GetNode(), "TxtGold", "", 40, {0, 100}, {220, 60});
        Node& badge = Place(button.GetNode(), "Amount", {52, -52}, {64, 64});
        badge.AddComponent<engine::Image>(Color::Rgb(0xE5484D), art::kBadge);
        skill.txtAmount = &Label(badge, "TxtAmount", "", 38, {0, -2}, {64, 64});
        skill.amountBadge = &badge;
        // Takes the same corner as the amount badge; HintButtonSkill::SetTextAmount shows one or
        // the other.
        skill.plus = &Place(button.GetNode(), "Plus", {52, -52}, {60, 60});
        skill.plus->AddComponent<engine::Image>(kWhite, art::kRoundGreen);
        Picture(*skill.plus, "Icon", art::kPlus, {0, 0}, {36, 36});
        // Covers the whole button and starts hidden; SetActiveDisable turns it on together with
        // blocking the clicks.
        skill.disable = &Place(button.GetNode(), "Disable", {0, 0}, size);
        skill.disable->AddComponent<engine::Image>(Color{0.1f, 0.1f, 0.15f, 0.55f}, art::kRoundGrey);
        skill.disable->SetActive(false);
    }
}

}  // namespace

HintUI& BuildHintUI(view::GamePlayUIGroup& screen) {
    // The screen must already have its hint node, as the pointer is used without a check.
    Node& row = *screen.hintUI;
    auto& ui = row.AddComponent<HintUI>();
    ui.hintBuyImmediately = &Place(row, "HintBuyImmediately", {0, 0}, row.transform.sizeDelta);
    ui.hintOpenPopup = &Place(row, "HintOpenPopup", {0, 0}, row.transform.sizeDelta);
    BuildGroup(*ui.hintBuyImmediately, ui);
    BuildGroup(*ui.hintOpenPopup, ui);
    // Has to come after both groups are built: each list is filled from the buttons found at that
    // moment and is not collected again once it has entries.
    ui.SetListHintButtons();
    row.SetActive(false);
    return ui;
}

PopupHintSkill& BuildPopupHintSkill(Node& parent) {
    constexpr Vec2 kSize{820, 960};
    engine::Text* title = nullptr;
    auto& popup = PopupFrame<PopupHintSkill>(parent, "PopupHintSkill", kSize, "Use", art::kPanel, art::kRibbon, &title,
                                             "TxtTitle");
    popup.txtTitle = title;
    Node& panel = *popup.panel;
    popup.icon = &Picture(panel, "Icon", "", {0, -200}, {220, 220});
    popup.txtAmount = &Label(panel, "TxtAmount", "x1", 70, {0, -50}, {300, 100}, kInk);
    popup.txtDescription = &Label(panel, "TxtDescription", "", 50, {0, 70}, {700, 160}, kInk);
    popup.txtDescription->wrap = true;
    // The three action buttons share one place and size, since PopupHintSkill::Show leaves only
    // the one for the current offer visible. Their click handlers are also added there, because
    // they depend on the callbacks of each showing.
    const auto wide = [&panel](const char* name, const char* sprite) -> engine::Button& {
        return SpriteButton(panel, name, sprite, {0, 280}, {480, 150});
    };
    popup.btnBuy = &wide("BtnBuy", art::kButtonGreen);
    Label(popup.btnBuy->GetNode(), "Caption", "Buy", 58, {-90, -8}, {200, 110});
    popup.txtPrice = &Label(popup.btnBuy->GetNode(), "TxtPrice", "", 52, {90, -8}, {240, 110});
    popup.btnUse = &wide("BtnUse", art::kButtonBlue);
    // Kept in a member, unlike the fixed captions of the other two buttons, because Show changes
    // it to "Restart" for that skill.
    popup.txtBtnUse = &Label(popup.btnUse->GetNode(), "TxtBtnUse", "Use", 60, {0, -8}, {440, 110});
    popup.btnUseByGold = &wide("BtnUseByGold", art::kButtonOrange);
    Label(popup.btnUseByGold->GetNode(), "Caption", "Use", 58, {-90, -8}, {200, 110});
    popup.txtPriceUseByGold = &Label(popup.btnUseByGold->GetNode(), "TxtPriceUseByGold", "", 52, {90, -8}, {240, 110});
    popup.buttonClose = &RoundButton(panel, "ButtonClose", art::kRoundRed, art::kClose, {350, -420}, 110);
    popup.GetNode().SetActive(false);
    return popup;
}

}  // namespace meta
