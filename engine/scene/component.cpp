/*
 * Keeps enable and disable hooks paired, whether the change comes from the component's own flag or
 * from its node. Both routes end in Enter and Leave, and m_Entered makes repeated calls harmless.
 */
#include "engine/scene/component.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

Component::~Component() = default;

Scene* Component::GetScene() const { return m_Node ? m_Node->GetScene() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // Without a node only the flag changes; Node::Attach looks at it later through Enter.
    if (!m_Node || m_Destroyed) return;
    if (enabled && m_Node->ActiveInHierarchy())
        Enter();
    else if (!enabled)
        Leave();
}

bool Component::IsActive() const { return m_Node && m_Enabled && !m_Destroyed && m_Node->ActiveInHierarchy(); }

void Component::Enter() {
    if (m_Entered || !m_Enabled || m_Destroyed) return;
    // Set before the hook, so a nested Enter from OnEnable returns at once.
    m_Entered = true;
    OnEnable();
}

void Component::Leave() {
    if (!m_Entered) return;
    m_Entered = false;
    // Routines are stopped first, so OnDisable finds none running.
    m_Routines.StopAll();
    OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // An inactive owner cannot start routines: they would never advance.
    if (!IsActive()) return {};
    Scene* scene = GetScene();
    // The frame number keeps the runner from advancing the routine again in the frame it started.
    return m_Routines.Start(std::move(routine), scene ? scene->GetClock().FrameCount() : 0);
}

void Component::StopRoutine(RoutineHandle handle) { m_Routines.Stop(handle); }

void Component::StopAllRoutines() { m_Routines.StopAll(); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return m_Routines.IsRunning(handle); }

std::size_t Component::RunningRoutines() const { return m_Routines.Count(); }

}  // namespace engine
