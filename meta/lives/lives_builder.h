#pragma once

namespace engine {
class Node;
}
namespace view {
class GamePlayUIGroup;
}

namespace meta {

class CountLives;
class LiveBarUI;
class PopupLevelPreview;
class PopupLive;
class PopupMoreLives;

// The menu's lives counter, built into the screen's lives group (the heart
// with the count, the status text and the plus button).
CountLives& BuildCountLives(view::GamePlayUIGroup& screen);
// The more-lives popup under `parent` (the shell's popup layer), hidden.
PopupMoreLives& BuildPopupMoreLives(engine::Node& parent);

// The live bar on `bar` (the shell's node in its top bar): the heart with
// the lives or the infinity mark, the countdown, and a tap on it all.
LiveBarUI& BuildLiveBar(engine::Node& bar);
// The live bar's popup (restart, full, refill) and the level preview under
// `parent`, hidden.
PopupLive& BuildPopupLive(engine::Node& parent);
PopupLevelPreview& BuildPopupLevelPreview(engine::Node& parent);

}  // namespace meta
