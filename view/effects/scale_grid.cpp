/*
 * Sets the node's scale outright from a width ratio, so enabling it again doesn't compound the
 * factor.
 */
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "view/effects/auto_rotate.h"

namespace view {

void ScaleGrid::OnEnable() {
    // Written as a negation to turn away NaN too.
    if (!(sizeScreenDefaultX > 0)) return;
    const float factor = screenWidth / sizeScreenDefaultX;
    GetNode().transform.scale = {factor, factor};
    engine::log::Info("ScaleGrid {} width {}", factor, screenWidth);
}

}  // namespace view
