// libFuzzer target for what `fizzwell-cli analytics` reads (the analytics
// JSON lines of a data directory) and for gzip bodies. Any text is summed
// up or skipped line by line; nothing crashes or throws. A body that
// inflates must be a real gzip stream: compressing the result again and
// inflating gives the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/util/gzip.h"
#include "services/analytics/analytics_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::SetMinSeverity(engine::Severity::Off);
    const std::string text(reinterpret_cast<const char*>(data), size);
    services::AnalyticsSummary summary;
    std::istringstream in(text);
    services::AddAnalyticsLines(in, summary, 5);
    if (summary.lastEvents.size() > 5) std::abort();
    (void)services::FormatAnalyticsSummary(summary);

    if (const auto inflated = engine::GzipDecompress(text, 1u << 20)) {
        const auto again = engine::GzipDecompress(engine::GzipCompress(*inflated), 1u << 20);
        if (!again || *again != *inflated) std::abort();
    }
    return 0;
}
