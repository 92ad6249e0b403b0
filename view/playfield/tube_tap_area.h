#pragma once

#include "engine/core/math.h"
#include "engine/input/pointer_handler.h"
#include "engine/scene/component.h"

namespace view {

class GamePlayGroup;
class Tube;

// The play field's tap target for its tubes: it lies over the tubes and
// covers the whole screen, and a tap on it goes to the tube TubeAtTap picks
// from where the tubes rest, as if that tube's own button had been tapped.
// Whatever the screens draw over the field (buttons, popups, the click
// blocker) takes its taps first. A tube lifted or flying over another's
// column does not take that column's taps.
class TubeTapArea : public engine::ComponentOf<TubeTapArea>, public engine::PointerHandler {
public:
    GamePlayGroup* field = nullptr;

    void OnTap(const engine::PointerInfo& info) override;
    // The shown tube a tap at this point of the area's own space selects.
    Tube* TubeAt(engine::Vec2 local) const;

private:
    // Where the tube's centre is when it rests in its slot, in the area's space.
    engine::Vec2 RestingCentre(const Tube& tube) const;
};

}  // namespace view
