#pragma once

#include <string>

#include "game/core/events/event_behaviour.h"
#include "game/core/events/event_param.h"

namespace game::core {

// Receives every event raised on the bus, synchronously and in the bus's
// array order. The parameter is the listener's own copy.
class IEventListener : public virtual IEventBehaviour {
public:
    virtual void OnEventRaise(const std::string& gameEvent, EventParam param) = 0;
};

}  // namespace game::core
