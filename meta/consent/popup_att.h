#pragma once

#include <string>

#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "services/consent/att_controller.h"
#include "view/shell/base_popup.h"

namespace meta {

// The game's own dialog before the system's tracking-permission request.
class PopupATT : public engine::ComponentOf<PopupATT, view::BasePopup>, public services::IATTPopup {
public:
    engine::Text* content1 = nullptr;
    engine::Text* content2 = nullptr;
    engine::Text* title = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Button* laterBtn = nullptr;
    std::string appName = "Fizzwell";

    // The two texts are the defaults or the configuration's; the title is
    // always the configuration's.
    void Show(bool isShow, bool isDefaultTxt) override;
    void SetButtons(Callback onOk, Callback onLater) override;
    using view::BasePopup::Show;

private:
    void Wire();
    Callback m_OnOk;
    Callback m_OnLater;
    bool m_IsWired = false;
};

}  // namespace meta
