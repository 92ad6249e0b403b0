/*
 * Turns a tap on the field into a click on one tube's button. OnTap asks TubeAt, which collects
 * the resting centres of the active tubes and lets TubeAtTap choose among them.
 */
#include "view/playfield/tube_tap_area.h"

#include <vector>

#include "engine/input/widgets.h"
#include "engine/scene/node.h"
#include "view/layout/tube_hit.h"
#include "view/playfield/game_play_group.h"
#include "view/tube/tube.h"

namespace view {

engine::Vec2 TubeTapArea::RestingCentre(const Tube& tube) const {
    const engine::Node& node = tube.GetNode();
    // Working on a copy leaves the live, possibly animating node untouched. Position, pivot and
    // rotation are reset to rest, while the scale stays as it is.
    engine::RectTransform resting = node.transform;
    resting.anchoredPosition = tube.RestAnchorPos();
    resting.pivot = Tube::DEFAULT_PIVOT;
    resting.rotation = 0;
    const engine::Node* parent = node.Parent();
    const engine::Affine toWorld = parent ? parent->WorldMatrix() *
                                                resting.LocalMatrix(parent->Size(), parent->transform.pivot)
                                          : resting.LocalMatrix({}, {});
    // Goes through world space into the area's own space, the one the tap's local point is in.
    return GetNode().WorldMatrix().Inverse().Apply(toWorld.Apply({0, 0}));
}

Tube* TubeTapArea::TubeAt(engine::Vec2 local) const {
    if (!field) return nullptr;
    std::vector<Tube*> shown;
    std::vector<engine::Vec2> centres;
    for (Tube* tube : field->tubes) {
        if (!tube || !tube->GetNode().ActiveInHierarchy()) continue;
        // Both lists grow together, so the index TubeAtTap returns fits either. Hidden tubes are
        // skipped, which means it is not a slot number.
        shown.push_back(tube);
        centres.push_back(RestingCentre(*tube));
    }
    const int index = TubeAtTap(centres, local);
    return index < 0 ? nullptr : shown[static_cast<std::size_t>(index)];
}

void TubeTapArea::OnTap(const engine::PointerInfo& info) {
    Tube* tube = TubeAt(info.local);
    // A tube whose button takes no taps (the tutorial's other tubes) takes
    // none from here either.
    if (!tube || !tube->tubeBtn || !tube->tubeBtn->interactable || !tube->tubeBtn->IsActive()) return;
    tube->tubeBtn->Click();
}

}  // namespace view
