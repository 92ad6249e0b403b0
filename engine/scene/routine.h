#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// What a suspended routine waits for.
struct NextFrame {};
struct Seconds {  // game time: scaled by the engine time scale
    double value;
};
struct RealSeconds {  // real time, unaffected by the time scale
    double value;
};
struct Until {
    std::function<bool()> condition;
};

class Routine;

// A timed routine: a C++20 coroutine that waits with co_await on the types
// above or on another Routine (which then runs to completion first).
//
//   Routine Blink(Node& n) {
//       for (;;) { n.SetActive(!n.ActiveSelf()); co_await Seconds{0.5}; }
//   }
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        std::variant<std::monostate, NextFrame, Seconds, RealSeconds, Until> kind;
        std::unique_ptr<Routine> child;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <typename W>
        std::suspend_always await_transform(W w) {
            wait.kind = std::move(w);
            return {};
        }
        std::suspend_always await_transform(Routine child);
    };

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    bool Done() const { return !m_Handle || m_Handle.done(); }
    // Runs until the next wait; a child routine waited on is started here.
    void Resume();
    // Advances one frame: resumes when what it waits for has happened.
    void Advance(double gameDelta, double realDelta);

private:
    Handle m_Handle;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The routines of one owner. Routines started during frame F first advance
// in frame F + 1, so "wait 1 s" at 60 fps resumes exactly 60 frames later
// whichever step of the frame started it.
class RoutineRunner {
public:
    RoutineHandle Start(Routine routine, std::int64_t frame);
    void Tick(std::int64_t frame, double gameDelta, double realDelta);
    void Stop(RoutineHandle handle);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

private:
    struct Slot {
        std::uint64_t id;
        std::int64_t startFrame;
        Routine routine;
        bool stopped = false;
    };
    void Prune();
    void Run(Slot& slot, bool first, double gameDelta, double realDelta);

    std::vector<std::unique_ptr<Slot>> m_Slots;
    std::uint64_t m_NextId = 1;
    int m_Busy = 0;
};

}  // namespace engine
