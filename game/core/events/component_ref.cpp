#include "game/core/events/component_ref.h"

#include "engine/scene/node.h"

namespace game::core {

ComponentRef::ComponentRef(const engine::Component* component) : m_Component(component) {
    if (!component) return;
    m_Node = &component->GetNode();
    m_Life = m_Node->LifeToken();
}

bool ComponentRef::Alive() const {
    // The node is never touched once its life token has expired: it may be
    // freed already.
    if (!m_Component || m_Life.expired()) return false;
    for (const auto& c : m_Node->Components())
        if (c.get() == m_Component) return true;
    return false;
}

}  // namespace game::core
