// The analytics uploader against a collector on loopback, started here.
#include "services/analytics/collector_uploader.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "services/analytics/json_lines_file.h"
#include "tests/engine/temp_dir.h"
#include "tests/services/support/loopback_collector.h"

namespace {

using fizzwell::testing::LoopbackCollector;
using services::CollectorSettings;
using services::CollectorUploader;

// The number makes each line recognisable, so order, loss and duplicates can be checked. Lines for
// 10 to 99 all have the same length, which the outbox cap test relies on.
std::string EventLine(int i) { return "{\"name\":\"e" + std::to_string(i) + "\",\"params\":{},\"kind\":\"event\"}"; }

// Small figures keep the tests short and easy to reckon: a full batch is 10 lines, a partial one
// waits about a second, and the waits after failures start at 1 s and stop growing at 8 s.
CollectorSettings Settings(const std::string& url) {
    CollectorSettings settings;
    settings.url = url;
    settings.batchSize = 10;
    settings.flushSeconds = 1;
    settings.retryBaseSeconds = 1;
    settings.retryMaxSeconds = 8;
    settings.timeoutSeconds = 5;
    return settings;
}

// Frames of a tenth of a second on the uploader's clock; the HTTP client
// works in real time, so each frame also gives it a moment.
bool Pump(CollectorUploader& uploader, engine::HttpClient& http, const std::function<bool()>& done, double seconds = 20,
          double step = 0.1) {
    // Rounded, not cut: 0.3 / 0.1 comes out just below 3 in floating point, and a cast would lose
    // a frame.
    const long steps = std::lround(seconds / step);
    for (long n = 0; n < steps; ++n) {
        uploader.Poll(step);
        // Gives the real network at most 20 rounds of 2 ms for each frame and stops as soon as the
        // uploader is no longer sending. A slow answer simply carries over into the next frame.
        for (int i = 0; i < 20 && (uploader.IsSending() || http.Pending() > 0); ++i) {
            http.Poll();
            if (!uploader.IsSending()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (done()) return true;
    }
    // Also covers a span that rounds to no frames at all.
    return done();
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
    // A missing file yields no lines rather than an error, since the first getline already fails.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A port where nothing listens: a collector that has gone away.
std::string DeadUrl() {
    int port = 0;
    {
        // Started only to get a port that was free a moment ago; the end of the block stops the
        // collector, so connections to that port are then refused.
        LoopbackCollector gone;
        port = std::stoi(gone.Url().substr(gone.Url().rfind(':') + 1));
    }
    return "http://127.0.0.1:" + std::to_string(port);
}

// The HTTP client belongs to the fixture and so outlives the uploaders, which are locals of the
// tests and hold a pointer to it. The outbox path is built from dir, which must therefore be
// declared first.
class CollectorUploaderTest : public ::testing::Test {
protected:
    engine::testing::TempDir dir;
    engine::HttpClient http;
    std::filesystem::path outbox = dir / "outbox.jsonl";
};

TEST_F(CollectorUploaderTest, BatchesArriveGzippedInOrderAndLeaveTheOutbox) {
    LoopbackCollector collector;
    CollectorUploader uploader(Settings(collector.Url()), outbox, &http);
    for (int i = 0; i < 25; ++i) uploader.Add(EventLine(i));
    EXPECT_EQ(Lines(outbox).size(), 25u) << "on disk until the collector has them";
    // Waits for both conditions, so that the checks below do not run while a request is still
    // under way.
    ASSERT_TRUE(Pump(uploader, http, [&] { return uploader.Pending() == 0 && !uploader.IsSending(); }));
    collector.With([](LoopbackCollector& c) {
        EXPECT_EQ(c.batches, (std::vector<std::size_t>{10, 10, 5})) << "full batches at once, the rest after a while";
        for (int i = 0; i < 25; ++i) EXPECT_EQ(c.lines[static_cast<std::size_t>(i)], EventLine(i));
        for (const std::string& encoding : c.encodings) EXPECT_EQ(encoding, "gzip|application/x-ndjson");
        return 0;
    });
    EXPECT_EQ(uploader.Pending(), 0u);
    EXPECT_EQ(uploader.Sent(), 25u);
    EXPECT_TRUE(Lines(outbox).empty());
}

TEST_F(CollectorUploaderTest, AnOfflinePeriodAndTheEndOfTheRunLoseNothing) {
    {
        CollectorUploader offline(Settings(DeadUrl()), outbox, &http);
        for (int i = 0; i < 30; ++i) offline.Add(EventLine(i));
        // Two failures show that the uploader tried again after the first one, still without
        // giving up any line.
        Pump(offline, http, [&] { return offline.Failures() >= 2; });
        EXPECT_GE(offline.Failures(), 2);
        EXPECT_EQ(offline.Pending(), 30u);
    }
    // The next run finds the outbox and sends it once the collector answers.
    LoopbackCollector collector;
    // The block above has ended the first uploader, so two of them do not work on one file at the
    // same time.
    CollectorUploader online(Settings(collector.Url()), outbox, &http);
    EXPECT_EQ(online.Pending(), 30u);
    // Added after the 30 lines found on disk, it must also arrive after them; the loop below
    // checks 0 to 30 in order.
    online.Add(EventLine(30));
    ASSERT_TRUE(Pump(online, http, [&] { return collector.With([](auto& c) { return c.lines.size(); }) == 31; }));
    collector.With([](LoopbackCollector& c) {
        for (int i = 0; i <= 30; ++i) EXPECT_EQ(c.lines[static_cast<std::size_t>(i)], EventLine(i));
        return 0;
    });
}

TEST_F(CollectorUploaderTest, ServerErrorsAreRetriedWithBackOffAndNothingIsSentTwice) {
    LoopbackCollector collector;
    // Answers the first three requests with these codes; the fourth is accepted.
    collector.Answer({500, 503, 429});
    CollectorUploader uploader(Settings(collector.Url()), outbox, &http);
    for (int i = 0; i < 10; ++i) uploader.Add(EventLine(i));
    const auto requests = [&] { return collector.With([](auto& c) { return c.requests; }); };
    // Steps of a hundredth of a second let very little of the uploader's time pass around the
    // failure, so the spans measured next start close to it.
    ASSERT_TRUE(Pump(
        uploader, http, [&] { return uploader.Failures() == 1; }, 5, 0.01));
    // Waits its back-off (1 s, then 2 s, then 4 s) before trying again.
    Pump(
        uploader, http, [] { return false; }, 0.9);
    EXPECT_EQ(requests(), 1);
    // Together with the 0.9 s before, this makes up to 1.2 s, past the first wait: the second
    // request must come now.
    ASSERT_TRUE(Pump(
        uploader, http, [&] { return requests() == 2; }, 0.3));
    ASSERT_TRUE(Pump(
        uploader, http, [&] { return uploader.Failures() == 2; }, 1));
    // The second wait is 2 s, so after 1.8 s no third request may have been made.
    Pump(
        uploader, http, [] { return false; }, 1.8);
    EXPECT_EQ(requests(), 2);
    ASSERT_TRUE(Pump(uploader, http, [&] { return collector.With([](auto& c) { return c.lines.size(); }) == 10; }));
    // Three failed requests and one that succeeded; the ten lines arrived once.
    EXPECT_EQ(requests(), 4);
    // A success sets the count back to 0, so an earlier outage does not lengthen the next wait.
    EXPECT_EQ(uploader.Failures(), 0);
    EXPECT_EQ(uploader.Pending(), 0u);
}

TEST_F(CollectorUploaderTest, ARefusedBatchIsDroppedAndTheNextOnesStillGo) {
    for (const int refusal : {400, 413}) {
        SCOPED_TRACE(refusal);
        LoopbackCollector collector;
        collector.Answer({refusal});
        // Each refusal gets an outbox of its own, so the second round cannot pick up lines from
        // the first.
        CollectorUploader uploader(Settings(collector.Url()), dir / ("refused" + std::to_string(refusal)), &http);
        for (int i = 0; i < 15; ++i) uploader.Add(EventLine(i));
        ASSERT_TRUE(Pump(uploader, http, [&] { return collector.With([](auto& c) { return c.lines.size(); }) == 5; }));
        EXPECT_EQ(uploader.Dropped(), 10u);
        EXPECT_EQ(collector.With([](auto& c) { return c.requests; }), 2) << "never retried";
        EXPECT_EQ(collector.With([](auto& c) { return c.lines.front(); }), EventLine(10));
    }
}

TEST_F(CollectorUploaderTest, PastItsCapTheOutboxDropsTheOldestLines) {
    CollectorSettings settings = Settings(DeadUrl());
    // Room for exactly 20 lines, the extra byte being each line's newline. Of the 50 lines added,
    // 30 have to go and 40 to 59 stay.
    settings.maxOutboxBytes = 20 * (EventLine(10).size() + 1);
    CollectorUploader uploader(settings, outbox, &http);
    for (int i = 10; i < 60; ++i) uploader.Add(EventLine(i));
    // Poll is not called in this test, so lines can leave the outbox only through the cap.
    EXPECT_EQ(uploader.Pending(), 20u);
    EXPECT_EQ(uploader.Dropped(), 30u);
    const std::vector<std::string> kept = Lines(outbox);
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.front(), EventLine(40));
    EXPECT_EQ(kept.back(), EventLine(59));
}

TEST_F(CollectorUploaderTest, ADamagedOutboxKeepsItsWholeLines) {
    {
        // The block closes the file, so that everything is on disk before the uploader reads it.
        std::ofstream out(outbox);
        // Two whole lines with a line of junk between them, and a last line broken off without its
        // newline, as when a run ends in the middle of a write.
        out << EventLine(1) << "\n"
            << "\x01\x02 not json\n"
            << EventLine(2) << "\n"
            << "{\"name\":\"cut";
    }
    LoopbackCollector collector;
    CollectorUploader uploader(Settings(collector.Url()), outbox, &http);
    EXPECT_EQ(uploader.Pending(), 2u);
    ASSERT_TRUE(Pump(uploader, http, [&] { return collector.With([](auto& c) { return c.lines.size(); }) == 2; }));
}

TEST_F(CollectorUploaderTest, AnOutboxThatCannotBeWrittenStillSendsFromMemory) {
    // A path under a plain file: no folder can be made there.
    { std::ofstream(dir / "file") << "x"; }
    LoopbackCollector collector;
    CollectorUploader uploader(Settings(collector.Url()), dir / "file" / "outbox.jsonl", &http);
    // Ten lines make a full batch, so sending does not have to wait for flushSeconds.
    for (int i = 0; i < 10; ++i) uploader.Add(EventLine(i));
    ASSERT_TRUE(Pump(uploader, http, [&] { return collector.With([](auto& c) { return c.lines.size(); }) == 10; }));
}

TEST(JsonLinesFile, RotatesBySizeKeepingItsOldFiles) {
    engine::testing::TempDir dir;
    const std::string line(90, 'x');
    // A line takes 91 bytes with its newline: two make 182, a third would pass 200 and starts a
    // new file.
    services::JsonLinesFile file(dir / "events.jsonl", 200, 2);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(file.Append(line));
    // Index 0 is the file being written and 1 and 2 are the old ones. The 12 lines fill six files,
    // of which the three newest remain.
    for (int index = 0; index <= 2; ++index) {
        ASSERT_TRUE(std::filesystem::exists(file.Rotated(index))) << index;
        EXPECT_LE(std::filesystem::file_size(file.Rotated(index)), 200u);
        EXPECT_EQ(Lines(file.Rotated(index)).size(), 2u);
    }
    EXPECT_FALSE(std::filesystem::exists(file.Rotated(3)));
}

TEST(JsonLinesFile, AFullDiskOrABrokenPathLosesLinesAndNothingElse) {
    engine::testing::TempDir dir;
    { std::ofstream(dir / "file") << "x"; }
    // /dev/full fails every write as a full disk does.
    for (const std::filesystem::path& path : {std::filesystem::path("/dev/full"), dir / "file" / "events.jsonl"}) {
        SCOPED_TRACE(path.string());
        services::JsonLinesFile file(path, 1u << 20, 2);
        EXPECT_FALSE(file.Append("{}"));
        // The second try shows that a failure neither throws nor ends the use of the object; each
        // lost line is counted.
        EXPECT_FALSE(file.Append("{}"));
        EXPECT_EQ(file.LinesLost(), 2u);
    }
}

}  // namespace
