#pragma once

#include <string>

namespace engine {
class Node;
}

namespace view {

class BackgroundCanvasUI;
class GamePlayGroup;

// A theme background (simple, tile, top and blur images) under `parent`;
// the play field and the screen shell each have one.
BackgroundCanvasUI& BuildThemeBackground(engine::Node& parent, const std::string& name);

// The play field as the game shows it, under `parent`: its background, the
// water surfaces, every tube slot of the largest layout plus the extra tube
// (inactive until a level uses them), the water-ball template, both confetti
// effects and the tutorial hand. Art comes from the registered game
// resources. The play field registers itself when the event bus starts.
GamePlayGroup& BuildPlayField(engine::Node& parent);

inline constexpr int kPlayFieldTubeSlots = 16;

}  // namespace view
