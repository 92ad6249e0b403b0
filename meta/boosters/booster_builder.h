#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
namespace view {
class GamePlayUIGroup;
}

namespace meta {

class BoosterButton;
class CountTime;
class PopupBooster;
class PopupBuyItem;

// A booster or skill tile on `node` (its picture, count badge, check mark,
// add-more mark and unlock text), wired to its toggle; it shows nothing
// until Init.
BoosterButton& BuildBoosterButton(engine::Node& node);
// The booster popup and the purchase popup under `parent` (the shell's
// popup layer), hidden.
PopupBooster& BuildPopupBooster(engine::Node& parent);
PopupBuyItem& BuildPopupBuyItem(engine::Node& parent);

// What a play screen gets for boosters: the two skill tiles in its skill
// slots, the level clock on its time-mode group (with the ice that covers
// it while frozen) and the shuffle hint.
struct PlayScreenBoosters {
    BoosterButton* skill01 = nullptr;
    BoosterButton* skill02 = nullptr;
    CountTime* clock = nullptr;
    engine::Text* shuffleHint = nullptr;
};
PlayScreenBoosters BuildPlayScreenBoosters(view::GamePlayUIGroup& screen);

}  // namespace meta
