#pragma once

namespace engine {
class Node;
}

namespace meta {

class GameOverGroup;
class PopupFirstEndGame;
class PopupProgressAge;

// The end-of-level screens under `parent` (the shell's popup layer), laid
// out on the 1080 x 1920 reference canvas, wired to their own buttons and
// hidden until shown.
PopupProgressAge& BuildPopupProgressAge(engine::Node& parent);
GameOverGroup& BuildGameOverGroup(engine::Node& parent);
PopupFirstEndGame& BuildPopupFirstEndGame(engine::Node& parent);

}  // namespace meta
