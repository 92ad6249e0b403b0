/*
 * Runs one logic step over the node tree: component updates, then routines, then tweens, and last
 * the freeing of destroyed nodes, so nodes destroyed mid-step are not reaped until the tweens have
 * run. The walks visit a parent before its children and skip an inactive or destroyed node
 * together with its whole subtree.
 */
#include "engine/scene/scene.h"

namespace engine {
namespace {

void UpdateComponents(Node& node, double delta) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    // Index loops: an Update may add components or children.
    for (std::size_t i = 0; i < node.Components().size(); ++i) {
        Component& c = *node.Components()[i];
        if (c.IsActive()) c.Update(delta);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) UpdateComponents(node.Child(i), delta);
}

template <typename F>
void ForEachActiveComponent(Node& node, const F& f) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    for (std::size_t i = 0; i < node.Components().size(); ++i) {
        Component& c = *node.Components()[i];
        if (c.IsActive()) f(c);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) ForEachActiveComponent(node.Child(i), f);
}

}  // namespace

Scene::Scene(Clock& clock, std::uint64_t seed)
    : m_Clock(clock), m_Random(seed), m_EffectsRandom(EffectsSeed(seed)), m_Root(std::make_unique<Node>("Root")) {
    m_Root->SetSceneRoot(this);
    m_Root->transform.anchorMin = m_Root->transform.anchorMax = {0, 0};
    m_Root->transform.pivot = {0, 0};
    m_Root->transform.sizeDelta = {1080, 1920};
}

Scene::~Scene() {
    // Tweens end while the nodes still exist. Left to member order, the tree would go first, as
    // m_Root is declared after m_Tweens.
    m_Tweens.KillAll();
    m_Root.reset();
}

void Scene::Update() {
    UpdateComponents(*m_Root, m_Clock.Delta());
    TickRoutines(*m_Root);
    m_Tweens.Update(m_Clock.Delta(), m_Clock.UnscaledDelta());
    m_Root->ReapDestroyed();
}

void Scene::BroadcastPause(bool paused) {
    ForEachActiveComponent(*m_Root, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::BroadcastQuit() {
    ForEachActiveComponent(*m_Root, [](Component& c) { c.OnApplicationQuit(); });
}

void Scene::TickRoutines(Node& node) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    for (std::size_t i = 0; i < node.Components().size(); ++i) {
        Component& c = *node.Components()[i];
        // The frame number lets the runner hold back a routine started earlier in this same step,
        // such as from an Update.
        if (c.IsActive()) c.m_Routines.Tick(m_Clock.FrameCount(), m_Clock.Delta(), m_Clock.UnscaledDelta());
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) TickRoutines(node.Child(i));
}

}  // namespace engine
