/*
 * Runs jobs one at a time on a single pthread that the first Start creates and the destructor
 * joins. The handshake is m_HasJob under m_Mutex: Start sets it, the loop clears it once the job
 * has returned, and Start, Join and the destructor wait for it to be false. Both directions share
 * one condition variable, so each wait rechecks its own predicate.
 */
#include "puzzle/solver/worker_thread.h"

#include <system_error>

namespace puzzle::Solve {

WorkerThread::~WorkerThread() {
    if (!m_Created) {
        return;
    }
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return !m_HasJob; });
        m_Quit = true;
    }
    m_Changed.notify_all();
    pthread_join(m_Thread, nullptr);
}

void WorkerThread::Start(std::function<void()> job) {
    Join();
    if (!m_Created) {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        int error = pthread_attr_setstacksize(&attributes, m_StackBytes);
        if (error == 0) {
            error = pthread_create(&m_Thread, &attributes, &WorkerThread::Main, this);
        }
        pthread_attr_destroy(&attributes);
        if (error != 0) {
            throw std::system_error(error, std::generic_category(), "cannot start the solver thread");
        }
        // Set only after pthread_create succeeded: a failed Start leaves nothing to join, and a
        // later one tries again.
        m_Created = true;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Job = std::move(job);
        m_HasJob = true;
    }
    m_Changed.notify_all();
}

void WorkerThread::Join() {
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [this] { return !m_HasJob; });
}

bool WorkerThread::Busy() const {
    std::lock_guard lock(m_Mutex);
    return m_HasJob;
}

void* WorkerThread::Main(void* self) {
    static_cast<WorkerThread*>(self)->Loop();
    return nullptr;
}

void WorkerThread::Loop() {
    std::unique_lock lock(m_Mutex);
    while (true) {
        m_Changed.wait(lock, [this] { return m_HasJob || m_Quit; });
        if (m_HasJob) {
            std::function<void()> job = std::move(m_Job);
            // The job runs unlocked so that Busy can answer meanwhile; m_HasJob stays true until
            // it returns.
            lock.unlock();
            job();
            lock.lock();
            m_HasJob = false;
            m_Changed.notify_all();
        } else {
            return;
        }
    }
}

}  // namespace puzzle::Solve
