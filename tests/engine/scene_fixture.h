/*
 * Gives scene tests a clock and scene that move only when stepped, and a component that logs its
 * lifecycle calls.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/scene.h"

namespace engine::testing {

// A scene stepped at a fixed 60 frames per second.
struct SceneFixture {
    // Declared before the scene, which is constructed with it.
    Clock clock;
    Scene scene{clock};

    void Step(int frames = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) {
            // Time moves first, so the update sees the new frame.
            clock.Tick(dt);
            scene.Update();
        }
    }
};

// Writes its lifecycle into a shared log.
class Recorder : public ComponentOf<Recorder> {
public:
    // The log is not owned and must outlive the component, since OnDestroy() still writes to it.
    Recorder(std::vector<std::string>* log, std::string tag) : m_Log(log), m_Tag(std::move(tag)) {}
    void OnCreate() override { m_Log->push_back("create " + m_Tag); }
    void OnEnable() override { m_Log->push_back("enable " + m_Tag); }
    void OnDisable() override { m_Log->push_back("disable " + m_Tag); }
    void OnDestroy() override { m_Log->push_back("destroy " + m_Tag); }
    std::string& Tag() { return m_Tag; }

private:
    std::vector<std::string>* m_Log;
    std::string m_Tag;
};

}  // namespace engine::testing
