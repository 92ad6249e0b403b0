/*
 * Places and moves nodes by world points, going through the parent's matrix to find the anchored
 * position that matches.
 */
#include "view/tube/node_space.h"

#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"

namespace view {

engine::Vec2 WorldCentre(const engine::Node& node) {
    const engine::Rect r = node.LocalRect();
    return node.WorldMatrix().Apply({r.x + r.w / 2, r.y + r.h / 2});
}

engine::Vec2 AnchoredForWorld(const engine::Node& node, engine::Vec2 world) {
    const engine::Node* parent = node.Parent();
    // Without a parent, the world point is used as the anchored position unchanged.
    if (!parent) return world;
    const engine::Vec2 local = parent->WorldMatrix().Inverse().Apply(world);
    // The pivot's place in the parent with a zero anchored position.
    const engine::Vec2 base = node.transform.LocalPosition(parent->Size(), parent->transform.pivot) -
                              node.transform.anchoredPosition;
    // With the base at (0, 50) and the target at (10, 80) in the parent, the result is (10, 30).
    return local - base;
}

void SetWorldPosition(engine::Node& node, engine::Vec2 world) {
    node.transform.anchoredPosition = AnchoredForWorld(node, world);
}

std::shared_ptr<engine::Tweener<engine::Vec2>> WorldMove(engine::TweenManager& tweens, engine::Node& node,
                                                         engine::Vec2 to, double duration) {
    // Each step converts its world point anew, so the path holds even while the parent moves.
    auto t = tweens.To<engine::Vec2>([&node] { return node.WorldPosition(); },
                                     [&node](const engine::Vec2& p) { SetWorldPosition(node, p); }, to, duration);
    t->SetLink(node);
    return t;
}

}  // namespace view
