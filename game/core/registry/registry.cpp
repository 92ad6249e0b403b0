/*
 * Backs the Pool and Controllers templates with their two maps and error logs. Each map is a
 * function-local static, built on first use, so a call during static initialisation finds it
 * ready.
 */
#include "engine/core/log.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"

namespace game::core {

void Pool::LogNullSet() { engine::log::Error("Cannot set null object to Pool"); }

std::unordered_map<std::type_index, std::shared_ptr<void>>& Pool::Entries() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> entries;
    return entries;
}

void Controllers::LogNullAdd() { engine::log::Error("add null controller"); }

std::unordered_map<std::type_index, void*>& Controllers::Entries() {
    static std::unordered_map<std::type_index, void*> entries;
    return entries;
}

}  // namespace game::core
