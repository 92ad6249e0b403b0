/*
 * Reads recorded analytics back from JSON lines and turns them into counts and readable text.
 * SummariseAnalytics finds the files and feeds them one by one to AddAnalyticsLines, which adds to
 * a single summary; FormatAnalyticsSummary then only reads it. The files must be read from oldest
 * to newest, because the last property values and last events are simply those that arrive last.
 */
#include "services/analytics/analytics_summary.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "services/sdk/desktop_sdks.h"

namespace services {

namespace {

constexpr const char* kFolder = "analytics";

// Strings come out without JSON quotes, anything else as compact JSON.
std::string Text(const engine::Json& value) {
    return value.is_string() ? value.get<std::string>()
                             : value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace

void AddAnalyticsLines(std::istream& in, AnalyticsSummary& summary, std::size_t keepLast) {
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // With exceptions turned off, bad text yields a discarded value, so one damaged line does
        // not end the reading.
        const engine::Json record = engine::Json::parse(line, nullptr, false);
        // Name and kind must both be strings: the reads below, and the formatter's read of the
        // name, rely on it.
        const bool isRecord = !record.is_discarded() && record.is_object() && record.contains("name") &&
                              record["name"].is_string() && record.contains("kind") && record["kind"].is_string();
        if (!isRecord) {
            ++summary.skipped;
            continue;
        }
        ++summary.lines;
        const std::string name = record["name"].get<std::string>();
        const std::string kind = record["kind"].get<std::string>();
        // A record without a session still counts; it just adds no session. The ids stay in the
        // order first seen.
        if (const auto session = record.find("session"); session != record.end() && session->is_string()) {
            const std::string id = session->get<std::string>();
            if (std::find(summary.sessions.begin(), summary.sessions.end(), id) == summary.sessions.end())
                summary.sessions.push_back(id);
        }
        // Properties stay out of the event counts and the last events. One without a value adds to
        // the line count but changes nothing else.
        if (kind == "user_property") {
            const auto params = record.find("params");
            if (params != record.end() && params->is_object() && params->contains("value"))
                summary.userProperties[name] = Text((*params)["value"]);
            continue;
        }
        ++summary.eventCounts[name];
        if (keepLast == 0) continue;
        summary.lastEvents.push_back(record);
        // With keepLast 2, events A, B, C leave B and C. The limit runs across files, since they
        // share the summary.
        if (summary.lastEvents.size() > keepLast) summary.lastEvents.erase(summary.lastEvents.begin());
    }
}

AnalyticsSummary SummariseAnalytics(const std::filesystem::path& dataDir, std::size_t keepLast) {
    const std::filesystem::path file = dataDir / kFolder / kAppEventsFile;
    std::vector<std::filesystem::path> files;
    // Oldest first: NAME.N ... NAME.1, then NAME.
    for (int index = 100; index >= 1; --index) {
        // Each number is looked up on its own, so a gap in the rotation does not hide the older
        // files.
        const std::filesystem::path rotated = file.string() + "." + std::to_string(index);
        if (std::filesystem::exists(rotated)) files.push_back(rotated);
    }
    if (std::filesystem::exists(file)) files.push_back(file);
    if (files.empty()) throw std::runtime_error("no analytics recorded in " + (dataDir / kFolder).string());
    AnalyticsSummary summary;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        // A file that exists but cannot be opened ends the whole summary, so no partial count is
        // returned.
        if (!in) throw std::runtime_error("cannot read " + path.string());
        AddAnalyticsLines(in, summary, keepLast);
    }
    return summary;
}

std::string FormatAnalyticsSummary(const AnalyticsSummary& summary) {
    std::ostringstream out;
    std::size_t events = 0;
    for (const auto& [name, count] : summary.eventCounts) events += count;
    out << events << " events in " << summary.sessions.size() << " session(s)";
    if (summary.skipped > 0) out << ", " << summary.skipped << " damaged line(s) skipped";
    out << "\n\nEvents by count:\n";
    std::vector<std::pair<std::string, std::size_t>> byCount(summary.eventCounts.begin(), summary.eventCounts.end());
    // The map delivers names in sorted order, and the stable sort keeps that order among equal
    // counts.
    std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // The longest name sets the column: if it has 8 characters, a name of 5 gets 8 - 5 + 2 = 5
    // spaces before its count.
    std::size_t width = 0;
    for (const auto& [name, count] : byCount) width = std::max(width, name.size());
    for (const auto& [name, count] : byCount)
        out << "  " << name << std::string(width - name.size() + 2, ' ') << count << '\n';
    if (!summary.userProperties.empty()) {
        out << "\nUser properties:\n";
        for (const auto& [name, value] : summary.userProperties) out << "  " << name << " = " << value << '\n';
    }
    if (!summary.lastEvents.empty()) {
        out << "\nLast " << summary.lastEvents.size() << " events:\n";
        for (const engine::Json& record : summary.lastEvents) {
            out << "  " << record["name"].get<std::string>();
            if (const auto params = record.find("params"); params != record.end() && params->is_object()) {
                for (const auto& [key, value] : params->items()) out << ' ' << key << '=' << Text(value);
            }
            out << '\n';
        }
    }
    return out.str();
}

}  // namespace services
