#pragma once

#include <memory>

namespace engine {
class Component;
class Node;
}  // namespace engine

namespace game::core {

// A non-owning reference to a scene component that can tell whether the
// component is still there: its node not destroyed and the component still
// attached to it. Holders use it so a destroyed object reads as absent
// instead of as a dangling pointer.
class ComponentRef {
public:
    ComponentRef() = default;
    // component must be attached to a node, or null (never alive).
    explicit ComponentRef(const engine::Component* component);

    bool Alive() const;

private:
    const engine::Component* m_Component = nullptr;
    const engine::Node* m_Node = nullptr;
    std::weak_ptr<void> m_Life;
};

}  // namespace game::core
