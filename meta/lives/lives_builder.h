#pragma once

namespace engine {
class Node;
}
namespace view {
class GamePlayUIGroup;
}

namespace meta {

class CountLives;
class PopupMoreLives;

// The menu's lives counter, built into the screen's lives group (the heart
// with the count, the status text and the plus button).
CountLives& BuildCountLives(view::GamePlayUIGroup& screen);
// The more-lives popup under `parent` (the shell's popup layer), hidden.
PopupMoreLives& BuildPopupMoreLives(engine::Node& parent);

}  // namespace meta
