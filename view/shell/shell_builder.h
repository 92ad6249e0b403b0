#pragma once

namespace engine {
class Node;
}

namespace view {

class UIGroup;

// The screen shell under `parent`, on the 1080 x 1920 reference canvas:
// the menu/play screen with its buttons and texts, the coin bar, the top
// bar, the popup layer, the effect layer, the loading cover and the input
// blocker, wired into a UIGroup and its GamePlayUIGroup.
UIGroup& BuildScreenShell(engine::Node& parent);

}  // namespace view
