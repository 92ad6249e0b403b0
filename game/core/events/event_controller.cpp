// The running bus: class-wide state, events and forwarding.
#include "game/core/events/event_controller.h"

#include "engine/core/log.h"
#include "game/core/registry/controllers.h"

namespace game::core {

EventController::~EventController() {
    // A bus always sees OnDestroy first; this only guards a copy that was
    // never attached from leaving a stale pointer behind.
    if (s_Instance == this) s_Instance = nullptr;
}

void EventController::ResetStaticState() {
    s_Instance = nullptr;
    s_StaticObjects = nullptr;
    s_IsCheckInstance = false;
    s_IsDeveloperRun = false;
}

void EventController::ForgetStaticObjects(const StaticObjectsContainer* container) {
    if (s_StaticObjects == container) s_StaticObjects = nullptr;
}

void EventController::OnDestroy() {
    if (s_Instance == this) {
        s_Instance = nullptr;
        // Gone before its first frame, it never cleared the check: the next
        // scene's bus must run it again.
        if (!m_Started) s_IsCheckInstance = false;
    }
    Controllers::Remove<EventController>(this);
}

void EventController::RaiseEvent(const std::string& gameEvent, const EventParam& param) {
    if (EventController* bus = s_Instance) bus->RaiseEventLocal(gameEvent, param);
}

void EventController::RaiseEventLocal(const std::string& gameEvent, const EventParam& param) {
    m_Listeners.ForEachActive([&](IEventListener& listener) { listener.OnEventRaise(gameEvent, param); });
}

void EventController::RaiseEventDelay(float timeDelay, const std::string& gameEvent, const EventParam& param) {
    EventController* bus = s_Instance;
    if (!bus) return;
    if (!bus->engine::Component::IsActive()) {
        // An inactive owner cannot run routines (the bus waits for consent).
        engine::log::Warn("RaiseEventDelay {}: the event bus is inactive, the event is dropped", gameEvent);
        return;
    }
    bus->StartRoutine(bus->IERaiseEventDelay(timeDelay, gameEvent, param));
}

engine::Routine EventController::IERaiseEventDelay(float timeDelay, std::string gameEvent, EventParam param) {
    if (!s_Instance) co_return;
    co_await engine::Seconds{timeDelay};
    if (EventController* bus = s_Instance) bus->RaiseEventLocal(gameEvent, param);
}

void EventController::StartBehaviours() {
    m_Started = true;
    engine::log::Info("EventController Start");
    s_IsCheckInstance = false;
    m_StartEvents.ForEachActive([](IEventStart& receiver) { receiver.BehaviourStart(); });
}

void EventController::Update(double deltaSeconds) {
    if (!IsRunningBus()) return;
    if (!m_Started) StartBehaviours();
    const float dt = static_cast<float>(deltaSeconds);
    // Each phase checks again: a receiver may have loaded a scene whose own
    // bus replaced this one.
    if (!IsRunningBus()) return;
    m_UpdateEvents.ForEachActive([dt](IEventUpdate& receiver) { receiver.BehaviourUpdate(dt); });
    if (!IsRunningBus()) return;
    m_FixedUpdateEvents.ForEachActive([](IEventFixedUpdate& receiver) { receiver.BehaviourFixedUpdate(kFixedStep); });
    if (!IsRunningBus()) return;
    m_LateUpdateEvents.ForEachActive([dt](IEventLateUpdate& receiver) { receiver.BehaviourLateUpdate(dt); });
}

void EventController::OnApplicationPause(bool paused) {
    if (IsRunningBus())
        m_PauseAppEvents.ForEachActive([paused](IEventPauseApp& receiver) { receiver.BehaviourPauseApp(paused); });
}

void EventController::OnApplicationQuit() {
    if (IsRunningBus()) m_QuitAppEvents.ForEachActive([](IEventQuitApp& receiver) { receiver.BehaviourQuitApp(); });
}

}  // namespace game::core
