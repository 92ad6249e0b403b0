#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// An exclusive advisory lock on a small file, held until the object dies or
// the process ends (a killed process releases it too). The holder's process
// id is written into the file so that others can say who holds it.
class FileLock {
public:
    struct AcquireResult {
        std::unique_ptr<FileLock> lock;
        // Set when the lock could not be taken.
        std::string error;
        // The process that holds it, when another one does.
        std::optional<long> holder;
    };

    static AcquireResult Acquire(const std::filesystem::path& path);
    // The process holding the lock at path, if any; does not take it.
    static std::optional<long> Holder(const std::filesystem::path& path);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int fd) : m_Fd(fd) {}
    int m_Fd;
};

}  // namespace engine
