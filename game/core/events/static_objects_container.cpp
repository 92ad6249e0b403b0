#include "game/core/events/static_objects_container.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/core/events/event_controller.h"

namespace game::core {
namespace {

bool IsInSubtree(const engine::Node& top, const engine::Node* wanted) {
    if (&top == wanted) return true;
    for (const auto& child : top.Children())
        if (!child->IsDestroyed() && IsInSubtree(*child, wanted)) return true;
    return false;
}

}  // namespace

engine::Node* StaticObjectsContainer::ControllersParent() const {
    engine::Node& own = GetNode();
    if (!staticControllersParent) return &own;
    // Searched from the top down: the pointer itself may be stale, so it is
    // compared, never followed, until it is found in the live tree.
    if (IsInSubtree(own, staticControllersParent)) return staticControllersParent;
    engine::log::Warn("StaticObjectsContainer on '{}': staticControllersParent is not inside the container",
                      own.Name());
    return nullptr;
}

void StaticObjectsContainer::OnDestroy() { EventController::ForgetStaticObjects(this); }

}  // namespace game::core
