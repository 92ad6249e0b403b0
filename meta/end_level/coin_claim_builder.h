#pragma once

namespace engine {
class Node;
}

namespace meta {

class GroupEffect;

// The coin fly-in on the effect layer `effectLayer`, flying to `coinDes`
// (the coin counter's icon), with the GroupEffect that hands it out.
GroupEffect& BuildGroupEffect(engine::Node& effectLayer, engine::Node* coinDes);

}  // namespace meta
