/*
 * Serves the game's HTTP or HTTPS routes from one cpp-httplib server. A request first passes the
 * rate limiter, then its route reads and parses the input, calls the store or the remote
 * configuration file, and writes the answer. Exceptions thrown on the way end in one handler that
 * logs them and answers 503 or 500. The constructor registers the routes, so Bind followed by Run
 * is all a caller needs to serve. Handlers run on several pool threads and share the store, the
 * limiter and the settings.
 */
#include "server/game_server.h"

#include <chrono>
#include <stdexcept>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace server {

namespace {

void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& why) { Answer(res, status, {{"error", why}}); }

// Reads the body through the reader, at most `cap` bytes (after any content
// coding is undone). False when it was larger or the transfer broke off.
bool ReadBody(const httplib::ContentReader& reader, std::size_t cap, std::string& body, bool& tooLarge) {
    // tooLarge lets the caller tell an oversized body (413) from a transfer that broke off (400),
    // since the reader reports false for both.
    tooLarge = false;
    const bool complete = reader([&](const char* data, std::size_t length) {
        // Checked before appending, so the body never grows past the cap. With a cap of 10 and 8
        // bytes held, a chunk of 2 still fits, while a chunk of 3 stops the transfer.
        if (body.size() + length > cap) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    return complete && !tooLarge;
}

// Compares only the beginning of the header, so a value with parameters, such as "; charset=utf-8"
// after the type, matches too. The comparison is case-sensitive, and a missing header reads as
// empty and does not match.
bool HasContentType(const httplib::Request& req, const std::string& type) {
    const std::string value = req.get_header_value("Content-Type");
    return value.compare(0, type.size(), type) == 0;
}

std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::unique_ptr<httplib::Server> MakeHttp(const ServerSettings& s, bool& https) {
    // One file alone already counts as a wish for HTTPS, so half a configuration fails at start
    // instead of quietly serving plain HTTP.
    https = !s.certFile.empty() || !s.keyFile.empty();
    if (!https) return std::make_unique<httplib::Server>();
    if (s.certFile.empty() || s.keyFile.empty())
        throw std::runtime_error("HTTPS needs both a certificate and a key file");
    auto ssl = std::make_unique<httplib::SSLServer>(s.certFile.c_str(), s.keyFile.c_str());
    if (!ssl->is_valid())
        throw std::runtime_error("cannot use the certificate " + s.certFile + " with the key " + s.keyFile);
    return ssl;
}

}  // namespace

// The order of the members in the class matters here. m_Settings comes first because the later
// members are built from it, the parameter having been moved from. m_Https comes before m_Http, so
// its default false is in place before MakeHttp writes the real value through the reference.
GameServer::GameServer(ServerSettings settings, std::unique_ptr<IStore> store)
    : m_Settings(std::move(settings)),
      m_Store(std::move(store)),
      m_Limiter(m_Settings.requestsPerSecond, m_Settings.requestBurst),
      m_RemoteConfig(std::filesystem::path(m_Settings.dataDir) / RemoteConfigFile::FILE_NAME),
      m_Http(MakeHttp(m_Settings, m_Https)) {
    const std::size_t threads = std::max<std::size_t>(1, m_Settings.threads);
    // The server takes ownership of the queue this returns and deletes it when listening ends.
    m_Http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m_Http->set_read_timeout(5);
    m_Http->set_write_timeout(5);
    m_Http->set_keep_alive_timeout(std::max(1, m_Settings.keepAliveSeconds));
    m_Http->set_keep_alive_max_count(1000);
    // Answers go out as headers and body in two writes; without this a
    // kept-alive connection waits out the peer's delayed acknowledgement
    // (about 40 ms) on every request.
    m_Http->set_tcp_nodelay(true);
    // The largest body any route takes, as it arrives on the wire.
    m_Http->set_payload_max_length(std::max(m_Settings.limits.maxBatchWireBytes, m_Settings.limits.maxFormBytes));
    AddRoutes();
}

GameServer::~GameServer() { Stop(); }

std::int64_t GameServer::Now() const { return m_Settings.nowSeconds ? m_Settings.nowSeconds() : SystemSeconds(); }

int GameServer::Bind(const std::string& host, int port) {
    // Both ways of binding come down to one number: the bound port, or -1 on failure. Only port 0
    // lets the system choose.
    const int bound = port == 0 ? m_Http->bind_to_any_port(host) : (m_Http->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    return bound;
}

void GameServer::Run() { m_Http->listen_after_bind(); }

bool GameServer::IsRunning() const { return m_Http && m_Http->is_running(); }

void GameServer::Stop() {
    if (m_Http) m_Http->stop();
}

void GameServer::AddRoutes() {
    httplib::Server& http = *m_Http;
    // The POST handlers capture this reference. It points into m_Settings, not at a local, so it
    // stays valid after AddRoutes returns.
    const InputLimits& limits = m_Settings.limits;

    // Runs before route matching, so a refused request costs no body read and no store access.
    // Unhandled lets the request go on to its route; Handled ends it with the 429.
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (m_Limiter.Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
        res.set_header("Retry-After", "1");
        Refuse(res, 429, "too many requests");
        return httplib::Server::HandlerResponse::Handled;
    });
    // The client gets a fixed text, and the details go to the log only. A StoreError returns early
    // with 503; the other cases fall through to the 500 at the end, which is why StoreError must
    // be caught before std::exception.
    http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, const std::exception_ptr& ep) {
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const StoreError& e) {
            spdlog::error("{} {}: storage: {}", req.method, req.path, e.what());
            Refuse(res, 503, "storage unavailable");
            return;
        } catch (const std::exception& e) {
            spdlog::error("{} {}: {}", req.method, req.path, e.what());
        } catch (...) {
            spdlog::error("{} {}: unknown failure", req.method, req.path);
        }
        Refuse(res, 500, "internal error");
    });

    http.Get("/helper/get_time_utc", [this](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content(std::to_string(Now()), "text/plain");
    });

    http.Get("/getRankTable.php", [this](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content(RankTableBody(m_Store->TopPlayers(m_Settings.tableSize)), "application/json");
    });

    http.Post("/updateInfoMobile.php", [this, &limits](const httplib::Request& req, httplib::Response& res,
                                                       const httplib::ContentReader& reader) {
        if (!HasContentType(req, "application/x-www-form-urlencoded"))
            return Refuse(res, 415, "expected a url-encoded form");
        std::string body;
        bool tooLarge = false;
        if (!ReadBody(reader, limits.maxFormBytes, body, tooLarge))
            return Refuse(res, tooLarge ? 413 : 400, tooLarge ? "form too large" : "incomplete body");
        const Parsed<PlayerRow> row = ParseUploadForm(body, limits);
        if (!row.value) return Refuse(res, row.status, row.error);
        // Reached only with a parsed row. A StoreError thrown here goes to the exception handler,
        // so the ok answer is sent only after the store call has returned.
        m_Store->UpsertPlayer(*row.value, Now());
        Answer(res, 200, {{"ok", true}});
    });

    http.Get("/remote_config.json", [this](const httplib::Request&, httplib::Response& res) {
        const std::optional<std::string> document = m_RemoteConfig.Document();
        if (!document) return Refuse(res, 503, "remote configuration unreadable");
        // Unlike no-store on the other answers, no-cache lets a client keep a copy as long as it
        // revalidates before using it.
        res.set_header("Cache-Control", "no-cache");
        res.set_content(*document, "application/json");
    });

    http.Post("/collect",
              [this, &limits](const httplib::Request&, httplib::Response& res, const httplib::ContentReader& reader) {
                  std::string body;
                  bool tooLarge = false;
                  // This cap applies to the unpacked bytes, while the payload limit set in the
                  // constructor applies to the bytes on the wire. A small gzip body that unpacks
                  // to more than maxBatchBytes is therefore still refused with 413.
                  if (!ReadBody(reader, limits.maxBatchBytes, body, tooLarge))
                      return Refuse(res, tooLarge ? 413 : 400, tooLarge ? "batch too large" : "unreadable body");
                  const Parsed<std::vector<CollectedEvent>> batch = ParseEventBatch(body, limits);
                  if (!batch.value) return Refuse(res, batch.status, batch.error);
                  // Milliseconds by unit only: Now counts whole seconds, so the value is a
                  // multiple of 1000, and all events of a batch share it.
                  const auto receivedMs = Now() * 1000;
                  m_Store->AppendEvents(*batch.value, receivedMs);
                  Answer(res, 200, {{"accepted", batch.value->size()}});
              });
}

}  // namespace server
