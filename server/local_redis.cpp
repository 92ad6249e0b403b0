/*
 * Starts a private redis-server on loopback for as long as a LocalRedis object lives. Start finds
 * the program, picks a free port, forks the server and polls it with PING until it answers; the
 * destructor stops the process and deletes its temporary directory. Persistence is switched off on
 * the command line, so the data lasts no longer than the process.
 */
#include "server/local_redis.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/prctl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server {

namespace {

std::optional<std::filesystem::path> FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // For "/usr/bin:/bin" (13 characters) the entries are cut at 0 to 8 and 9 to 13, then start
    // becomes 14 and the loop ends. An empty entry gives a candidate without a parent path and is
    // skipped, so the current directory is not searched.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (!candidate.parent_path().empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// A port that was free a moment ago (the system picks it for a socket bound
// to port 0, which is then closed).
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

// Ready means a status reply to PING; a refused connection, a timeout or an error reply counts as
// not yet. The 200 ms limit keeps one probe from using up the caller's deadline.
bool Answers(int port) {
    const timeval timeout{0, 200'000};
    redisContext* c = redisConnectWithTimeout("127.0.0.1", port, timeout);
    bool ok = false;
    if (c && !c->err) {
        auto* reply = static_cast<redisReply*>(redisCommand(c, "PING"));
        ok = reply && reply->type == REDIS_REPLY_STATUS;
        if (reply) freeReplyObject(reply);
    }
    if (c) redisFree(c);
    return ok;
}

void StopProcess(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    // Waits for the exit, so no zombie remains and the directory can be removed afterwards.
    waitpid(pid, &status, 0);
}

}  // namespace

// A missing program is an expected case and gives nullopt with the reason in `why`; a server that
// is installed but does not come up throws.
std::optional<LocalRedis> LocalRedis::Start(std::string& why) {
    const auto program = FindOnPath("redis-server");
    if (!program) {
        why = "redis-server is not installed (scripts/install-deps.sh installs it)";
        return std::nullopt;
    }
    std::random_device rd;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("fizzwell-redis-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    // The port may be taken between choosing and binding it: try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int port = FreePort();
        if (port == 0) continue;
        std::vector<std::string> args = {program->string(),
                                         "--port",
                                         std::to_string(port),
                                         "--bind",
                                         "127.0.0.1",
                                         "--save",
                                         "",
                                         "--appendonly",
                                         "no",
                                         "--dir",
                                         dir.string(),
                                         "--daemonize",
                                         "no",
                                         "--loglevel",
                                         "warning",
                                         "--logfile",
                                         (dir / "redis.log").string()};
        // The pointers lead into the strings of args, which must stay unchanged until execv.
        // Building the array before fork leaves the child with nothing to allocate.
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = fork();
        if (pid < 0) break;
        if (pid == 0) {
            // Dies with the process that started it, even if that one crashes.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            execv(argv[0], argv.data());
            // Reached only when execv failed. _exit skips the exit handlers and stdio buffers
            // copied from the parent, which must not run or be flushed twice.
            _exit(127);
        }
        // Each attempt has its own ten seconds, on a clock that changes of the system time do not
        // move.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Answers(port)) return LocalRedis(pid, port, dir);
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                // The child is already reaped here, so its pid must not be signalled or waited for
                // again; -1 makes the check after the loop skip it.
                pid = -1;  // exited: most likely the port was taken
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (pid > 0) StopProcess(pid);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    throw std::runtime_error("redis-server would not start on loopback");
}

// Leaves -1 behind, so the moved-from object's destructor neither stops the server nor deletes the
// directory.
LocalRedis::LocalRedis(LocalRedis&& other) noexcept
    : m_Pid(std::exchange(other.m_Pid, -1)), m_Port(other.m_Port), m_Dir(std::move(other.m_Dir)) {}

LocalRedis::~LocalRedis() {
    if (m_Pid <= 0) return;
    StopProcess(m_Pid);
    // The error_code overload reports failure without throwing, so a leftover file cannot throw
    // out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_Dir, ec);
}

}  // namespace server
