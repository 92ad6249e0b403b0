#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/tween.h"

namespace engine {

class Node;
class Graphic;

// Owns and advances the running tweens of a scene. Tweens made here start
// on the next Update. A tween put into a sequence is then driven by the
// sequence alone.
class TweenManager {
public:
    template <typename T>
    std::shared_ptr<T> Add(std::shared_ptr<T> tween) {
        m_Tweens.push_back(tween);
        return tween;
    }

    template <typename T>
    std::shared_ptr<Tweener<T>> To(std::function<T()> get, std::function<void(const T&)> set, T end, double duration) {
        return Add(std::make_shared<Tweener<T>>(std::move(get), std::move(set), end, duration));
    }
    std::shared_ptr<Tweener<float>> Float(float from, float to, double duration, std::function<void(float)> set);
    SequencePtr NewSequence();

    // Node tweens: each is linked to its node and dies with it.
    std::shared_ptr<Tweener<Vec2>> Move(Node& node, Vec2 to, double duration);  // anchored position
    std::shared_ptr<Tweener<float>> MoveX(Node& node, float to, double duration);
    std::shared_ptr<Tweener<float>> MoveY(Node& node, float to, double duration);
    std::shared_ptr<Tweener<float>> Rotate(Node& node, float degrees, double duration);
    std::shared_ptr<Tweener<Vec2>> Scale(Node& node, Vec2 to, double duration);
    std::shared_ptr<Tweener<Vec2>> Size(Node& node, Vec2 sizeDelta, double duration);
    std::shared_ptr<PathTween> MovePath(Node& node, std::vector<Vec2> controlPoints, double duration,
                                        int resolution = 10);
    // Graphic tweens (image, text, mesh colour), linked to the graphic's node.
    std::shared_ptr<Tweener<float>> Fade(Graphic& graphic, float alpha, double duration);
    std::shared_ptr<Tweener<Color>> ColorTo(Graphic& graphic, Color to, double duration);

    // Advances every tween by its kind of time, times the global scale.
    void Update(double gameDelta, double realDelta);

    // The global tween time scale (normally 1; pours speed up with it).
    double TimeScale() const { return m_TimeScale; }
    void SetTimeScale(double scale) { m_TimeScale = scale > 0 ? scale : 0; }
    // While `hold` answers true, endlessly looping tweens (the decorative
    // pulses, wobbles and bobs) stand still where they are; tweens that end
    // play on. Asked once per update, so a changed answer applies at once.
    void SetEndlessLoopHold(std::function<bool()> hold) { m_HoldEndless = std::move(hold); }

    void KillAll(bool complete = false);
    // Kills the tweens linked to a node; returns how many.
    int KillLinked(const Node& node, bool complete = false);
    std::size_t Count() const;

private:
    std::vector<TweenPtr> m_Tweens;
    double m_TimeScale = 1;
    std::function<bool()> m_HoldEndless;
};

}  // namespace engine
