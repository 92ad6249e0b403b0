#pragma once

#include "engine/util/json.h"

namespace engine {

class Node;

// The subtree as JSON: {"name", "active", "children": [...]}, in child order.
Json DumpTree(const Node& node);

}  // namespace engine
