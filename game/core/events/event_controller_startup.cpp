// The bus's start-up: from its creation to the built receiver arrays.
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/core/events/component_ref.h"
#include "game/core/events/consent_gate.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/locators.h"
#include "game/core/events/scene_loads.h"
#include "game/core/events/scene_search.h"
#include "game/core/events/static_objects_container.h"
#include "game/core/registry/controllers.h"

namespace game::core {
namespace {

// One receiver array: the objects two levels below each walk root, in
// hierarchy order, that carry T and answer IsActive() right now.
template <class T>
ReceiverList<T> GetEventArray(const std::vector<engine::Node*>& roots) {
    ReceiverList<T> list;
    for (engine::Node* top : roots)
        ForTwoLevelsBelow(*top, [&list](engine::Node& node) {
            if (T* receiver = node.GetComponent<T>(); receiver && receiver->IsActive()) list.Append(*receiver);
        });
    return list;
}

}  // namespace

void EventController::OnCreate() {
    if (GetNode().ActiveInHierarchy()) Awake();
}

void EventController::OnEnable() {
    if (!m_AwakeRun) Awake();
}

void EventController::Awake() {
    // Once only, even when it fails: a bus that lost or threw stays inert.
    m_AwakeRun = true;
    if (!s_IsCheckInstance) CheckInstance();
    if (s_Instance != this) return;

    engine::log::Info("EventController Awake");
    if (m_IsDontDestroy) KeepAcrossSceneLoads(GetNode());
    KeepStaticObjects();
    LocateControllers();
    LocateGroups();
    PassConsentGate();
}

void EventController::CheckInstance() {
    s_IsCheckInstance = true;
    std::vector<EventController*> candidates;
    for (EventController* bus : GetNode().Root().GetComponentsInChildren<EventController>(false))
        if (bus != s_Instance) candidates.push_back(bus);
    if (candidates.size() > 1) throw std::runtime_error("More than 1 EventController on Scene");
    if (candidates.empty()) return;

    EventController* found = candidates.front();
    // The bus kept from the previous scene gives way to this scene's own.
    if (EventController* old = s_Instance) old->GetNode().Destroy();
    // Its destruction clears both values when it had not started yet.
    s_IsCheckInstance = true;
    if (ComponentRef(found).Alive()) s_Instance = found;
}

void EventController::KeepStaticObjects() {
    engine::Node& root = GetNode().Root();
    if (!s_StaticObjects) {
        if (auto* container = root.GetComponentInChildren<StaticObjectsContainer>(false)) {
            s_StaticObjects = container;
            KeepAcrossSceneLoads(container->GetNode());
        }
        return;
    }
    for (StaticObjectsContainer* other : root.GetComponentsInChildren<StaticObjectsContainer>(false))
        if (other != s_StaticObjects) other->GetNode().Destroy();
}

std::vector<engine::Node*> EventController::WalkRoots() const {
    std::vector<engine::Node*> roots;
    if (s_StaticObjects)
        if (engine::Node* parent = s_StaticObjects->ControllersParent()) roots.push_back(parent);
    roots.push_back(&GetNode());
    return roots;
}

void EventController::LocateControllers() {
    Controllers::Add<EventController>(this);
    for (engine::Node* top : WalkRoots())
        ForTwoLevelsBelow(*top, [](engine::Node& node) {
            // The object's own flag: a controller below an inactive parent
            // still registers.
            if (!node.ActiveSelf()) return;
            if (auto* controller = node.GetComponent<IController>()) controller->LocateController();
        });
}

void EventController::LocateGroups() {
    for (IGroup* group : ActiveComponentsBelow<IGroup>(GetNode().Root())) group->LocateGroup();
}

void EventController::PassConsentGate() {
    IConsentGate* gate = FirstActiveComponentBelow<IConsentGate>(GetNode().Root());
    if (!gate) {
        InitFromAwake();
        return;
    }
    // Inactive, the bus gets no engine calls and its controllers answer
    // IsActive() false until consent is settled.
    GetNode().SetActive(false);
    auto reported = std::make_shared<bool>(false);
    const ComponentRef self(this);
    gate->ObtainConsent([this, self, reported] {
        if (*reported) return;
        *reported = true;
        if (!self.Alive() || s_Instance != this) return;
        GetNode().SetActive(true);
        InitFromAwake();
    });
}

void EventController::InitFromAwake() {
    if (m_Initialised) return;
    // Every array is built before any is stored, so an IsActive() that
    // throws leaves the bus with none rather than with some.
    const std::vector<engine::Node*> roots = WalkRoots();
    auto listeners = GetEventArray<IEventListener>(roots);
    auto awake = GetEventArray<IEventAwake>(roots);
    auto start = GetEventArray<IEventStart>(roots);
    auto update = GetEventArray<IEventUpdate>(roots);
    auto fixedUpdate = GetEventArray<IEventFixedUpdate>(roots);
    auto pauseApp = GetEventArray<IEventPauseApp>(roots);
    auto quitApp = GetEventArray<IEventQuitApp>(roots);
    auto lateUpdate = GetEventArray<IEventLateUpdate>(roots);
    m_Listeners = std::move(listeners);
    m_AwakeEvents = std::move(awake);
    m_StartEvents = std::move(start);
    m_UpdateEvents = std::move(update);
    m_FixedUpdateEvents = std::move(fixedUpdate);
    m_PauseAppEvents = std::move(pauseApp);
    m_QuitAppEvents = std::move(quitApp);
    m_LateUpdateEvents = std::move(lateUpdate);
    m_Initialised = true;

    // Ordinary messages in a developer run, warnings up otherwise; a filter
    // the app already opened wider (its --verbose) stays as it is.
    const engine::Severity wanted = s_IsDeveloperRun ? engine::Severity::Info : engine::Severity::Warning;
    engine::log::SetMinSeverity(std::min(wanted, engine::log::MinSeverity()));
    // The target frame rate (kTargetFrameRate) needs no call: the engine's
    // frame pacer runs fixed steps at that rate.

    m_AwakeEvents.ForEachActive([](IEventAwake& receiver) { receiver.BehaviourAwake(); });
}

}  // namespace game::core
