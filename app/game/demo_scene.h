#pragma once

namespace engine {
class Audio;
class InputSystem;
class PreferenceStore;
class Scene;
}  // namespace engine

namespace fizzwell {

struct DemoServices {
    engine::Audio* audio = nullptr;
    engine::PreferenceStore* prefs = nullptr;
    engine::InputSystem* input = nullptr;
};

// A small scene that exercises the engine until the game's own scene
// exists: shapes and sprites, rich text, tweens and a sequence on a Bézier
// path, a routine-driven countdown, particles, widgets, and liquid layers
// clipped to the inner shape of tubes drawn by a second camera.
void BuildDemoScene(engine::Scene& scene, const DemoServices& services);

}  // namespace fizzwell
