#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <pthread.h>

namespace puzzle::Solve {

// One long-lived thread with a large stack that runs jobs one at a time.
// The search recurses once per move on its current path, far deeper than a
// default 8 MiB stack allows; the stack is reserved address space and only
// the pages touched cost memory. Keeping the thread between jobs spares
// every solve the thread start and the stack mapping.
class WorkerThread {
public:
    static constexpr std::size_t kDefaultStackBytes = std::size_t{2} << 30;  // 2 GiB

    explicit WorkerThread(std::size_t stackBytes = kDefaultStackBytes) : m_StackBytes(stackBytes) {}
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `job` on the worker once the previous job has ended. Throws
    // std::system_error when the thread cannot be created.
    void Start(std::function<void()> job);
    // Waits until the current job, if any, has ended.
    void Join();
    bool Busy() const;

private:
    static void* Main(void* self);
    void Loop();

    std::size_t m_StackBytes;
    pthread_t m_Thread{};
    bool m_Created = false;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::function<void()> m_Job;
    bool m_HasJob = false;
    bool m_Quit = false;
};

}  // namespace puzzle::Solve
