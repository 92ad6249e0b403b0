#include "engine/core/dispatcher.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

void Dispatcher::Post(Task task) {
    if (!task) return;
    std::lock_guard lock(m_Mutex);
    m_Queue.push_back(std::move(task));
}

std::size_t Dispatcher::Drain() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(m_Mutex);
        batch.swap(m_Queue);
    }
    for (auto& task : batch) {
        // One failing callback must not take the rest of the frame with it.
        try {
            task();
        } catch (const std::exception& e) {
            log::Error("dispatched task failed: {}", e.what());
        }
    }
    return batch.size();
}

std::size_t Dispatcher::Pending() const {
    std::lock_guard lock(m_Mutex);
    return m_Queue.size();
}

}  // namespace engine
