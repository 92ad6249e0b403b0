#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace fizzwell::testing {

// An analytics collector on 127.0.0.1 at a port the system picks. It keeps
// every line of every batch it accepts, and answers the statuses queued in
// `answers` first (200 once they are used up).
class LoopbackCollector {
public:
    LoopbackCollector() {
        m_Server.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_Mutex);
            ++requests;
            encodings.push_back(req.get_header_value("Content-Encoding") + "|" + req.get_header_value("Content-Type"));
            int status = 200;
            if (!answers.empty()) {
                status = answers.front();
                answers.pop_front();
            }
            res.status = status;
            if (status != 200) return;
            // The server library has inflated the gzip body already.
            std::istringstream body(req.body);
            std::string line;
            std::size_t count = 0;
            while (std::getline(body, line))
                if (!line.empty()) {
                    lines.push_back(line);
                    ++count;
                }
            batches.push_back(count);
            res.set_content("{\"accepted\":" + std::to_string(count) + "}", "application/json");
        });
        // One request per connection, so stopping never waits on an idle one.
        m_Server.set_keep_alive_max_count(1);
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    }
    ~LoopbackCollector() {
        // A stop before the thread listens would be missed.
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_Server.stop();
        m_Thread.join();
    }
    LoopbackCollector(const LoopbackCollector&) = delete;
    LoopbackCollector& operator=(const LoopbackCollector&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

    // Read under the lock.
    template <class F>
    auto With(F f) {
        std::lock_guard lock(m_Mutex);
        return f(*this);
    }
    void Answer(std::vector<int> statuses) {
        std::lock_guard lock(m_Mutex);
        answers.assign(statuses.begin(), statuses.end());
    }

    std::deque<int> answers;
    std::vector<std::string> lines;
    std::vector<std::size_t> batches;
    std::vector<std::string> encodings;
    int requests = 0;

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    std::mutex m_Mutex;
};

}  // namespace fizzwell::testing
