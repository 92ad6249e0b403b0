/*
 * Places animations at absolute times. Goto turns a time into a loop number and a position within
 * that loop, renders what was passed on the way and runs the callbacks; Complete also ends up
 * there. A Sequence is itself a tween, whose Render calls Goto on its children with times relative
 * to their starts. Callbacks may kill the tween that runs them, so Goto checks for that again
 * before it goes on.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// Time accumulates in float steps (60 steps of 1/60 s fall a hair short of
// one second); times within this distance count as reached.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

Tween& Tween::SetLoops(int loops, LoopType type) {
    m_Loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    m_LoopType = type;
    return *this;
}

Tween& Tween::SetLink(const Node& node) {
    m_Link = node.LifeToken();
    m_Linked = true;
    m_LinkNode = &node;
    return *this;
}

bool Tween::TargetAlive() const { return !m_Linked || !m_Link.expired(); }

float Tween::EasedProgress(double x) const {
    const double d = Duration();
    // A tween without length is at its end at once; this also avoids dividing by zero.
    if (d <= 0) return 1;
    return Evaluate(m_Ease, static_cast<float>(x / d));
}

double Tween::FullDuration() const {
    if (m_Loops < 0) return std::numeric_limits<double>::infinity();
    return m_Delay + Duration() * m_Loops;
}

// Odd loops of a Yoyo run backward: with a duration of 2, loop 1 at x = 0.5 renders 1.5.
void Tween::RenderLoop(int loop, double x) {
    const bool backward = m_LoopType == LoopType::Yoyo && loop % 2 == 1;
    Render(backward ? Duration() - x : x);
}

void Tween::Goto(double time) {
    // A nested tween may move after completing, since its sequence can play backward or loop.
    if (m_Killed || (m_Completed && !m_Nested)) return;
    if (!TargetAlive()) {
        Kill(false);
        return;
    }
    const bool endless = m_Loops < 0;
    const double full = FullDuration();
    time = std::max(0.0, time);
    if (!endless && time > full - kTimeEpsilon) time = full;
    if (m_Nested && time < full) m_Completed = false;
    m_Elapsed = time;

    const double active = time - m_Delay;
    if (active < 0) {
        // Only a sequence playing backwards brings a started tween here.
        if (m_Started) {
            m_Loop = 0;
            RenderLoop(0, 0);
        }
        return;
    }
    if (!m_Started) {
        // Set only once the delay has passed, so Begin captures the values as they are then, not
        // as they were at creation.
        m_Started = true;
        Begin();
        if (m_OnStart) m_OnStart();
        if (m_Killed) return;
    }

    const double d = Duration();
    int loop = 0;
    double x = 0;
    if (d <= 0) {
        loop = endless ? 0 : m_Loops - 1;
    } else {
        // The epsilon counts a loop that rounding left just short as finished: 2.9999999999 loops
        // become 3, and x is held at 0. The cap below keeps the cast within int.
        const double q = std::floor(active / d + kTimeEpsilon);
        loop = q > 1e9 ? 1000000000 : static_cast<int>(q);
        x = std::max(0.0, active - q * d);
        // At the full time the division points one loop too far. Three loops of 2 s at 6 s give
        // loop 3, which becomes the end of loop 2 instead.
        if (!endless && loop >= m_Loops) {
            loop = m_Loops - 1;
            x = d;
        }
    }

    // Time moved back into an earlier loop, so the position within the old one no longer applies.
    if (loop < m_Loop) {
        m_Loop = loop;
        ResetCursor();
    }
    // A step longer than several loops only needs to show the last ones.
    if (loop - m_Loop > 2) m_Loop = loop - 2 + ((loop - m_Loop) % 2);
    // Each loop passed is shown at its end before its callback runs. Only Restart then resets the
    // cursor; a Yoyo turns round from where it stands.
    while (m_Loop < loop && !m_Killed) {
        RenderLoop(m_Loop, d);
        if (m_OnStepComplete) m_OnStepComplete();
        ++m_Loop;
        if (m_LoopType == LoopType::Restart) ResetCursor();
    }
    if (m_Killed) return;
    RenderLoop(loop, x);
    if (m_OnUpdate) m_OnUpdate();
    if (!endless && time >= full && !m_Killed && !m_Completed) Finish();
}

// Runs the step callback of the last loop, which the loop in Goto leaves out because it stops
// before the current one.
void Tween::Finish() {
    m_Completed = true;
    if (m_OnStepComplete) m_OnStepComplete();
    if (m_OnComplete) m_OnComplete();
}

void Tween::Complete() {
    if (m_Killed || m_Completed) return;
    if (m_Loops < 0) {
        // Finish the loop in progress rather than never.
        const double d = Duration();
        const double active = std::max(0.0, m_Elapsed - m_Delay);
        // With a duration of 2 and 5 s active, floor(2.5) + 1 makes three loops, ending at 6 s.
        m_Loops = d > 0 ? static_cast<int>(std::floor(active / d)) + 1 : 1;
    }
    Goto(FullDuration());
}

void Tween::Kill(bool complete) {
    if (m_Killed) return;
    if (complete) Complete();
    // Complete may already have killed the tween, through a callback or a dead link; OnKill must
    // not run twice.
    if (m_Killed) return;
    m_Killed = true;
    OnKilled();
    if (m_OnKill) m_OnKill();
}

// --- Sequence ---

Sequence::Sequence() { SetEase(Ease::Linear); }

void Sequence::Place(double at, TweenPtr tween, Callback callback) {
    at = std::max(0.0, at);
    if (tween) {
        // An infinite length would push the sequence's end out of reach, along with whatever is
        // appended later.
        if (tween->m_Loops < 0) {
            log::Warn("an endless tween inside a sequence plays once");
            tween->m_Loops = 1;
        }
        tween->m_Nested = true;
        m_Duration = std::max(m_Duration, at + tween->FullDuration());
    } else {
        m_Duration = std::max(m_Duration, at);
    }
    const std::size_t order = m_Items.size();
    // Finds the place after equal starts, so items at the same time keep their insertion order.
    auto it = std::upper_bound(m_Items.begin(), m_Items.end(), at,
                               [](double t, const Item& item) { return t < item.start; });
    m_Items.insert(it, Item{at, std::move(tween), std::move(callback), order});
}

Sequence& Sequence::Append(TweenPtr tween) {
    if (!tween) return *this;
    // Taken before Place extends the duration. After tweens of 2 s and 3 s it is 2, where a Join
    // would then start.
    m_LastStart = m_Duration;
    Place(m_Duration, std::move(tween), {});
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    if (tween) Place(m_LastStart, std::move(tween), {});
    return *this;
}

Sequence& Sequence::Insert(double at, TweenPtr tween) {
    if (!tween) return *this;
    m_LastStart = at;
    Place(at, std::move(tween), {});
    return *this;
}

// Leaves m_LastStart alone, so a Join after an interval still lines up with the last tween.
Sequence& Sequence::AppendInterval(double seconds) {
    m_Duration += std::max(0.0, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    Place(m_Duration, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(double at, Callback callback) {
    Place(at, nullptr, std::move(callback));
    return *this;
}

void Sequence::Render(double x) {
    const double prev = m_Cursor;
    m_Cursor = x;
    if (x >= prev) {
        for (std::size_t i = 0; i < m_Items.size() && IsAlive(); ++i) {
            // A copy, since a callback may add items and reallocate the list; it also keeps the
            // tween alive during the call.
            const Item item = m_Items[i];
            if (item.start > x + kTimeEpsilon) break;
            if (item.tween) {
                const double full = item.tween->FullDuration();
                // Already shown at its end in an earlier step.
                if (prev > item.start + full) continue;
                item.tween->Goto(std::min(x - item.start, full));
            } else if (item.start > prev + kTimeEpsilon && item.callback) {
                item.callback();
            }
        }
    } else {
        // Going backward visits the later items first, so the earliest tween has the last word on
        // a shared value.
        for (std::size_t i = m_Items.size(); i-- > 0 && IsAlive();) {
            const Item item = m_Items[i];
            if (item.start > prev + kTimeEpsilon) continue;
            if (item.tween) {
                const double full = item.tween->FullDuration();
                if (x > item.start + full) continue;
                // An item that starts after x is taken back to its own start. Callbacks run from x
                // up to but not including prev: from 3 to 1, one at 1 runs and one at 3 does not.
                item.tween->Goto(std::clamp(x - item.start, 0.0, full));
            } else if (item.start >= x - kTimeEpsilon && item.start < prev - kTimeEpsilon && item.callback) {
                item.callback();
            }
        }
    }
}

// The cursor returns to before 0 so that a callback at 0 can run again. Tweens that never started
// are left alone, as Goto(0) could capture their start values too early.
void Sequence::ResetCursor() {
    m_Cursor = -1;
    // Rewind in reverse so that the earliest tween's start state wins where
    // several animate the same value.
    for (std::size_t i = m_Items.size(); i-- > 0;)
        if (auto& t = m_Items[i].tween; t && t->m_Started) t->Goto(0);
}

void Sequence::OnKilled() {
    for (auto& item : m_Items)
        if (item.tween) item.tween->Kill(false);
}

}  // namespace engine
