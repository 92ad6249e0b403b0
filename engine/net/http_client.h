#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpOptions {
    double timeoutSeconds = 15;        // the whole transfer
    double connectTimeoutSeconds = 5;  // reaching the host
    std::size_t maxBodyBytes = 1 << 20;
    std::vector<std::string> headers;  // "Name: value"
};

// The outcome of a request. ok is the success flag: the transfer worked and
// the server answered 2xx. Otherwise error says why (a transport failure,
// a timeout, a body over the limit, or the HTTP status).
struct HttpResponse {
    bool ok = false;
    long status = 0;  // 0 when no answer arrived
    std::string body;
    std::string error;
};

// The schemes a redirect of a request for url may lead to: an https request
// is never followed to plain http.
const char* RedirectProtocols(std::string_view url);

// HTTP GET and form POST over libcurl's multi interface. Nothing blocks:
// Poll, called once per frame on the main thread, moves the transfers along
// and runs the callbacks of those that finished, so results always arrive
// on the main thread. TLS certificates and host names are verified; only
// http and https are allowed, redirects included, and a request that began
// over https stays on https.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using Form = std::vector<std::pair<std::string, std::string>>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Return a request id (> 0). A request that cannot even start still
    // reports through its callback, on the next Poll.
    int Get(const std::string& url, Callback callback, const HttpOptions& options = {});
    int PostForm(const std::string& url, const Form& fields, Callback callback, const HttpOptions& options = {});
    // A POST of any body (binary too); its Content-Type and other headers
    // come from options.headers.
    int Post(const std::string& url, const std::string& body, Callback callback, const HttpOptions& options = {});

    void Poll();
    // The callback of a cancelled request never runs.
    void Cancel(int id);
    void CancelAll();
    std::size_t Pending() const { return m_Transfers.size(); }

    // application/x-www-form-urlencoded text of the fields.
    static std::string EncodeForm(const Form& fields);

    struct Transfer;

private:
    int Start(const std::string& url, const std::string* postBody, Callback callback, const HttpOptions& options);
    void Finish(Transfer& t, int curlCode);

    void* m_Multi;
    int m_NextId = 1;
    std::map<int, std::unique_ptr<Transfer>> m_Transfers;
};

}  // namespace engine
