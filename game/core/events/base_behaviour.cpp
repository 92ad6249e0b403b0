/*
 * Holds the one SingleFind cache that every BaseBehaviour shares.
 */
#include "game/core/events/base_behaviour.h"

#include "game/core/registry/type_name.h"

namespace game::core {

void BaseBehaviour::ClearSharedCaches() { SharedFinds().clear(); }

std::unordered_map<std::type_index, BaseBehaviour::CachedLookup>& BaseBehaviour::SharedFinds() {
    // Built on first use, so no static initialisation order matters.
    static std::unordered_map<std::type_index, CachedLookup> finds;
    return finds;
}

std::string BaseBehaviour::DemangledName(const std::type_info& type) { return TypeName(type); }

}  // namespace game::core
