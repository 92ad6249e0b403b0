#pragma once

#include <memory>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// One scene: the node tree with the clock, tweens and random source its
// components share. Update runs one logic step after the clock has ticked.
class Scene {
public:
    explicit Scene(Clock& clock, std::uint64_t seed = 0);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& Root() { return *m_Root; }
    Clock& GetClock() { return m_Clock; }
    TweenManager& Tweens() { return m_Tweens; }
    // What the game decides (rewards, picks, shuffles of content).
    Random& GetRandom() { return m_Random; }
    // What only shows (particles, confetti, bubbles, flicker). Kept apart so
    // that a look which draws more or fewer numbers (reduced motion, frame
    // timing) never changes what the game decides under a fixed seed.
    Random& GetEffectsRandom() { return m_EffectsRandom; }
    // The effects' seed for a scene seed: another stream, reproducible yet
    // independent of the game's.
    static constexpr std::uint64_t EffectsSeed(std::uint64_t seed) { return seed ^ 0x9E3779B97F4A7C15ull; }

    // Components' Update in tree order, then routines, then tweens; nodes
    // destroyed during the step are freed at its end.
    void Update();

    // Tell every active component, in tree order, that the application
    // paused or resumed, or is quitting.
    void BroadcastPause(bool paused);
    void BroadcastQuit();

private:
    void TickRoutines(Node& node);

    Clock& m_Clock;
    Random m_Random;
    Random m_EffectsRandom;
    TweenManager m_Tweens;
    std::unique_ptr<Node> m_Root;
};

}  // namespace engine
