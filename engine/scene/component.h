#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/routine.h"

namespace engine {

class Node;
class Scene;

// Behaviour attached to a node. The hooks run in this order: OnCreate once
// when attached; OnEnable each time the component becomes active (its node
// active in the hierarchy and the component enabled); OnDisable when it stops
// being active; OnDestroy once, when the node is destroyed or the component
// removed. Timed routines started by a component stop when it is disabled.
class Component {
public:
    Component() = default;
    virtual ~Component();
    // Copies settings only: a copy belongs to no node and runs no routines.
    Component(const Component& other) : m_Enabled(other.m_Enabled) {}
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *m_Node; }
    Scene* GetScene() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, attached and its node active in the hierarchy.
    bool IsActive() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Once per frame while active, before routines and tweens advance.
    virtual void Update(double /*deltaSeconds*/) {}
    // The application went to the background (paused) or came back.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The application is about to quit; the scene is still whole.
    virtual void OnApplicationQuit() {}

    // Used by Node::Instantiate; ComponentOf<T> implements it.
    virtual std::unique_ptr<Component> Clone() const = 0;

    // Runs the routine at once up to its first wait; it then advances each
    // frame while this component stays active.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    std::size_t RunningRoutines() const;

private:
    friend class Node;
    friend class Scene;

    void Enter();
    void Leave();

    Node* m_Node = nullptr;
    bool m_Enabled = true;
    bool m_Entered = false;
    bool m_Destroyed = false;
    RoutineRunner m_Routines;
};

// Gives a component its Clone by copy construction.
template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
