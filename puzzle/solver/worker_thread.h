#pragma once

#include <cstddef>
#include <functional>
#include <pthread.h>

namespace puzzle::Solve {

// A joinable thread with a stack of a chosen size. The search recurses once
// per move on its current path, far deeper than a default 8 MiB stack
// allows; the stack is reserved address space and only touched pages cost
// memory.
class WorkerThread {
public:
    static constexpr std::size_t kDefaultStackBytes = std::size_t{2} << 30;  // 2 GiB

    WorkerThread() = default;
    ~WorkerThread() { Join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts `body` on a new thread; a running thread is joined first.
    // Throws std::system_error when the thread cannot be created.
    void Start(std::function<void()> body, std::size_t stackBytes = kDefaultStackBytes);
    void Join();
    bool Joinable() const { return m_Started; }

private:
    static void* Run(void* self);

    pthread_t m_Thread{};
    bool m_Started = false;
    std::function<void()> m_Body;
};

}  // namespace puzzle::Solve
