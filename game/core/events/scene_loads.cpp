#include "game/core/events/scene_loads.h"

#include <vector>

#include "engine/scene/node.h"

namespace game::core {
namespace {

// The outermost kept nodes below node (node itself excluded).
void CollectKeptBelow(engine::Node& node, std::vector<engine::Node*>& out) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        engine::Node& child = node.Child(i);
        if (child.IsDestroyed()) continue;
        if (IsKeptAcrossSceneLoads(child))
            out.push_back(&child);
        else
            CollectKeptBelow(child, out);
    }
}

}  // namespace

void KeepAcrossSceneLoads(engine::Node& node) {
    if (!IsKeptAcrossSceneLoads(node)) node.AddComponent<KeepAcrossScenes>();
}

bool IsKeptAcrossSceneLoads(const engine::Node& node) { return node.GetComponent<KeepAcrossScenes>() != nullptr; }

void UnloadSceneContent(engine::Node& root) {
    std::vector<engine::Node*> lifted;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::Node& child = root.Child(i);
        if (!child.IsDestroyed() && !IsKeptAcrossSceneLoads(child)) CollectKeptBelow(child, lifted);
    }
    for (engine::Node* node : lifted) node->SetParent(root, true);

    std::vector<engine::Node*> doomed;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::Node& child = root.Child(i);
        if (!child.IsDestroyed() && !IsKeptAcrossSceneLoads(child)) doomed.push_back(&child);
    }
    // Destroy hooks may raise events or touch other nodes; the list is
    // taken first so the walk does not depend on what they do.
    for (engine::Node* node : doomed) node->Destroy();
}

}  // namespace game::core
