#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class HttpClient;
}

namespace services {

// How analytics reach the collector.
struct CollectorSettings {
    // POST {url}/collect; empty: nothing is sent.
    std::string url;
    int batchSize = 50;
    // A part-filled batch goes after this long.
    double flushSeconds = 10;
    // Back-off after a failed send: base, doubling, up to the maximum.
    double retryBaseSeconds = 2;
    double retryMaxSeconds = 300;
    // The outbox on disk keeps at most this much; the oldest lines go first.
    std::size_t maxOutboxBytes = 1u << 20;
    double timeoutSeconds = 15;
};

// Sends analytics lines to the collector in gzip batches through the
// engine's HTTP client, which never blocks a frame. Lines wait in an outbox
// file until the collector has taken them, so a period offline, or a run
// that ends first, loses nothing; past the outbox's size cap the oldest are
// dropped. A 400 or 413 answer drops that batch (it would never be taken);
// 429, 5xx and transport failures are retried with back-off.
class CollectorUploader {
public:
    CollectorUploader(CollectorSettings settings, std::filesystem::path outboxFile, engine::HttpClient* http);
    ~CollectorUploader();
    CollectorUploader(const CollectorUploader&) = delete;
    CollectorUploader& operator=(const CollectorUploader&) = delete;

    // One JSON line (without its newline).
    void Add(std::string line);
    // Sends a batch when one is due and none is under way.
    void Poll(double realSeconds);

    std::size_t Pending() const { return m_Lines.size(); }
    std::size_t Sent() const { return m_Sent; }
    std::size_t Dropped() const { return m_Dropped; }
    int Failures() const { return m_Failures; }
    bool IsSending() const { return m_InFlight; }
    bool IsEnabled() const { return !m_Settings.url.empty() && m_Http; }

private:
    struct Line {
        std::uint64_t seq;
        std::string text;
    };

    void Load();
    void Send();
    void OnAnswer(long status, bool ok, std::uint64_t lastSeq, const std::string& error);
    void RemoveThrough(std::uint64_t lastSeq);
    void DropOldestPastCap();
    void AppendToDisk(const std::string& text);
    void RewriteDisk();

    CollectorSettings m_Settings;
    std::filesystem::path m_Outbox;
    engine::HttpClient* m_Http;
    std::deque<Line> m_Lines;
    std::size_t m_Bytes = 0;
    std::uint64_t m_NextSeq = 1;
    double m_Now = 0;
    double m_LastSend = 0;
    double m_RetryAt = 0;
    int m_Failures = 0;
    bool m_InFlight = false;
    std::size_t m_Sent = 0;
    std::size_t m_Dropped = 0;
    bool m_DiskWarned = false;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace services
