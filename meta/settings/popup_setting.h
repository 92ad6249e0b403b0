#pragma once

#include <functional>

#include "engine/input/widgets.h"
#include "engine/scene/node.h"
#include "meta/settings/color_symbols_option.h"
#include "view/shell/base_popup.h"

namespace meta {

// The settings reached from the play screen: sound and haptics as buttons
// crossed out while off, the colour symbols, the level list, the shop and a
// feedback mail.
class PopupSetting : public engine::ComponentOf<PopupSetting, view::BasePopup> {
public:
    engine::Button* buttonLvl = nullptr;  // opens the level list; the scene wires it
    engine::Button* buttonVibrate = nullptr;
    engine::Button* buttonShop = nullptr;
    engine::Button* ButtonSound = nullptr;
    engine::Button* buttonFeedback = nullptr;
    engine::Node* m_CancelVibrate = nullptr;
    engine::Node* m_CancelSound = nullptr;
    settings::ColorSymbolsOption colorSymbols;

    // What the shop and feedback buttons lead to, set by the scene.
    std::function<void()> openShop;
    std::function<void()> sendFeedback;

    // Wires the buttons, then shows the record; once, when built.
    void InitPopupSetting();
    // Applies the build's sound and haptic defaults (the record keeps them
    // from being applied twice) and redraws the crosses and the level-list button.
    void InitSettingButton();
    void Show() override;

    void ActiveVibrate();
    void ActiveSound();
    void ActiveButtonLevel();
    void OnVibrateClick();
    void OnSoundClick();
    void OnClickShop();
    void OnClickFeedback();
};

}  // namespace meta
