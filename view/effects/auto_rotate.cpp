#include "view/effects/auto_rotate.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace view {

void AutoRotate::OnEnable() {
    StartRoutine([](AutoRotate& self) -> engine::Routine {
        // Waits end on whole frames, so a step is usually longer than kStep;
        // turning by the time that really passed keeps Speed per second.
        const engine::Clock& clock = self.GetScene()->GetClock();
        double last = clock.RealTime();
        for (;;) {
            co_await engine::RealSeconds{kStep};
            const double now = clock.RealTime();
            self.GetNode().transform.rotation += self.Speed * static_cast<float>(now - last);
            last = now;
        }
    }(*this));
}

}  // namespace view
