#pragma once

#include <functional>
#include <string>

#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "view/shell/base_popup.h"

namespace engine {
class Node;
}

namespace meta {

// The banner that tells the player no pour leads anywhere new, with the
// ways out: undo, the extra tube and restart. It covers only its own strip
// of the screen, so the tubes stay in view and still take taps; it goes
// when the position changes.
class PopupStuck : public engine::ComponentOf<PopupStuck, view::BasePopup> {
public:
    engine::Text* txtMessage = nullptr;
    engine::Button* btnUndo = nullptr;
    engine::Button* btnAddTube = nullptr;
    engine::Button* btnRestart = nullptr;

    // What the buttons do; the scene assembly sets them.
    std::function<void()> onUndo, onAddTube, onRestart;

    // Connects the buttons; the builder calls it once.
    void Init();
    // Shows `message` with the buttons of the ways out that are open.
    void Show(const std::string& message, bool canUndo, bool canAddTube);
    using view::BasePopup::Show;
};

// The banner under `parent` (the popup layer), hidden.
PopupStuck& BuildPopupStuck(engine::Node& parent);

}  // namespace meta
