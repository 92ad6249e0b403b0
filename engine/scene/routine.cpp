/*
 * Runs coroutines in steps, one per frame. RoutineRunner resumes a new routine at once, then each
 * Tick advances its current wait and resumes it when that is met. An awaited routine is held as a
 * child in the parent's promise, so time passes down to the innermost wait and completion travels
 * back up. Stopping only marks a slot; Prune destroys the coroutine once nothing is running.
 */
#include "engine/scene/routine.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

// Accumulated float steps land a hair short of the target; this keeps
// "wait 1 s" at 60 fps from slipping to a 61st frame.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

std::suspend_always Routine::promise_type::await_transform(Routine child) {
    wait.kind = std::monostate{};
    wait.child = std::make_unique<Routine>(std::move(child));
    // The child runs up to its first wait inside the parent's co_await, so an error thrown that
    // early appears there. The parent suspends even if the child has finished; Resume then carries
    // it on.
    wait.child->Resume();
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_Handle) m_Handle.destroy();
        // Emptying the source leaves one owner, so the frame is destroyed once.
        m_Handle = std::exchange(o.m_Handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

void Routine::Resume() {
    if (Done()) return;
    auto& promise = m_Handle.promise();
    // Cleared first because the coroutine records its next wait while it runs; this also frees a
    // finished child.
    promise.wait = {};
    m_Handle.resume();
    if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
    // A child that finished without waiting lets the parent go on at once.
    while (!m_Handle.done() && promise.wait.child && promise.wait.child->Done()) {
        promise.wait = {};
        m_Handle.resume();
        if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
    }
}

void Routine::Advance(double gameDelta, double realDelta) {
    if (Done()) return;
    auto& wait = m_Handle.promise().wait;
    if (wait.child) {
        wait.child->Advance(gameDelta, realDelta);
        // The parent goes on in the same frame its child finishes, without losing one in between.
        if (wait.child->Done()) Resume();
        return;
    }
    // With no wait kind set, the routine is ready on the next advance, which makes it a wait of
    // one frame.
    bool ready = true;
    if (auto* s = std::get_if<Seconds>(&wait.kind)) {
        // Counts down in place, and overshoot is not carried over: 0.05 s in steps of 0.02 ends on
        // the third step, and the extra 0.01 is dropped.
        s->value -= gameDelta;
        ready = s->value <= kTimeEpsilon;
    } else if (auto* r = std::get_if<RealSeconds>(&wait.kind)) {
        r->value -= realDelta;
        ready = r->value <= kTimeEpsilon;
    } else if (auto* u = std::get_if<Until>(&wait.kind)) {
        ready = !u->condition || u->condition();
    }
    if (ready) Resume();
}

RoutineHandle RoutineRunner::Start(Routine routine, std::int64_t frame) {
    auto slot = std::make_unique<Slot>(Slot{m_NextId++, frame, std::move(routine)});
    // The slot lives on the heap, so this reference survives the list growing when the routine
    // starts another.
    Slot& ref = *slot;
    m_Slots.push_back(std::move(slot));
    const RoutineHandle handle{ref.id};
    Run(ref, true, 0, 0);
    Prune();
    return handle;
}

void RoutineRunner::Run(Slot& slot, bool first, double gameDelta, double realDelta) {
    // A counter rather than a flag, since a running routine can start another through the same
    // runner.
    ++m_Busy;
    try {
        if (first)
            slot.routine.Resume();
        else
            slot.routine.Advance(gameDelta, realDelta);
    } catch (const std::exception& e) {
        log::Error("routine stopped by an error: {}", e.what());
        // An error ends this routine alone; the others keep running.
        slot.stopped = true;
    } catch (...) {
        log::Error("routine stopped by an unknown error");
        slot.stopped = true;
    }
    --m_Busy;
    if (slot.routine.Done()) slot.stopped = true;
}

void RoutineRunner::Tick(std::int64_t frame, double gameDelta, double realDelta) {
    // Slots added while ticking sit past this count and wait for next frame.
    const std::size_t count = m_Slots.size();
    for (std::size_t i = 0; i < count && i < m_Slots.size(); ++i) {
        Slot& slot = *m_Slots[i];
        // A routine started in frame 10 first advances in frame 11, so its first wait is not
        // charged with time from before it began.
        if (slot.stopped || slot.startFrame >= frame) continue;
        Run(slot, false, gameDelta, realDelta);
    }
    Prune();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& slot : m_Slots)
        if (slot->id == handle.id) slot->stopped = true;
    Prune();
}

void RoutineRunner::StopAll() {
    for (auto& slot : m_Slots) slot->stopped = true;
    Prune();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_Slots.begin(), m_Slots.end(),
                       [&](const auto& s) { return s->id == handle.id && !s->stopped; });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_Slots.begin(), m_Slots.end(), [](const auto& s) { return !s->stopped; }));
}

void RoutineRunner::Prune() {
    // A routine may stop itself (or its owner) while running; its frame is
    // freed only once control is back here.
    if (m_Busy > 0) return;
    m_Slots.erase(std::remove_if(m_Slots.begin(), m_Slots.end(), [](const auto& s) { return s->stopped; }),
                  m_Slots.end());
}

}  // namespace engine
