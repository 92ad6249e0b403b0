#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// A queue that any thread may post work to; the frame loop drains it on the
// main thread once per frame. Work posted while draining runs next frame, so
// a task that re-posts itself cannot stall the frame.
class Dispatcher {
public:
    using Task = std::function<void()>;

    void Post(Task task);
    // Runs every task queued before the call; returns how many ran.
    std::size_t Drain();
    std::size_t Pending() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<Task> m_Queue;
};

}  // namespace engine
