#include "puzzle/solver/worker_thread.h"

#include <system_error>

namespace puzzle::Solve {

void WorkerThread::Start(std::function<void()> body, std::size_t stackBytes) {
    Join();
    m_Body = std::move(body);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    int error = pthread_attr_setstacksize(&attributes, stackBytes);
    if (error == 0) {
        error = pthread_create(&m_Thread, &attributes, &WorkerThread::Run, this);
    }
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "cannot start the solver thread");
    }
    m_Started = true;
}

void WorkerThread::Join() {
    if (m_Started) {
        pthread_join(m_Thread, nullptr);
        m_Started = false;
    }
}

void* WorkerThread::Run(void* self) {
    static_cast<WorkerThread*>(self)->m_Body();
    return nullptr;
}

}  // namespace puzzle::Solve
