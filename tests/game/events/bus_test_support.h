#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/events/base_behaviour.h"
#include "game/core/events/consent_gate.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/locators.h"
#include "game/core/events/static_objects_container.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "tests/engine/scene_fixture.h"

namespace fizzwell::testing {

using Journal = std::vector<std::string>;

// A controller joining in everything the bus offers; each call is
// written to a shared journal as "tag:call".
class Probe : public engine::ComponentOf<Probe>,
              public game::core::IController,
              public game::core::IEventListener,
              public game::core::IEventAwake,
              public game::core::IEventStart,
              public game::core::IEventUpdate,
              public game::core::IEventFixedUpdate,
              public game::core::IEventLateUpdate,
              public game::core::IEventPauseApp,
              public game::core::IEventQuitApp {
public:
    Probe(Journal* journal, std::string tag) : m_Journal(journal), m_Tag(std::move(tag)) {}

    // What IsActive() answers on top of the object's own activity.
    bool answer = true;
    // Runs after the journal line of each event.
    std::function<void(const std::string&, const game::core::EventParam&)> onEvent;
    std::function<void()> onStart;
    float lastUpdate = -1, lastFixedUpdate = -1, lastLateUpdate = -1;
    game::core::EventParam lastParam;

    bool IsActive() const override { return answer && engine::Component::IsActive(); }
    void LocateController() override { Write("locate"); }
    void OnEventRaise(const std::string& gameEvent, game::core::EventParam param) override {
        Write(gameEvent);
        lastParam = param;
        if (onEvent) onEvent(gameEvent, param);
    }
    void BehaviourAwake() override { Write("awake"); }
    void BehaviourStart() override {
        Write("start");
        if (onStart) onStart();
    }
    void BehaviourUpdate(float dt) override {
        Write("update");
        lastUpdate = dt;
    }
    void BehaviourFixedUpdate(float dt) override {
        Write("fixed");
        lastFixedUpdate = dt;
    }
    void BehaviourLateUpdate(float dt) override {
        Write("late");
        lastLateUpdate = dt;
    }
    void BehaviourPauseApp(bool isPause) override { Write(isPause ? "pause" : "resume"); }
    void BehaviourQuitApp() override { Write("quit"); }

private:
    void Write(const std::string& what) { m_Journal->push_back(m_Tag + ":" + what); }
    Journal* m_Journal;
    std::string m_Tag;
};

// A screen group; notes its registration.
class GroupProbe : public engine::ComponentOf<GroupProbe>, public game::core::IGroup {
public:
    GroupProbe(Journal* journal, std::string tag) : m_Journal(journal), m_Tag(std::move(tag)) {}
    void LocateGroup() override { m_Journal->push_back(m_Tag + ":group"); }

private:
    Journal* m_Journal;
    std::string m_Tag;
};

// A consent controller whose answer the test gives.
class FakeConsent : public engine::ComponentOf<FakeConsent>, public game::core::IConsentGate {
public:
    explicit FakeConsent(bool answerAtOnce = false) : m_AnswerAtOnce(answerAtOnce) {}
    void ObtainConsent(std::function<void()> onDone) override {
        ++asked;
        pending = std::move(onDone);
        if (m_AnswerAtOnce) Report();
    }
    void Report() {
        if (pending) pending();
    }
    int asked = 0;
    std::function<void()> pending;

private:
    bool m_AnswerAtOnce;
};

// A scene with a stepped clock and every class-wide value of the bus, the
// registries and the lookup caches reset around each test.
class BusFixture : public ::testing::Test, public engine::testing::SceneFixture {
protected:
    BusFixture() : m_Severity(engine::log::MinSeverity()) { ResetAll(); }
    // The scene is torn down after this body; its hooks only clear state.
    ~BusFixture() override {
        ResetAll();
        engine::log::SetMinSeverity(m_Severity);
    }

    static void ResetAll() {
        game::core::EventController::ResetStaticState();
        game::core::BaseBehaviour::ClearSharedCaches();
        game::core::Pool::Clear();
        game::core::Controllers::Clear();
    }

    engine::Node& Root() { return scene.Root(); }

    // A probe on a new child of parent.
    Probe& AddProbe(engine::Node& parent, const std::string& tag) {
        return parent.AddChild(tag).AddComponent<Probe>(&journal, tag);
    }

    // A node holding a StaticObjectsContainer, its controllers below a child
    // named "Controllers".
    engine::Node& AddStaticContainer(engine::Node& parent, const std::string& name = "Static") {
        engine::Node& node = parent.AddChild(name);
        auto& container = node.AddComponent<game::core::StaticObjectsContainer>();
        container.staticControllersParent = &node.AddChild("Controllers");
        return *container.staticControllersParent;
    }

    // Lines of the journal from index from on.
    Journal Since(std::size_t from) const {
        return Journal(journal.begin() + static_cast<std::ptrdiff_t>(from), journal.end());
    }

    Journal journal;

private:
    engine::Severity m_Severity;
};

}  // namespace fizzwell::testing
