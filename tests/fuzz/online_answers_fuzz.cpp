// libFuzzer target for the decoders of the online helpers' answers: the
// server clock's body, the country lookup's JSON and the rank table. The
// bytes go to each; none may crash, and a decoded answer must hold what
// the decoder promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/online/leaderboard_table.h"
#include "services/online/online_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string error;

    if (const auto seconds = services::ParseServerTime(body, error))
        if (*seconds < 0) std::abort();

    if (const auto info = services::ParseCountryInfo(body, error))
        if (info->countryCode.size() != 0 && info->countryCode.size() != 2) std::abort();

    if (const auto rows = services::ParseRankTable(body, error)) {
        for (const auto& row : *rows)
            if (row.level < 0) std::abort();
        // The screen's arrangement of whatever came, with a player at its end.
        const auto layout = services::ArrangeLeaderboard(*rows, {"me", "Me", "", "US", 1001});
        if (layout && layout->top.size() != services::LeaderboardLayout::TOP) std::abort();
    }
    return 0;
}
