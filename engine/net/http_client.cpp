/*
 * Runs HTTP requests through one curl multi handle without blocking the caller. The request
 * methods share Start, which prepares an easy handle, files its Transfer under a new id and
 * returns that id. Data moves only while Poll runs: it lets curl work, collects the transfers that
 * ended, has Finish turn each result into a response and then runs the callbacks on the polling
 * thread. A request that could not start is filed as well, so its failure arrives through Poll
 * like any other.
 */
#include "engine/net/http_client.h"

#include <algorithm>
#include <cctype>

#include <curl/curl.h>

#include "engine/core/log.h"

namespace engine {

// Holds what curl points at while a request runs: the header list, the POST body and the Transfer
// itself as callback data. The map owns it through a unique_ptr, so its address stays the same
// when ownership moves.
struct HttpClient::Transfer {
    int id;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string postBody;
    std::size_t maxBody;
    bool tooLarge = false;
    bool failedToStart = false;
    std::string startError;
    HttpResponse response;
    Callback callback;

    ~Transfer() {
        // The handle goes before the header list it refers to. By now it must already be out of
        // the multi handle, which Poll and Cancel see to.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the stored body never exceeds the limit: with a limit of 100
    // and 90 bytes held, a chunk of 20 is refused whole.
    if (t->response.body.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->response.body.append(data, n);
    return n;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

HttpClient::HttpClient() {
    // A static local, so curl's global setup happens once, with the first client, and is undone at
    // program exit.
    static CurlGlobal global;
    m_Multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // The easy handles have to leave the multi handle before it is cleaned up.
    CancelAll();
    curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
}

std::string HttpClient::EncodeForm(const Form& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        // Escaping both parts keeps separators inside them apart from the real ones: a = "x&y" and
        // b = "1" give a=x%26y&b=1.
        char* k = curl_easy_escape(nullptr, key.c_str(), static_cast<int>(key.size()));
        char* v = curl_easy_escape(nullptr, value.c_str(), static_cast<int>(value.size()));
        out += k ? k : "";
        out += '=';
        out += v ? v : "";
        curl_free(k);
        curl_free(v);
    }
    return out;
}

int HttpClient::Get(const std::string& url, Callback callback, const HttpOptions& options) {
    return Start(url, nullptr, std::move(callback), options);
}

int HttpClient::PostForm(const std::string& url, const Form& fields, Callback callback, const HttpOptions& options) {
    const std::string body = EncodeForm(fields);
    return Start(url, &body, std::move(callback), options);
}

int HttpClient::Post(const std::string& url, const std::string& body, Callback callback, const HttpOptions& options) {
    return Start(url, &body, std::move(callback), options);
}

const char* RedirectProtocols(std::string_view url) {
    constexpr std::string_view kHttps = "https://";
    const bool https = url.size() >= kHttps.size() &&
                       std::equal(kHttps.begin(), kHttps.end(), url.begin(),
                                  [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    return https ? "https" : "http,https";
}

int HttpClient::Start(const std::string& url, const std::string* postBody, Callback callback,
                      const HttpOptions& options) {
    auto t = std::make_unique<Transfer>();
    t->id = m_NextId++;
    t->maxBody = options.maxBodyBytes;
    t->callback = std::move(callback);
    t->easy = curl_easy_init();
    // Only records the failure. Calling back from here would reach the caller before it has the
    // id.
    auto fail = [&](const std::string& why) {
        t->failedToStart = true;
        t->startError = why;
    };
    if (!t->easy) {
        fail("cannot start a transfer");
    } else {
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        // Secure by default: verify the peer and its name, no other schemes.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A request that started encrypted never continues in the clear.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(url));
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutSeconds * 1000));
        // Lets curl refuse a response by its announced length; WriteBody counts what actually
        // arrives, for responses that announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        // Poll gets from a finished easy handle back to its Transfer through this pointer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        for (const auto& h : options.headers) t->headers = curl_slist_append(t->headers, h.c_str());
        if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        if (postBody) {
            // curl does not copy POSTFIELDS, so the body must live as long as the transfer. The
            // explicit size lets it contain zero bytes.
            t->postBody = *postBody;
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
        }
        if (curl_multi_add_handle(static_cast<CURLM*>(m_Multi), e) != CURLM_OK) fail("cannot queue the transfer");
    }
    // Read before the move below leaves `t` empty.
    const int id = t->id;
    m_Transfers[id] = std::move(t);
    return id;
}

// The order of the cases matters. A body over the limit reaches curl as a plain write error, so it
// is tested before the general codes, and the HTTP status counts only when the transfer itself
// succeeded. An HTTP error keeps its body for the callback, while an oversized one is cleared.
void HttpClient::Finish(Transfer& t, int code) {
    HttpResponse& r = t.response;
    if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (t.failedToStart) {
        r.error = t.startError;
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "response larger than " + std::to_string(t.maxBody) + " bytes";
        r.body.clear();
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = "timed out";
    } else if (code != CURLE_OK) {
        r.error = curl_easy_strerror(static_cast<CURLcode>(code));
    } else if (r.status < 200 || r.status >= 300) {
        r.error = "HTTP " + std::to_string(r.status);
    }
    r.ok = r.error.empty();
    if (!r.ok) log::Warn("HTTP request {} failed: {}", t.id, r.error);
}

void HttpClient::Poll() {
    auto* multi = static_cast<CURLM*>(m_Multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    std::vector<std::unique_ptr<Transfer>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Copied first, because the message is no longer valid once its handle is removed.
        const int code = msg->data.result;
        curl_multi_remove_handle(multi, msg->easy_handle);
        if (!t) continue;
        auto it = m_Transfers.find(t->id);
        if (it == m_Transfers.end()) continue;
        Finish(*t, code);
        // Moving the Transfer out of the map keeps the response alive for its callback even if
        // that callback changes the map.
        done.push_back(std::move(it->second));
        m_Transfers.erase(it);
    }
    // Requests that failed to start produce no curl message, so they are looked for here. Finish
    // uses their stored error and ignores the code passed.
    for (auto it = m_Transfers.begin(); it != m_Transfers.end();) {
        if (it->second->failedToStart) {
            Finish(*it->second, CURLE_FAILED_INIT);
            done.push_back(std::move(it->second));
            it = m_Transfers.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks last: they may start or cancel other requests.
    for (auto& t : done)
        if (t->callback) t->callback(t->response);
}

void HttpClient::Cancel(int id) {
    // An id that is no longer in the map is ignored, whether finished, cancelled or already
    // collected by the Poll now running callbacks.
    auto it = m_Transfers.find(id);
    if (it == m_Transfers.end()) return;
    // A request that failed to start never joined the multi handle. The others must leave it
    // before erase destroys their easy handle.
    if (it->second->easy && !it->second->failedToStart)
        curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), it->second->easy);
    m_Transfers.erase(it);
}

void HttpClient::CancelAll() {
    while (!m_Transfers.empty()) Cancel(m_Transfers.begin()->first);
}

}  // namespace engine
