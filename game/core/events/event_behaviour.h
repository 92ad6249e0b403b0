#pragma once

namespace game::core {

// The lifecycle a controller receives from the event bus instead of from the
// engine. Every receiver is asked IsActive() just before each forwarded
// call; a false answer skips it for that call only. A component that also
// derives from engine::Component declares `bool IsActive() const override`,
// which hides the engine's non-virtual one inside the controller; most answer
// with engine::Component::IsActive().
//
// The base is virtual so a controller implementing several receivers has one
// IsActive().
class IEventBehaviour {
public:
    virtual ~IEventBehaviour() = default;
    virtual bool IsActive() const = 0;
};

// Once, at start-up, when the bus builds its arrays.
class IEventAwake : public virtual IEventBehaviour {
public:
    virtual void BehaviourAwake() = 0;
};

// Once, on the bus's first frame.
class IEventStart : public virtual IEventBehaviour {
public:
    virtual void BehaviourStart() = 0;
};

// Every frame, with the frame's duration in game seconds.
class IEventUpdate : public virtual IEventBehaviour {
public:
    virtual void BehaviourUpdate(float deltaTime) = 0;
};

// Every logic step, with the fixed step in seconds.
class IEventFixedUpdate : public virtual IEventBehaviour {
public:
    virtual void BehaviourFixedUpdate(float deltaTime) = 0;
};

// Every frame, after every receiver's frame update.
class IEventLateUpdate : public virtual IEventBehaviour {
public:
    virtual void BehaviourLateUpdate(float deltaTime) = 0;
};

// The app went to the background (true) or came back (false).
class IEventPauseApp : public virtual IEventBehaviour {
public:
    virtual void BehaviourPauseApp(bool isPause) = 0;
};

// The app is about to quit.
class IEventQuitApp : public virtual IEventBehaviour {
public:
    virtual void BehaviourQuitApp() = 0;
};

}  // namespace game::core
