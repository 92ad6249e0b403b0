/*
 * Builds tweens that read and write a node's transform through small lambdas, and steps the
 * running ones once per Update. The factories register each tween in m_Tweens, and the node ones
 * then link it to its node, which is what KillLinked matches on. Update advances the list and
 * afterwards drops dead or nested tweens, so one killed through KillLinked stays listed until
 * then.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {

std::shared_ptr<Tweener<float>> TweenManager::Float(float from, float to, double duration,
                                                    std::function<void(float)> set) {
    auto t = To<float>(
        nullptr,
        [set = std::move(set)](const float& v) {
            if (set) set(v);
        },
        to, duration);
    // The getter passed above is null, so the start value has to be given here.
    t->From(from);
    return t;
}

SequencePtr TweenManager::NewSequence() { return Add(std::make_shared<Sequence>()); }

std::shared_ptr<Tweener<Vec2>> TweenManager::Move(Node& node, Vec2 to, double duration) {
    // Both lambdas hold the node by reference and must not run once it is gone; the link set below
    // ties the tween to the node.
    auto t = To<Vec2>([&node] { return node.transform.anchoredPosition; },
                      [&node](const Vec2& v) { node.transform.anchoredPosition = v; }, to, duration);
    t->SetLink(node);
    return t;
}

std::shared_ptr<Tweener<float>> TweenManager::MoveX(Node& node, float to, double duration) {
    // Touches x alone, so it can run beside a MoveY on the same node without either overwriting
    // the other.
    auto t = To<float>([&node] { return node.transform.anchoredPosition.x; },
                       [&node](const float& v) { node.transform.anchoredPosition.x = v; }, to, duration);
    t->SetLink(node);
    return t;
}

std::shared_ptr<Tweener<float>> TweenManager::MoveY(Node& node, float to, double duration) {
    auto t = To<float>([&node] { return node.transform.anchoredPosition.y; },
                       [&node](const float& v) { node.transform.anchoredPosition.y = v; }, to, duration);
    t->SetLink(node);
    return t;
}

std::shared_ptr<Tweener<float>> TweenManager::Rotate(Node& node, float degrees, double duration) {
    auto t = To<float>([&node] { return node.transform.rotation; },
                       [&node](const float& v) { node.transform.rotation = v; }, degrees, duration);
    t->SetLink(node);
    return t;
}

std::shared_ptr<Tweener<Vec2>> TweenManager::Scale(Node& node, Vec2 to, double duration) {
    auto t = To<Vec2>([&node] { return node.transform.scale; }, [&node](const Vec2& v) { node.transform.scale = v; },
                      to, duration);
    t->SetLink(node);
    return t;
}

std::shared_ptr<Tweener<Vec2>> TweenManager::Size(Node& node, Vec2 sizeDelta, double duration) {
    auto t = To<Vec2>([&node] { return node.transform.sizeDelta; },
                      [&node](const Vec2& v) { node.transform.sizeDelta = v; }, sizeDelta, duration);
    t->SetLink(node);
    return t;
}

std::shared_ptr<PathTween> TweenManager::MovePath(Node& node, std::vector<Vec2> controlPoints, double duration,
                                                  int resolution) {
    auto t = Add(std::make_shared<PathTween>([&node] { return node.transform.anchoredPosition; },
                                             [&node](const Vec2& v) { node.transform.anchoredPosition = v; },
                                             std::move(controlPoints), duration, resolution));
    t->SetLink(node);
    return t;
}

void TweenManager::Update(double gameDelta, double realDelta) {
    // A snapshot: callbacks may add tweens (they start next frame) or kill
    // them all.
    const std::vector<TweenPtr> snapshot = m_Tweens;
    const bool holdEndless = m_HoldEndless && m_HoldEndless();
    for (const TweenPtr& t : snapshot) {
        // Tested at each tween's turn, so one killed by an earlier callback in this pass is
        // skipped although the snapshot still holds it. A nested tween is stepped by its sequence
        // and would be advanced twice here.
        if (!t->IsAlive() || t->IsNested() || t->IsComplete() || t->IsPaused()) continue;
        if (holdEndless && t->Loops() < 0) continue;
        // With a scale of 2, a 0.016 s frame advances 0.032 s; unscaled tweens get the factor too.
        t->Advance((t->IsUnscaled() ? realDelta : gameDelta) * m_TimeScale);
        if (t->IsComplete()) t->Kill(false);
    }
    m_Tweens.erase(std::remove_if(m_Tweens.begin(), m_Tweens.end(),
                                  [](const TweenPtr& t) { return !t->IsAlive() || t->IsNested(); }),
                   m_Tweens.end());
}

void TweenManager::KillAll(bool complete) {
    // Takes the list away first, so a tween added by a callback during Kill lands in the emptied
    // list and is not killed.
    auto tweens = std::move(m_Tweens);
    m_Tweens.clear();
    for (auto& t : tweens)
        if (!t->IsNested()) t->Kill(complete);
}

int TweenManager::KillLinked(const Node& node, bool complete) {
    int killed = 0;
    // Callbacks run by Kill may append to the list and reallocate it, so the loop goes by index,
    // rereads the size and holds its own pointer.
    for (std::size_t i = 0; i < m_Tweens.size(); ++i) {
        TweenPtr t = m_Tweens[i];
        if (t->IsAlive() && !t->IsNested() && t->LinkedNode() == &node) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

std::size_t TweenManager::Count() const {
    // Filters because dead and nested tweens stay listed until the next Update.
    return static_cast<std::size_t>(std::count_if(m_Tweens.begin(), m_Tweens.end(),
                                                  [](const TweenPtr& t) { return t->IsAlive() && !t->IsNested(); }));
}

}  // namespace engine
