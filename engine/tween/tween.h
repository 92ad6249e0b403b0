#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/easing.h"

namespace engine {

class Node;

enum class LoopType { Restart, Yoyo };

// An animation over time: a delay, then a number of loops of one duration
// each. The manager (or a sequence holding it) moves it along; Goto places
// it at an absolute time, so a step of any length lands exactly where it
// should and runs the callbacks it passes.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;

    Tween& SetEase(Ease ease) {
        m_Ease = ease;
        return *this;
    }
    Tween& SetDelay(double seconds) {
        m_Delay = seconds > 0 ? seconds : 0;
        return *this;
    }
    // loops < 0 repeats forever; 0 is treated as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time instead of game time (a pause menu animating while paused).
    Tween& SetUnscaled(bool unscaled = true) {
        m_Unscaled = unscaled;
        return *this;
    }
    // The tween dies with this node, silently and without completing.
    Tween& SetLink(const Node& node);

    Tween& OnStart(Callback f) {
        m_OnStart = std::move(f);
        return *this;
    }
    Tween& OnUpdate(Callback f) {
        m_OnUpdate = std::move(f);
        return *this;
    }
    Tween& OnStepComplete(Callback f) {
        m_OnStepComplete = std::move(f);
        return *this;
    }
    Tween& OnComplete(Callback f) {
        m_OnComplete = std::move(f);
        return *this;
    }
    Tween& OnKill(Callback f) {
        m_OnKill = std::move(f);
        return *this;
    }

    // Stops the tween where it is, or first jumps to its end (running the
    // callbacks on the way) when complete is true.
    void Kill(bool complete = false);
    // Jumps to the end and finishes; an endless loop ends its current loop.
    void Complete();
    void Pause() { m_Paused = true; }
    void Play() { m_Paused = false; }

    bool IsAlive() const { return !m_Killed; }
    bool IsComplete() const { return m_Completed; }
    bool IsPaused() const { return m_Paused; }
    bool IsNested() const { return m_Nested; }
    bool IsUnscaled() const { return m_Unscaled; }
    const Node* LinkedNode() const { return m_LinkNode; }
    Ease GetEase() const { return m_Ease; }
    double Delay() const { return m_Delay; }
    int Loops() const { return m_Loops; }
    double Elapsed() const { return m_Elapsed; }
    // One loop, without the delay.
    virtual double Duration() const = 0;
    // Delay plus every loop; infinite for endless loops.
    double FullDuration() const;

    // Places the tween at an absolute time since it was started.
    void Goto(double time);
    // Adds a step of time; used by the manager.
    void Advance(double seconds) { Goto(m_Elapsed + seconds); }

protected:
    // Captures start values the first time the tween leaves its delay.
    virtual void Begin() {}
    // Applies the state at time x in [0, Duration()] of one loop, moving
    // forward or backward from the last rendered x.
    virtual void Render(double x) = 0;
    // Forgets the last rendered position: the next Render starts afresh (a
    // new loop of a restarting sequence).
    virtual void ResetCursor() {}
    virtual bool TargetAlive() const;
    float EasedProgress(double x) const;
    virtual void OnKilled() {}

private:
    friend class Sequence;
    friend class TweenManager;

    void RenderLoop(int loop, double x);
    void Finish();

    Ease m_Ease = Ease::OutQuad;
    double m_Delay = 0;
    int m_Loops = 1;
    LoopType m_LoopType = LoopType::Restart;
    bool m_Unscaled = false;
    bool m_Paused = false;
    bool m_Killed = false;
    bool m_Completed = false;
    bool m_Started = false;
    bool m_Nested = false;
    bool m_Linked = false;
    const Node* m_LinkNode = nullptr;
    double m_Elapsed = 0;
    int m_Loop = 0;
    std::weak_ptr<void> m_Link;
    Callback m_OnStart, m_OnUpdate, m_OnStepComplete, m_OnComplete, m_OnKill;
};

using TweenPtr = std::shared_ptr<Tween>;

// Moves one value from its current state (read when the tween starts) to an
// end value through a setter.
template <typename T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Tweener(Getter get, Setter set, T end, double duration)
        : m_Get(std::move(get)), m_Set(std::move(set)), m_End(end), m_Duration(duration > 0 ? duration : 0) {}

    // Starts from this value instead of the current one.
    Tweener& From(T start) {
        m_Start = start;
        m_HasStart = true;
        return *this;
    }
    double Duration() const override { return m_Duration; }
    const T& StartValue() const { return m_Start; }
    const T& EndValue() const { return m_End; }

protected:
    void Begin() override {
        if (!m_HasStart && m_Get) m_Start = m_Get();
        m_HasStart = true;
    }
    void Render(double x) override {
        if (m_Set) m_Set(Lerp(m_Start, m_End, EasedProgress(x)));
    }

private:
    Getter m_Get;
    Setter m_Set;
    T m_Start{};
    T m_End;
    double m_Duration;
    bool m_HasStart = false;
};

// Tweens and callbacks placed on one timeline.
class Sequence : public Tween {
public:
    Sequence();

    // At the current end of the sequence.
    Sequence& Append(TweenPtr tween);
    // At the start of the tween appended, joined or inserted last.
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(double at, TweenPtr tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(double at, Callback callback);

    double Duration() const override { return m_Duration; }

protected:
    void Render(double x) override;
    void ResetCursor() override;
    void OnKilled() override;

private:
    struct Item {
        double start;
        TweenPtr tween;  // null for a callback
        Callback callback;
        std::size_t order;
    };
    void Place(double at, TweenPtr tween, Callback callback);

    std::vector<Item> m_Items;  // sorted by start, then by insertion
    double m_Duration = 0;
    double m_LastStart = 0;
    double m_Cursor = -1;  // -1: nothing rendered yet this loop
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
