#pragma once

#include "engine/input/widgets.h"
#include "meta/settings/color_symbols_option.h"
#include "view/shell/base_popup.h"

namespace meta::menu {

// The main menu's settings: sound, haptics and the colour symbols as switches.
class PopupSetting : public engine::ComponentOf<PopupSetting, view::BasePopup> {
public:
    engine::Toggle* toggleSound = nullptr;
    engine::Toggle* toggleVibrate = nullptr;
    engine::Button* btnSound = nullptr;
    engine::Button* btnVibrate = nullptr;
    settings::ColorSymbolsOption colorSymbols;

    // Binds the switches and shows the record; once, when built.
    void Init();
    void Show() override;
    // The switches' change handlers.
    void SoundClick(bool on);
    void VibrateClick(bool on);

private:
    void ShowRecord();
};

}  // namespace meta::menu
