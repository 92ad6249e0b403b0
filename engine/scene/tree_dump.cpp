/*
 * Builds the dump depth first, leaving out destroyed children with their subtrees; inactive nodes
 * stay in, marked by their flag.
 */
#include "engine/scene/tree_dump.h"

#include "engine/scene/node.h"

namespace engine {

Json DumpTree(const Node& node) {
    Json children = Json::array();
    for (const auto& child : node.Children())
        if (!child->IsDestroyed()) children.push_back(DumpTree(*child));
    return Json{{"name", node.Name()}, {"active", node.ActiveSelf()}, {"children", std::move(children)}};
}

}  // namespace engine
