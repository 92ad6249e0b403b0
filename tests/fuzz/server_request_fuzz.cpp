// libFuzzer target for the server's request parsing: the bytes are taken
// as the leaderboard's upload form and as an analytics batch. Neither may
// crash, and what they accept must be within the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/request_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const server::InputLimits limits;

    if (const auto row = server::ParseUploadForm(body, limits).value) {
        if (row->id.empty() || row->id.size() > limits.maxIdChars) std::abort();
        if (row->level < 1 || row->level > limits.maxLevel) std::abort();
        if (!server::IsCleanText(row->name) || row->name.size() > limits.maxNameBytes) std::abort();
        if (!row->country.empty() && row->country.size() != 2) std::abort();
    }
    if (const auto batch = server::ParseEventBatch(body, limits).value) {
        if (batch->size() > limits.maxBatchEvents) std::abort();
        for (const auto& event : *batch)
            if (event.name.empty() || (event.kind != "event" && event.kind != "user_property")) std::abort();
    }
    return 0;
}
