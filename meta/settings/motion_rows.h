#pragma once

#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace meta::settings {

// The two motion rows both settings popups share, on the grid of the other
// option rows: "Reduced motion", an icon button and a switch, either of which
// turns it on or off; and "Pour speed" (1x, 1.5x, 2x), cycled by its value
// button or its icon. A tap changes the player record at once. The rows
// redraw from the record whenever their popup shows, so a change made in the
// other popup is never shown stale.
class MotionRows : public engine::ComponentOf<MotionRows> {
public:
    engine::Button* btnReducedMotion = nullptr;
    engine::Toggle* toggleReducedMotion = nullptr;
    engine::Button* btnPourSpeed = nullptr;
    engine::Button* btnPourSpeedIcon = nullptr;
    engine::Text* txtPourSpeed = nullptr;

    // Wires the buttons; once, when built.
    void Init();
    void OnEnable() override { ShowRecord(); }
    void ShowRecord();
    void SetReducedMotion(bool on);
    void OnPourSpeedClick();
};

// The rows under `parent`, the first centred at y = firstY and the second
// `kMotionRowStep` below it (reference canvas units, y down).
inline constexpr float kMotionRowStep = 150;
MotionRows& BuildMotionRows(engine::Node& parent, float firstY);

// "1x", "1.5x", "2x".
std::string PourSpeedText(float speed);

}  // namespace meta::settings
