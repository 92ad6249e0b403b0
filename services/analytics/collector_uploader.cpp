/*
 * Keeps unsent lines both in a queue and in an outbox file, and posts them in batches from the
 * front. Add extends both, Poll decides when Send may run, and OnAnswer either removes the batch
 * or sets the time of the next try. A batch stays queued until its answer, with one request under
 * way at a time. Times are measured on a clock that Poll advances.
 */
#include "services/analytics/collector_uploader.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/util/gzip.h"
#include "engine/util/json.h"

namespace services {

CollectorUploader::CollectorUploader(CollectorSettings settings, std::filesystem::path outboxFile,
                                     engine::HttpClient* http)
    : m_Settings(std::move(settings)), m_Outbox(std::move(outboxFile)), m_Http(http) {
    // Send reads the line at count - 1, so a batch size of zero must not get through.
    m_Settings.batchSize = std::max(1, m_Settings.batchSize);
    Load();
}

CollectorUploader::~CollectorUploader() = default;

void CollectorUploader::Load() {
    std::ifstream in(m_Outbox, std::ios::binary);
    if (!in) return;
    std::string text;
    std::size_t broken = 0;
    while (std::getline(in, text)) {
        // A line cut short by a crash, or any other damage, is left out.
        const engine::Json parsed = engine::Json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            ++broken;
            continue;
        }
        // The extra byte is the newline, so the total matches the file. It is added before the
        // text is moved away.
        m_Bytes += text.size() + 1;
        m_Lines.push_back({m_NextSeq++, std::move(text)});
    }
    if (broken > 0) {
        engine::log::Warn("{}: {} damaged lines left out", m_Outbox.string(), broken);
        // Clears the damaged lines from the file, so the next start does not meet them again.
        RewriteDisk();
    }
    DropOldestPastCap();
}

void CollectorUploader::Add(std::string line) {
    AppendToDisk(line);
    m_Bytes += line.size() + 1;
    m_Lines.push_back({m_NextSeq++, std::move(line)});
    // Counted after the new line went in, so a difference means the cap removed something.
    // Otherwise the append alone keeps the file current.
    const std::size_t before = m_Lines.size();
    DropOldestPastCap();
    if (m_Lines.size() != before) RewriteDisk();
}

void CollectorUploader::DropOldestPastCap() {
    // With a cap of 100 and three lines of 40 bytes, newline included, 120 is too much and the
    // oldest goes, leaving 80. A single line larger than the cap is dropped as well.
    while (m_Bytes > m_Settings.maxOutboxBytes && !m_Lines.empty()) {
        m_Bytes -= m_Lines.front().text.size() + 1;
        m_Lines.pop_front();
        ++m_Dropped;
    }
}

void CollectorUploader::Poll(double realSeconds) {
    // A negative step counts as zero, so the clock cannot run backwards.
    m_Now += std::max(0.0, realSeconds);
    if (!IsEnabled() || m_InFlight || m_Lines.empty() || m_Now < m_RetryAt) return;
    const bool full = m_Lines.size() >= static_cast<std::size_t>(m_Settings.batchSize);
    // Measured from the start of the last send, not from a line's arrival: after a long quiet
    // spell a single new line goes at the next Poll.
    const bool waitedEnough = m_Now - m_LastSend >= m_Settings.flushSeconds;
    // After a failure the back-off alone decides when to try again.
    if (full || waitedEnough || m_Failures > 0) Send();
}

void CollectorUploader::Send() {
    const std::size_t count = std::min(m_Lines.size(), static_cast<std::size_t>(m_Settings.batchSize));
    std::string body;
    for (std::size_t i = 0; i < count; ++i) {
        body += m_Lines[i].text;
        body += '\n';
    }
    // The batch is remembered by number, not by count, as the cap may drop lines meanwhile. If 5
    // to 7 are under way and 5 and 6 are dropped, the answer removes 7 alone; a count of three
    // would also take the unsent 8 and 9.
    const std::uint64_t lastSeq = m_Lines[count - 1].seq;
    engine::HttpOptions options;
    options.timeoutSeconds = m_Settings.timeoutSeconds;
    options.headers = {"Content-Type: application/x-ndjson", "Content-Encoding: gzip"};
    // Set before Post, so an answer arriving within that call would still clear it.
    m_InFlight = true;
    m_LastSend = m_Now;
    m_Http->Post(
        m_Settings.url + "/collect", engine::GzipCompress(body),
        [this, alive = std::weak_ptr<bool>(m_Alive), lastSeq](const engine::HttpResponse& response) {
            // The token expires with the uploader, so a late answer does not reach a destroyed
            // object.
            if (!alive.expired()) OnAnswer(response.status, response.ok, lastSeq, response.error);
        },
        options);
}

void CollectorUploader::OnAnswer(long status, bool ok, std::uint64_t lastSeq, const std::string& error) {
    m_InFlight = false;
    if (ok) {
        // Counted by difference, because lines the cap took during the request are already in the
        // dropped total.
        const std::size_t before = m_Lines.size();
        RemoveThrough(lastSeq);
        m_Sent += before - m_Lines.size();
        m_Failures = 0;
        m_RetryAt = 0;
        return;
    }
    if (status == 400 || status == 413) {
        const std::size_t before = m_Lines.size();
        RemoveThrough(lastSeq);
        m_Dropped += before - m_Lines.size();
        engine::log::Warn("analytics collector refused a batch ({}); it is dropped", status);
        // The retry time needs no reset: this batch could be sent only because that time had
        // passed.
        m_Failures = 0;
        return;
    }
    ++m_Failures;
    // With base 2 and maximum 300, the first failure waits 2 s, the second 4, the eighth 256, and
    // the ninth 300 instead of 512. The limit of 30 keeps the power bounded.
    const double wait = std::min(m_Settings.retryMaxSeconds,
                                 m_Settings.retryBaseSeconds * std::pow(2.0, std::min(m_Failures - 1, 30)));
    m_RetryAt = m_Now + wait;
    engine::log::Info("analytics collector unreachable ({}); next try in {} s", error, wait);
}

void CollectorUploader::RemoveThrough(std::uint64_t lastSeq) {
    const std::size_t before = m_Lines.size();
    // Numbers rise from front to back, so the first one past lastSeq ends the search.
    while (!m_Lines.empty() && m_Lines.front().seq <= lastSeq) {
        m_Bytes -= m_Lines.front().text.size() + 1;
        m_Lines.pop_front();
    }
    if (m_Lines.size() != before) RewriteDisk();
}

void CollectorUploader::AppendToDisk(const std::string& text) {
    std::error_code ec;
    // The error code is not examined; a folder that could not be made shows up as a failed write
    // below.
    if (m_Outbox.has_parent_path()) std::filesystem::create_directories(m_Outbox.parent_path(), ec);
    std::ofstream out(m_Outbox, std::ios::binary | std::ios::app);
    out << text << '\n';
    out.flush();
    if (!out) {
        if (!m_DiskWarned)
            engine::log::Warn("{} cannot be written; unsent analytics wait in memory", m_Outbox.string());
        m_DiskWarned = true;
    }
}

void CollectorUploader::RewriteDisk() {
    // The new content goes to a side file and replaces the outbox by rename, so a failed write
    // leaves the old outbox as it was. The inner block closes the stream before the rename.
    const std::filesystem::path temp = m_Outbox.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const Line& line : m_Lines) out << line.text << '\n';
        out.flush();
        if (!out) {
            if (!m_DiskWarned)
                engine::log::Warn("{} cannot be written; unsent analytics wait in memory", temp.string());
            m_DiskWarned = true;
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, m_Outbox, ec);
}

}  // namespace services
