#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/component.h"

namespace view {

// A burst over a tube that was just completed: one of the child particle
// systems, picked at random, plays at the given place.
class ConfettiDirection : public engine::ComponentOf<ConfettiDirection> {
public:
    engine::Vec2 maxPosition{};
    std::vector<engine::ParticleEmitter*> confettiList;
    int burstCount = 60;

    void OnCreate() override;
    void StartEffect(engine::Vec2 position);
    void StopEffect();
};

// The rain of a won level: every delayEachConfetti seconds the first idle
// child system plays at a random place and scale for three seconds.
class Confetti : public engine::ComponentOf<Confetti> {
public:
    engine::Vec2 maxPosition{400, 600};
    std::vector<engine::ParticleEmitter*> confettiList;  // idle
    std::vector<engine::ParticleEmitter*> confettiListRunning;
    float delayEachConfetti = 0.2f;
    bool isShowingConfetti = false;
    int burstCount = 40;
    static constexpr double kLifetime = 3;

    void OnCreate() override;
    void StartEffect();
    void StopEffect(bool stopImmediately);

private:
    void Spawn();
    void ReturnToIdle(engine::ParticleEmitter* system);

    engine::RoutineHandle m_Chain;
    std::vector<engine::RoutineHandle> m_Returns;
};

}  // namespace view
