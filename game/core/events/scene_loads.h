#pragma once

#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace game::core {

// Marks a node whose subtree survives scene loads (the persistent bus, the
// static controllers' container). The engine runs one scene tree; loading
// the next scene means UnloadSceneContent on its root and building the new
// content beneath it.
class KeepAcrossScenes : public engine::ComponentOf<KeepAcrossScenes> {};

// Marks node (once) to survive UnloadSceneContent.
void KeepAcrossSceneLoads(engine::Node& node);
bool IsKeptAcrossSceneLoads(const engine::Node& node);

// Destroys the current scene's content below root: every child of root
// except the kept ones. A kept node deeper in the tree is first lifted to
// root (keeping its place on screen) so it outlives its old ancestors.
// Destruction hooks run at once; the nodes are freed at the end of the frame.
void UnloadSceneContent(engine::Node& root);

}  // namespace game::core
