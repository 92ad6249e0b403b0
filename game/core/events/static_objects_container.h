#pragma once

#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace game::core {

// Holds the controllers that outlive scene changes. The first container the
// bus meets is kept across scene loads; any later scene's own container is
// destroyed, so the static controllers exist once.
class StaticObjectsContainer : public engine::ComponentOf<StaticObjectsContainer> {
public:
    // The node whose children (and grandchildren) are the static
    // controllers. It must lie inside this container's subtree, which is
    // what survives scene loads; null means the container's own node.
    engine::Node* staticControllersParent = nullptr;

    // staticControllersParent when it is usable: null stands for the
    // container's node; one outside the container's subtree (or gone) is
    // refused with a warning and answers null.
    engine::Node* ControllersParent() const;

    void OnDestroy() override;
};

}  // namespace game::core
