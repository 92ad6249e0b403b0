#include "engine/prefs/file_lock.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

std::optional<long> ReadPid(int fd) {
    char buffer[32] = {};
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return std::nullopt;
    long pid = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + n, pid);
    if (ec != std::errc() || pid <= 0) return std::nullopt;
    return pid;
}

}  // namespace

FileLock::AcquireResult FileLock::Acquire(const std::filesystem::path& path) {
    AcquireResult result;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = "cannot create " + path.string() + ": " + std::strerror(errno);
        return result;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            // Another process has it; it wrote its id just after taking it
            // (0 when it has not yet).
            result.holder = ReadPid(fd).value_or(0);
            result.error = "held by another process";
        } else {
            result.error = "cannot lock " + path.string() + ": " + std::strerror(error);
        }
        close(fd);
        return result;
    }
    const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
    // A failed write loses only the holder's id in messages, not the lock.
    if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
    result.lock.reset(new FileLock(fd));
    return result;
}

std::optional<long> FileLock::Holder(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<long> holder;
    if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
        holder = ReadPid(fd).value_or(0);
    } else {
        flock(fd, LOCK_UN);
    }
    close(fd);
    return holder;
}

FileLock::~FileLock() {
    // Closing releases the lock; the file stays so no racing process ever
    // locks a file that is then removed under it.
    close(m_Fd);
}

}  // namespace engine
