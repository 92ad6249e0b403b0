#pragma once

#include "view/shell/base_popup.h"

namespace engine {
class Node;
}

namespace meta {

// Shown while the solver works on a hint that takes longer than a moment.
class PopupLoadingHint : public engine::ComponentOf<PopupLoadingHint, view::BasePopup> {
public:
    bool IsShowing = false;

    void Show() override;
    void Hide() override;
};

// The popup under `parent` (the shell's popup layer), hidden: a dim, a
// turning ring and "Thinking...".
PopupLoadingHint& BuildPopupLoadingHint(engine::Node& parent);
// The same waiting popup, named PopupMakingLevel, saying "Making level...":
// shown while a level is made for its start.
PopupLoadingHint& BuildPopupMakingLevel(engine::Node& parent);

}  // namespace meta
