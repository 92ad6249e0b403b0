#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace server {

// A private redis-server on 127.0.0.1 at a free port, for tests and the
// benchmark: no persistence, its own scratch directory, stopped with the
// object.
class LocalRedis {
public:
    // Nothing when redis-server is not installed; `why` then says so.
    // Throws std::runtime_error when it is installed but will not start.
    static std::optional<LocalRedis> Start(std::string& why);

    LocalRedis(LocalRedis&& other) noexcept;
    LocalRedis& operator=(LocalRedis&&) = delete;
    ~LocalRedis();

    int Port() const { return m_Port; }

private:
    LocalRedis(pid_t pid, int port, std::filesystem::path dir) : m_Pid(pid), m_Port(port), m_Dir(std::move(dir)) {}

    pid_t m_Pid = -1;
    int m_Port = 0;
    std::filesystem::path m_Dir;
};

}  // namespace server
