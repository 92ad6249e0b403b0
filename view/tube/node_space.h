#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Node;
class TweenManager;
}  // namespace engine

namespace view {

// World (reference canvas) positions of nodes, for movements between nodes
// that do not share a parent: a water ball flying into another tube, a tube
// going back to where it stood.

// The world point at the middle of the node's rectangle, wherever its pivot is.
engine::Vec2 WorldCentre(const engine::Node& node);
// The anchored position that puts the node's pivot at `world`.
engine::Vec2 AnchoredForWorld(const engine::Node& node, engine::Vec2 world);
void SetWorldPosition(engine::Node& node, engine::Vec2 world);
// Moves the node's pivot to a world point; linked to the node.
std::shared_ptr<engine::Tweener<engine::Vec2>> WorldMove(engine::TweenManager& tweens, engine::Node& node,
                                                         engine::Vec2 to, double duration);

}  // namespace view
