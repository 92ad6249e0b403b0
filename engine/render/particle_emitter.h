#pragma once

#include <string>
#include <vector>

#include "engine/render/graphic.h"

namespace engine {

// A simple particle emitter: particles leave the node's pivot in a cone,
// fall under gravity, and shrink and fade from start to end values over
// their life. Simulated in the node's local space.
class ParticleEmitter : public ComponentOf<ParticleEmitter, Graphic> {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 1;
    };

    bool emitting = true;
    float rate = 20;  // particles per second while emitting
    float lifeMin = 0.6f, lifeMax = 1.2f;
    float speedMin = 150, speedMax = 400;
    float direction = -90;  // degrees; -90 is up on screen
    float spread = 30;      // degrees either side
    Vec2 gravity{0, 600};
    float startSize = 24, endSize = 4;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    std::size_t maxParticles = 256;
    std::string sprite;  // a flat square when empty

    // Emits count particles at once (a burst), within maxParticles.
    void Burst(int count);
    // Forgets every live particle (a rewind before a fresh burst).
    void Clear() {
        m_Particles.clear();
        m_Carry = 0;
    }
    const std::vector<Particle>& Particles() const { return m_Particles; }

    void Update(double deltaSeconds) override;
    void Draw(DrawContext& context) const override;

private:
    void Spawn();

    std::vector<Particle> m_Particles;
    double m_Carry = 0;
};

}  // namespace engine
