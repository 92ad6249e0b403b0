/*
 * Reads arguments by index so that an absent value, a wrong type and an index outside 0..4 all
 * come out as "nothing there".
 */
#include "game/core/events/event_param.h"

namespace game::core {

const std::any& EventParam::At(int index) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::any kAbsent;
    switch (index) {
        case 0: return p0;
        case 1: return p1;
        case 2: return p2;
        case 3: return p3;
        case 4: return p4;
        default: return kAbsent;
    }
}

bool EventParam::RunCallback(int index) const {
    const Callback* callback = GetCallback(index);
    if (!callback || !*callback) return false;
    (*callback)();
    return true;
}

}  // namespace game::core
