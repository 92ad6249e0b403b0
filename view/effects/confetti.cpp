/*
 * Plays particle bursts from emitters found on a node's direct children, hiding each emitter's
 * node while it is idle. ConfettiDirection shows one burst at a time. Confetti runs a repeating
 * routine that moves emitters from the idle list to the running list, and a delayed routine for
 * each spawn that moves them back. Both classes fill their lists in OnCreate, so it has to come
 * before StartEffect.
 */
#include "view/effects/confetti.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "view/effects/motion.h"

namespace view {

namespace {

std::vector<engine::ParticleEmitter*> ChildSystems(engine::Node& node) {
    std::vector<engine::ParticleEmitter*> systems;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (auto* emitter = node.Child(i).GetComponent<engine::ParticleEmitter>()) systems.push_back(emitter);
    return systems;
}

void Play(engine::ParticleEmitter& system, int count) {
    system.GetNode().SetActive(true);
    system.Clear();
    system.Burst(count);
}

}  // namespace

void ConfettiDirection::OnCreate() {
    confettiList = ChildSystems(GetNode());
    StopEffect();
}

void ConfettiDirection::StartEffect(engine::Vec2 position) {
    // Hides a burst still playing from an earlier call, so at most one shows at a time.
    StopEffect();
    // With reduced motion the completed tube's seal and colours say it.
    if (confettiList.empty() || motion::IsReduced()) return;
    // Without a scene there is no random source, and the first system is taken.
    const int pick = GetScene() ? GetScene()->GetEffectsRandom().Range(0, static_cast<int>(confettiList.size())) : 0;
    engine::ParticleEmitter* chosen = confettiList[static_cast<std::size_t>(pick)];
    chosen->GetNode().transform.anchoredPosition = position;
    Play(*chosen, burstCount);
}

void ConfettiDirection::StopEffect() {
    for (auto* system : confettiList) system->GetNode().SetActive(false);
}

void Confetti::OnCreate() {
    confettiList = ChildSystems(GetNode());
    for (auto* system : confettiList) system->GetNode().SetActive(false);
}

void Confetti::StartEffect() {
    // Ends an earlier chain first, so a restart never leaves two chains spawning from the same
    // lists.
    StopEffect(true);
    // No rain with reduced motion: the end screen alone tells of the win.
    if (motion::IsReduced()) return;
    // Set before the routine starts, because its loop tests the flag before the first spawn.
    isShowingConfetti = true;
    m_Chain = StartRoutine([](Confetti& self) -> engine::Routine {
        while (self.isShowingConfetti) {
            self.Spawn();
            co_await engine::Seconds{self.delayEachConfetti};
        }
    }(*this));
}

void Confetti::Spawn() {
    // Every system still playing: skip this spawn, keep the chain going.
    if (confettiList.empty()) return;
    // Taken from the front and returned to the back, so the systems take turns. At the default 0.2
    // s delay and 3 s lifetime about 15 are out at once; with fewer children some spawns are
    // skipped.
    engine::ParticleEmitter* system = confettiList.front();
    confettiList.erase(confettiList.begin());
    confettiListRunning.push_back(system);
    auto& random = GetScene()->GetEffectsRandom();
    const float scale = random.Range(0.5f, 1.5f);
    engine::Node& node = system->GetNode();
    node.transform.scale = {scale, scale};
    node.transform.anchoredPosition = {random.Range(-maxPosition.x, maxPosition.x),
                                       random.Range(-maxPosition.y, maxPosition.y)};
    Play(*system, burstCount);
    // Drops the handles of finished returns, or the list would grow for as long as the rain lasts.
    std::erase_if(m_Returns, [this](engine::RoutineHandle handle) { return !IsRoutineRunning(handle); });
    m_Returns.push_back(StartRoutine([](Confetti& self, engine::ParticleEmitter* done) -> engine::Routine {
        co_await engine::Seconds{kLifetime};
        self.ReturnToIdle(done);
    }(*this, system)));
}

void Confetti::ReturnToIdle(engine::ParticleEmitter* system) {
    const auto it = std::find(confettiListRunning.begin(), confettiListRunning.end(), system);
    // A system that is not running is left alone, so it can't enter the idle list twice.
    if (it == confettiListRunning.end()) return;
    confettiListRunning.erase(it);
    system->GetNode().SetActive(false);
    confettiList.push_back(system);
}

void Confetti::StopEffect(bool /*stopImmediately*/) {
    // Scheduled spawns stop and every running system goes back, hidden.
    isShowingConfetti = false;
    StopRoutine(m_Chain);
    // A return left waiting could hide its system early, in the middle of a new burst after a
    // restart.
    for (auto handle : m_Returns) StopRoutine(handle);
    m_Returns.clear();
    while (!confettiListRunning.empty()) ReturnToIdle(confettiListRunning.front());
}

}  // namespace view
