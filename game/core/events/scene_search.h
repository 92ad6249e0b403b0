#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace game::core {

// Components of type T (a component class or an interface one implements)
// that are active: enabled, on a node active in the hierarchy. Depth first
// from top, in child order.
template <class T>
std::vector<T*> ActiveComponentsBelow(const engine::Node& top) {
    std::vector<T*> out;
    for (T* found : top.GetComponentsInChildren<T>(false)) {
        const auto* component = dynamic_cast<const engine::Component*>(found);
        if (component && component->IsActive()) out.push_back(found);
    }
    return out;
}

template <class T>
T* FirstActiveComponentBelow(const engine::Node& top) {
    const std::vector<T*> all = ActiveComponentsBelow<T>(top);
    return all.empty() ? nullptr : all.front();
}

// Calls visit on each child of top and, after each child, on that child's
// own children: two levels, no deeper. Destroyed nodes are left out; counts
// are re-read as the walk goes, so visit may add nodes.
template <class Visit>
void ForTwoLevelsBelow(engine::Node& top, const Visit& visit) {
    for (std::size_t i = 0; i < top.ChildCount(); ++i) {
        engine::Node& child = top.Child(i);
        if (child.IsDestroyed()) continue;
        visit(child);
        for (std::size_t j = 0; j < child.ChildCount(); ++j) {
            engine::Node& grandchild = child.Child(j);
            if (!grandchild.IsDestroyed()) visit(grandchild);
        }
    }
}

}  // namespace game::core
