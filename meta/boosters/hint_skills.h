#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "game/core/config/economy_config.h"
#include "game/core/config/game_enums.h"
#include "game/play/play_types.h"
#include "view/shell/base_popup.h"

namespace meta {

// What the hint row's buttons do: the play-screen settings, and the level's
// undo, hint, extra tube and restart presses.
struct HintActions {
    std::function<void()> openSettings, undo, hint, addTube, restart;

    template <class Visit>
    void ForEach(Visit&& visit) const {
        visit("openSettings", openSettings);
        visit("undo", undo);
        visit("hint", hint);
        visit("addTube", addTube);
        visit("restart", restart);
    }
};

// One button of the hint row: its price in coins (buy-immediately mode) or
// the charges owned (the popup modes), a plus mark when none are left.
class HintButtonSkill : public engine::ComponentOf<HintButtonSkill> {
public:
    static constexpr const char* INFINITY_SYMBOL = "\u221E";

    game::core::HintSkillType skillType = game::core::HintSkillType::Setting;
    engine::Button* btn = nullptr;
    engine::Text* txtGold = nullptr;
    engine::Text* txtAmount = nullptr;
    engine::Node* amountBadge = nullptr;  // the badge behind the amount
    engine::Node* disable = nullptr;
    engine::Node* plus = nullptr;
    bool isRound = false;
    const HintActions* actions = nullptr;

    bool IsShowText() const { return skillType != game::core::HintSkillType::Setting; }
    void SetButton(bool isShowGold);
    void SetText(bool isShowGold);
    void SetTextGold();
    void SetTextAmount();
    void SetActiveDisable(bool isDisabled);
    void SetActive();
    void AddEventClick();

private:
    // The amount badge with `text`, hidden when it is empty.
    void ShowAmount(const std::string& text);
};

// The hint row: the buy-immediately group (prices) or the popup group
// (charges), by the run's hint switches.
class HintUI : public engine::ComponentOf<HintUI> {
public:
    engine::Node* hintBuyImmediately = nullptr;
    engine::Node* hintOpenPopup = nullptr;
    std::vector<HintButtonSkill*> listBtnImmediately;
    std::vector<HintButtonSkill*> listBtnPopup;
    // What the buttons do; the scene sets it, the buttons point here.
    HintActions actions;

    void ShowButtonGroup();
    void SetListHintButtons();
    // Every button's texts, click and visibility, from the record.
    void SetHintButtons();
    void DisableAddTube(bool isDisabled);
};

// Uses an owned hint charge, sells a pack of charges, or sells one use for
// coins (the offers after a hint found no way on).
class PopupHintSkill : public engine::ComponentOf<PopupHintSkill, view::BasePopup> {
public:
    using Callback = std::function<void()>;

    engine::Image* icon = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtAmount = nullptr;
    engine::Text* txtDescription = nullptr;
    engine::Text* txtPrice = nullptr;
    engine::Button* btnBuy = nullptr;
    engine::Button* btnUse = nullptr;
    engine::Text* txtBtnUse = nullptr;
    engine::Button* btnUseByGold = nullptr;
    engine::Text* txtPriceUseByGold = nullptr;
    game::core::HintSkillInfo curSkillInfo;

    // The hint row again after charges were bought.
    std::function<void()> refreshHintRow;

    void Show(game::core::HintSkillType type, game::play::HintBtnType buttonType, Callback doHintSkill, Callback onFail,
              const std::string& description);
    void OnBuyClick(Callback onFail);
    void OnUseByGoldClick(const Callback& onDoSkill, Callback onFail);
    void AddHintSkill();
    bool IsShowingRestart() const { return IsShown() && curSkillInfo.skillType == game::core::HintSkillType::Restart; }

private:
    using view::BasePopup::Show;
};

}  // namespace meta
