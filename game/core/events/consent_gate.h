#pragma once

#include <functional>

namespace game::core {

// Held back by the bus before it builds its receiver arrays: when an active
// component implementing this is in the scene, the bus deactivates its own
// node, calls ObtainConsent and waits. onDone reactivates the bus and builds
// the arrays; calling it more than once, or after the bus is gone, does
// nothing. It may be called from inside ObtainConsent.
//
// The gate must not sit below the bus: the bus's whole subtree is inactive
// while it waits, which would stop the gate's own routines.
class IConsentGate {
public:
    virtual ~IConsentGate() = default;
    virtual void ObtainConsent(std::function<void()> onDone) = 0;
};

}  // namespace game::core
