/*
 * Drives the hint row and its popup from the player's record, the hint switches and the skill
 * configuration. HintUI picks the visible group and refreshes the buttons; each HintButtonSkill
 * works out its own text and state and forwards a press to the shared HintActions. PopupHintSkill
 * is set up anew on each Show for one of three offers: use a charge, buy a pack, or pay for a
 * single use. Payments go out as an event carrying two callbacks, so whatever depends on the coins
 * belongs in the success callback.
 */
#include "meta/boosters/hint_skills.h"

#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "view/shell/count_texts.h"

namespace meta {

namespace {

using game::core::HintSkillType;
using game::core::Pool;

game::core::PlayerSecret& Player() { return Pool::Get<game::core::PlayerSecret>(); }
const game::core::Tarn::Game& Switches() { return Pool::Get<game::core::Tarn::Game>(); }
const game::core::HintSkillConfig& Skills() { return Pool::Get<game::core::GameConfig>().hintSkillConfig; }

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

// The sprite is written as an inline tag in front of the number, so the target text has to be one
// that understands such tags.
std::string Coins(const char* sprite, int amount) {
    return std::string("<sprite name=") + sprite + "> " + std::to_string(amount);
}

// Coins taken through the purse's check: `paid` runs when they were there.
void Charge(int price, std::function<void()> paid, std::function<void()> tooFew) {
    // The balance is not read here; whoever handles the event picks which of the two callbacks to
    // run.
    game::core::EventController::RaiseEvent(game::core::EventList::GamePlay::CHECK_USE_MONEY,
                                            game::core::EventParam(nullptr, static_cast<std::int64_t>(price),
                                                                   std::move(paid), std::move(tooFew)));
}

}  // namespace

// --- HintButtonSkill ---

void HintButtonSkill::SetButton(bool isShowGold) {
    // May be called again at any time: every step sets its state afresh, and the click handler is
    // replaced and not added to.
    SetText(isShowGold);
    AddEventClick();
    SetActiveDisable(skillType == HintSkillType::AddTube && Player().isAddOneTube);
    SetActive();
}

void HintButtonSkill::ShowAmount(const std::string& text) {
    if (txtAmount) txtAmount->text = text;
    // The badge node is switched along with the text, so an empty string leaves no bare badge
    // behind.
    SetShown(amountBadge, !text.empty());
}

void HintButtonSkill::SetText(bool isShowGold) {
    // Price and amount are both cleared first, because the two branches below return early for
    // settings and would otherwise leave an old value on show.
    if (txtGold) txtGold->GetNode().SetActive(false);
    ShowAmount("");
    if (isShowGold)
        SetTextGold();
    else
        SetTextAmount();
}

void HintButtonSkill::SetTextGold() {
    SetShown(plus, false);
    if (!IsShowText() || !txtGold) return;
    txtGold->GetNode().SetActive(true);
    txtGold->text = skillType == HintSkillType::Restart ? "Free" : Coins("coin", Skills().GetGold(skillType));
}

void HintButtonSkill::SetTextAmount() {
    SetShown(plus, false);
    if (!IsShowText()) return;
    if (skillType == HintSkillType::Restart) {
        ShowAmount(INFINITY_SYMBOL);
        return;
    }
    // A skill without data in the record counts as none owned. With 3 owned the badge reads 3 and
    // the plus is hidden; with 0 the badge stays hidden and the plus appears.
    const game::core::HintSkillData* data = Player().GetHintSkillData(skillType);
    const int owned = data ? data->amount : 0;
    if (owned > 0) ShowAmount(std::to_string(owned));
    SetShown(plus, owned <= 0);
}

void HintButtonSkill::SetActiveDisable(bool isDisabled) {
    if (btn) btn->interactable = !isDisabled;
    SetShown(disable, isDisabled);
}

void HintButtonSkill::SetActive() {
    // Only restart and settings depend on switches here; the other buttons keep the active state
    // they have. Comparing isRound with the switch lets just one of the two settings shapes
    // through.
    const auto& game = Switches();
    if (skillType == HintSkillType::Restart) GetNode().SetActive(game.isHaveRestartInHint);
    if (skillType == HintSkillType::Setting)
        GetNode().SetActive(game.isHaveSettingInHint && isRound == game.isUseRoundSetting);
}

void HintButtonSkill::AddEventClick() {
    if (!btn) return;
    // SetButton runs on every refresh, so without this a single press would fire the action
    // several times.
    btn->RemoveAllListeners();
    btn->AddListener([this] {
        if (!actions) return;
        // The action is looked up at the time of the press, so a handler assigned after this call
        // still works. One that is unset makes the press do nothing.
        const std::function<void()>* action = nullptr;
        switch (skillType) {
            case HintSkillType::Setting: action = &actions->openSettings; break;
            case HintSkillType::Undo: action = &actions->undo; break;
            case HintSkillType::Hint: action = &actions->hint; break;
            case HintSkillType::AddTube: action = &actions->addTube; break;
            case HintSkillType::Restart: action = &actions->restart; break;
        }
        if (action && *action) (*action)();
    });
}

// --- HintUI ---

void HintUI::ShowButtonGroup() {
    const auto& game = Switches();
    GetNode().SetActive(game.IsHaveHintSkill());
    if (!game.IsHaveHintSkill()) return;
    // Exactly one group is shown: charges when the popup mode is on, prices otherwise.
    const bool popups = game.IsHaveHintSkillWithPopup();
    SetShown(hintOpenPopup, popups);
    SetShown(hintBuyImmediately, !popups);
    // Room for the bottom banner under the row.
    for (engine::Node* group : {hintOpenPopup, hintBuyImmediately})
        if (group) group->transform.anchoredPosition = {0, -100};
}

void HintUI::SetListHintButtons() {
    const auto fill = [](engine::Node* group, std::vector<HintButtonSkill*>& list) {
        // Collects once and then keeps the list, which makes it cheap to call before each use.
        // Buttons added to a group later are not picked up.
        if (!list.empty() || !group) return;
        list = group->GetComponentsInChildren<HintButtonSkill>(true);
    };
    fill(hintBuyImmediately, listBtnImmediately);
    fill(hintOpenPopup, listBtnPopup);
}

void HintUI::SetHintButtons() {
    SetListHintButtons();
    // Both groups are refreshed, including the hidden one, so either is up to date when
    // ShowButtonGroup switches to it.
    for (HintButtonSkill* button : listBtnImmediately) button->SetButton(true);
    for (HintButtonSkill* button : listBtnPopup) button->SetButton(false);
}

void HintUI::DisableAddTube(bool isDisabled) {
    SetListHintButtons();
    // Applied to both groups so that they agree whichever is visible.
    for (auto* list : {&listBtnImmediately, &listBtnPopup})
        for (HintButtonSkill* button : *list)
            if (button->skillType == HintSkillType::AddTube) button->SetActiveDisable(isDisabled);
}

// --- PopupHintSkill ---

void PopupHintSkill::Show(HintSkillType type, game::play::HintBtnType buttonType, Callback doHintSkill, Callback onFail,
                          const std::string& description) {
    view::BasePopup::Show();
    using game::play::HintBtnType;
    const game::core::HintSkillInfo* info = Skills().GetSkillInfo(type);
    // A copy, because the click handlers read it long after this call. A skill without
    // configuration gets blank texts and zero numbers but keeps its type, which IsShowingRestart
    // relies on.
    curSkillInfo = info ? *info : game::core::HintSkillInfo{type, "", "", 0, 0};
    const bool restart = type == HintSkillType::Restart;
    if (txtTitle) txtTitle->text = restart ? "Restart" : buttonType == HintBtnType::Buy ? "Buy" : "Use";
    if (icon) icon->sprite = curSkillInfo.shopIcon;
    SetShown(btnBuy ? &btnBuy->GetNode() : nullptr, buttonType == HintBtnType::Buy);
    SetShown(btnUse ? &btnUse->GetNode() : nullptr, buttonType == HintBtnType::Use);
    SetShown(btnUseByGold ? &btnUseByGold->GetNode() : nullptr, buttonType == HintBtnType::UseByGold);
    if (txtBtnUse) txtBtnUse->text = restart ? "Restart" : "Use";
    // All three are cleared, not just the visible one, so callbacks from an earlier showing can't
    // run again.
    for (engine::Button* button : {btnBuy, btnUse, btnUseByGold})
        if (button) button->RemoveAllListeners();
    // Only one case runs, so each may move the callbacks it needs into its listener. A Use offer
    // has no payment that could fail and ignores onFail.
    switch (buttonType) {
        case HintBtnType::UseByGold:
            if (txtPriceUseByGold) txtPriceUseByGold->text = Coins("coin", curSkillInfo.gold);
            if (btnUseByGold)
                btnUseByGold->AddListener([this, doHintSkill = std::move(doHintSkill), onFail = std::move(onFail)] {
                    OnUseByGoldClick(doHintSkill, onFail);
                });
            break;
        case HintBtnType::Use:
            if (btnUse)
                btnUse->AddListener([this, doHintSkill = std::move(doHintSkill)] {
                    // The popup closes before the skill runs, so the skill may open it again
                    // without having it closed afterwards.
                    Hide();
                    if (doHintSkill) doHintSkill();
                });
            break;
        case HintBtnType::Buy:
            if (txtPrice) txtPrice->text = Coins("coin", curSkillInfo.PackGold());
            if (btnBuy) btnBuy->AddListener([this, onFail = std::move(onFail)] { OnBuyClick(onFail); });
            break;
    }
    if (txtAmount) {
        const game::core::HintSkillData* data = Player().GetHintSkillData(type);
        const int owned = data ? data->amount : 0;
        // A Buy offer shows the size of the pack, a Use offer the charges owned. The label is
        // hidden for restart, which has no count, and for a single paid use.
        txtAmount->text = view::CountText(buttonType == HintBtnType::Buy ? curSkillInfo.amountInPack : owned);
        txtAmount->GetNode().SetActive(!restart && buttonType != HintBtnType::UseByGold);
    }
    if (txtDescription) txtDescription->text = description.empty() ? curSkillInfo.description : description;
}

void PopupHintSkill::OnBuyClick(Callback onFail) {
    // Buying only adds charges to the record; it doesn't use the skill, which is why Show drops
    // doHintSkill for this offer.
    Charge(
        curSkillInfo.PackGold(), [this] { AddHintSkill(); }, std::move(onFail));
}

void PopupHintSkill::OnUseByGoldClick(const Callback& onDoSkill, Callback onFail) {
    Charge(
        curSkillInfo.gold,
        [this, onDoSkill] {
            Hide();
            if (onDoSkill) onDoSkill();
        },
        std::move(onFail));
}

void PopupHintSkill::AddHintSkill() {
    // The record is updated before the row is refreshed, since the buttons read their counts from
    // it.
    Player().AddHintSkill(curSkillInfo.skillType, curSkillInfo.amountInPack);
    Hide();
    if (refreshHintRow) refreshHintRow();
}

}  // namespace meta
