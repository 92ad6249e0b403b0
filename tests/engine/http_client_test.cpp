/*
 * Drives HttpClient against a real HTTP server running on a thread of the test process. Requests
 * are started with Get or PostForm, and their callbacks run inside Poll on the polling thread. The
 * fixture gathers the answers in a vector that needs no lock for that reason. PollUntilDone stands
 * in for the frame loop, and the tests look at the answers only after it returns. The last two
 * tests check pure functions and need no server.
 */
#include "engine/net/http_client.h"

#include <chrono>
#include <condition_variable>
#include <thread>

#include <httplib.h>
#include <gtest/gtest.h>

namespace {

using engine::HttpClient;
using engine::HttpResponse;

// A server on 127.0.0.1 at a port the system picks.
class LoopbackServer {
public:
    // All routes are set before the thread starts, so no request can meet a half-configured
    // server.
    LoopbackServer() {
        m_Server.Get("/helper/get_time_utc", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("1767225600", "text/plain");
        });
        // Sends back the content type and the decoded fields. httplib keeps parameters sorted by
        // name, so the output does not follow the order of sending.
        m_Server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string out = req.get_header_value("Content-Type") + "|";
            for (const auto& [k, v] : req.params) out += k + "=" + v + ";";
            res.set_content(out, "text/plain");
        });
        m_Server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        m_Server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(300000, 'x'), "text/plain");
        });
        m_Server.Get("/redirect-file",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        m_Server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_Mutex);
            // Holds the answer back for up to 5 s or until the destructor sets m_Stopping.
            // Checking the flag in the wait also covers a notification sent before the wait began.
            m_Release.wait_for(lock, std::chrono::seconds(5), [this] { return m_Stopping; });
            res.set_content("late", "text/plain");
        });
        // Binding here and not on the thread means the port is known as soon as the constructor
        // returns, so Url can be used at once.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        // Bound already: connections made before the thread listens wait in
        // the socket's backlog.
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    }
    // The order matters: first release a handler waiting in /slow, then stop the server, then
    // join. Without the release, the shutdown could take as long as that handler's 5 s. The
    // members it uses are destroyed only after the join.
    ~LoopbackServer() {
        {
            // Setting the flag under the lock keeps it from changing between the handler's check
            // and its sleep, when the notification would be lost.
            std::lock_guard lock(m_Mutex);
            m_Stopping = true;
        }
        m_Release.notify_all();
        m_Server.stop();
        m_Thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Release;
    bool m_Stopping = false;
};

// Polls like the frame loop until every request has answered.
void PollUntilDone(HttpClient& client) {
    // Keeps a request that never answers from hanging the test run. The loop then just ends, and
    // the caller's check on the number of answers fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (client.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

struct HttpFixture : ::testing::Test {
    // Declared before the client, so it is destroyed after it and is still there while the client
    // shuts down.
    LoopbackServer server;
    HttpClient client;
    std::vector<HttpResponse> answers;
    // The callback stores a copy of the response in this fixture, so it must not run after the
    // fixture is gone.
    HttpClient::Callback Keep() {
        return [this](const HttpResponse& r) { answers.push_back(r); };
    }
};

TEST_F(HttpFixture, GetAndFormPostAnswerOnThePollingThread) {
    const auto main = std::this_thread::get_id();
    bool onMain = false;
    client.Get(server.Url("/helper/get_time_utc"), [&](const HttpResponse& r) {
        onMain = std::this_thread::get_id() == main;
        answers.push_back(r);
    });
    // The first request is finished before the second starts, which is what fixes their places in
    // answers.
    PollUntilDone(client);
    client.PostForm(server.Url("/echo"), {{"data[name]", "Ada & Bob"}, {"data[level]", "42"}}, Keep());
    PollUntilDone(client);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].status, 200);
    EXPECT_EQ(answers[0].body, "1767225600");
    EXPECT_TRUE(answers[1].ok) << answers[1].error;
    // The ampersand and the brackets arrive intact, so they were escaped on the way. The level
    // comes before the name because of the sorting on the server.
    EXPECT_EQ(answers[1].body, "application/x-www-form-urlencoded|data[level]=42;data[name]=Ada & Bob;");
}

TEST_F(HttpFixture, FailuresComeBackWithAReasonAndNoSuccess) {
    engine::HttpOptions quick;
    // Well under the 5 s that /slow waits. The size limit below is a third of the 300000 bytes
    // that /big sends.
    quick.timeoutSeconds = 0.3;
    engine::HttpOptions small;
    small.maxBodyBytes = 100000;
    client.Get(server.Url("/missing"), Keep());
    client.Get(server.Url("/slow"), Keep(), quick);
    client.Get(server.Url("/big"), Keep(), small);
    // Nothing is expected to listen on port 1, so the connection is refused at once.
    client.Get("http://127.0.0.1:1/refused", Keep());
    client.Get("file:///etc/passwd", Keep());
    client.Get(server.Url("/redirect-file"), Keep());
    PollUntilDone(client);
    ASSERT_EQ(answers.size(), 6u);
    for (const auto& a : answers) {
        EXPECT_FALSE(a.ok);
        EXPECT_NE(a.error, "");
    }
    // Answers arrive in the order they finish; find each by its symptom.
    auto has = [&](auto pred) { return std::any_of(answers.begin(), answers.end(), pred); };
    // The server did answer, so its status is kept even though ok is false.
    EXPECT_TRUE(has([](const HttpResponse& r) { return r.status == 404 && r.error == "HTTP 404"; }));
    EXPECT_TRUE(has([](const HttpResponse& r) { return r.error == "timed out"; }));
    EXPECT_TRUE(
        has([](const HttpResponse& r) { return r.error == "response larger than 100000 bytes" && r.body.empty(); }));
    // A redirect to another scheme is refused, not followed.
    EXPECT_TRUE(
        has([](const HttpResponse& r) { return r.status == 302 && r.body.find("root:") == std::string::npos; }));
    // Timeout, refused connection and a file URL: no answer at all.
    EXPECT_EQ(std::count_if(answers.begin(), answers.end(), [](const HttpResponse& r) { return r.status == 0; }), 3);
}

TEST_F(HttpFixture, ACancelledRequestNeverCallsBack) {
    const int id = client.Get(server.Url("/helper/get_time_utc"), Keep());
    client.Get(server.Url("/helper/get_time_utc"), Keep());
    client.Cancel(id);
    PollUntilDone(client);
    // The two requests are identical. One answer means that the cancelled one stayed silent and
    // the other was not affected; PollUntilDone gives both time to finish.
    EXPECT_EQ(answers.size(), 1u);
}

TEST(HttpClient, AnHttpsRequestIsNeverRedirectedToPlainHttp) {
    EXPECT_STREQ(engine::RedirectProtocols("https://api.example/x"), "https");
    // Schemes ignore case, so a capitalised address must get the same strict answer.
    EXPECT_STREQ(engine::RedirectProtocols("HTTPS://api.example/x"), "https");
    EXPECT_STREQ(engine::RedirectProtocols("http://127.0.0.1:8080/x"), "http,https");
    EXPECT_STREQ(engine::RedirectProtocols("https:"), "http,https") << "not a full https address";
}

TEST(HttpClient, EncodesFormFields) {
    // A space becomes %20 and not a plus sign. Escaping & and = keeps a value from being read as
    // further fields, and an empty value keeps its equals sign.
    EXPECT_EQ(HttpClient::EncodeForm({{"a b", "c&d=e"}, {"k", ""}}), "a%20b=c%26d%3De&k=");
}

}  // namespace
