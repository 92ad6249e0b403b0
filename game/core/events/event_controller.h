#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/events/event_behaviour.h"
#include "game/core/events/event_listener.h"
#include "game/core/events/event_param.h"
#include "game/core/events/receiver_list.h"

namespace engine {
class Node;
}

namespace game::core {

class StaticObjectsContainer;

// The game's event bus and the one receiver of the engine's lifecycle. It
// forwards creation, start, frame, fixed-step, after-frame, pause and quit
// calls to the controllers beneath the static container and beneath itself,
// in scene-hierarchy order (static controllers first), and delivers named
// events to every listener synchronously.
//
// Start-up runs when the component is created (OnCreate), so the scene
// assembly attaches the bus only after the controllers beneath it exist. A
// bus created on an inactive node (an instantiated template runs its create
// hooks before the copy is activated) starts up when it is first enabled.
//
// Start-up, in order: duplicate check (one bus per scene; a new scene's bus
// replaces the old one), "EventController Awake", keeping itself and the
// static container across scene loads, controller registration two levels
// deep, group registration, the consent gate (IConsentGate), then
// InitFromAwake: the receiver arrays are built once from the objects active
// at that moment and never change afterwards.
class EventController : public engine::ComponentOf<EventController> {
public:
    // The engine's frame loop runs fixed 1/60 s logic steps; this is the
    // target the bus would set. Nothing needs setting: the frame pacer is
    // fixed at this rate.
    static constexpr int kTargetFrameRate = 60;
    // The step handed to BehaviourFixedUpdate, once per logic step.
    static constexpr float kFixedStep = 1.0f / kTargetFrameRate;

    explicit EventController(bool isDontDestroy = false) : m_IsDontDestroy(isDontDestroy) {}
    // A copy (from a template) keeps the settings only; it starts up anew.
    EventController(const EventController& other)
        : engine::ComponentOf<EventController>(other), m_IsDontDestroy(other.m_IsDontDestroy) {}
    ~EventController() override;

    // --- events ---
    // Hands the event to the active bus; does nothing when there is none.
    static void RaiseEvent(const std::string& gameEvent, const EventParam& param = {});
    // Delivers to every listener in array order that answers IsActive(). A
    // listener may raise further events: those reach every listener before
    // this delivery moves on. An exception from a listener propagates; the
    // listeners after it miss this event.
    void RaiseEventLocal(const std::string& gameEvent, const EventParam& param = {});
    // Raises the event after timeDelay seconds of game time, as a routine of
    // the active bus (so it dies with that bus). Nothing happens without an
    // active bus. An exception from a listener ends the routine with an error
    // log instead of propagating, as for every routine.
    static void RaiseEventDelay(float timeDelay, const std::string& gameEvent, const EventParam& param = {});

    // --- class-wide state ---
    static EventController* Instance() { return s_Instance; }
    static StaticObjectsContainer* StaticObjects() { return s_StaticObjects; }
    static bool IsCheckInstance() { return s_IsCheckInstance; }
    // Developer runs pass ordinary log messages once the bus has started up;
    // other runs only warnings and errors. The app sets it before building
    // the scene; off by default.
    static void SetDeveloperRun(bool developerRun) { s_IsDeveloperRun = developerRun; }
    static bool IsDeveloperRun() { return s_IsDeveloperRun; }
    // Forgets every class-wide value (tests, between runs). Buses still in a
    // scene stay inert afterwards.
    static void ResetStaticState();
    // Called by a container being destroyed so no stale pointer is kept.
    static void ForgetStaticObjects(const StaticObjectsContainer* container);

    // --- this bus ---
    bool IsDontDestroy() const { return m_IsDontDestroy; }
    // The receiver arrays have been built (after the consent gate).
    bool IsInitialised() const { return m_Initialised; }
    bool IsStarted() const { return m_Started; }
    const ReceiverList<IEventListener>& Listeners() const { return m_Listeners; }
    const ReceiverList<IEventAwake>& AwakeEvents() const { return m_AwakeEvents; }
    const ReceiverList<IEventStart>& StartEvents() const { return m_StartEvents; }
    const ReceiverList<IEventUpdate>& UpdateEvents() const { return m_UpdateEvents; }
    const ReceiverList<IEventFixedUpdate>& FixedUpdateEvents() const { return m_FixedUpdateEvents; }
    const ReceiverList<IEventLateUpdate>& LateUpdateEvents() const { return m_LateUpdateEvents; }
    const ReceiverList<IEventPauseApp>& PauseAppEvents() const { return m_PauseAppEvents; }
    const ReceiverList<IEventQuitApp>& QuitAppEvents() const { return m_QuitAppEvents; }

    // --- engine hooks ---
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Starts the receivers on the first frame, then forwards the frame
    // update, one fixed step and the after-frame update.
    void Update(double deltaSeconds) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Awake();
    void CheckInstance();
    void KeepStaticObjects();
    void LocateControllers();
    void LocateGroups();
    void PassConsentGate();
    void InitFromAwake();
    void StartBehaviours();
    bool IsRunningBus() const { return s_Instance == this && m_Initialised; }
    // The static container's controller parent (when one is remembered),
    // then this bus's node.
    std::vector<engine::Node*> WalkRoots() const;
    engine::Routine IERaiseEventDelay(float timeDelay, std::string gameEvent, EventParam param);

    static inline EventController* s_Instance = nullptr;
    static inline StaticObjectsContainer* s_StaticObjects = nullptr;
    static inline bool s_IsCheckInstance = false;
    static inline bool s_IsDeveloperRun = false;

    bool m_IsDontDestroy = false;
    bool m_AwakeRun = false;
    bool m_Initialised = false;
    bool m_Started = false;

    ReceiverList<IEventListener> m_Listeners;
    ReceiverList<IEventAwake> m_AwakeEvents;
    ReceiverList<IEventStart> m_StartEvents;
    ReceiverList<IEventUpdate> m_UpdateEvents;
    ReceiverList<IEventFixedUpdate> m_FixedUpdateEvents;
    ReceiverList<IEventPauseApp> m_PauseAppEvents;
    ReceiverList<IEventQuitApp> m_QuitAppEvents;
    ReceiverList<IEventLateUpdate> m_LateUpdateEvents;
};

}  // namespace game::core
