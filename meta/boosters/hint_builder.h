#pragma once

namespace engine {
class Node;
}
namespace view {
class GamePlayUIGroup;
}

namespace meta {

class HintUI;
class PopupHintSkill;

// The hint row in the play screen's hint group: the buy-immediately and the
// popup group, each with settings (two shapes), undo, hint, extra tube and
// restart.
HintUI& BuildHintUI(view::GamePlayUIGroup& screen);
// The hint-skill popup under `parent` (the shell's popup layer), hidden.
PopupHintSkill& BuildPopupHintSkill(engine::Node& parent);

}  // namespace meta
