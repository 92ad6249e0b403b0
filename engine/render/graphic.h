#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class DrawContext;

// A component that draws its node: a colour (tint and alpha) and whether it
// catches taps. The renderer calls Draw in tree order with the node's world
// matrix already applied by the context.
class Graphic : public Component {
public:
    Color color{};
    // Taps land on the top-most graphic that has this set.
    bool raycastTarget = false;

    virtual void Draw(DrawContext& context) const = 0;
};

}  // namespace engine
