#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/player_row.h"

namespace server {

// Bounds on what a request may carry. Everything past them is refused with
// a 4xx answer before it reaches storage.
struct InputLimits {
    std::size_t maxFormBytes = std::size_t{4} * 1024;
    std::size_t maxIdChars = 64;
    std::size_t maxNameBytes = 64;
    std::size_t maxAvatarBytes = 256;
    int maxLevel = 1'000'000;
    // The analytics collector: bytes on the wire, bytes once unpacked, events.
    std::size_t maxBatchWireBytes = 1 << 20;
    std::size_t maxBatchBytes = 8 << 20;
    std::size_t maxBatchEvents = 2000;
    std::size_t maxEventBytes = std::size_t{16} * 1024;
};

// Either a value or the reason the input was refused.
template <class T>
struct Parsed {
    std::optional<T> value;
    std::string error;
    // 400 for malformed input, 413 for input over a limit.
    int status = 400;

    static Parsed Ok(T v) { return Parsed{std::move(v), {}, 200}; }
    static Parsed Fail(std::string why, int status = 400) { return Parsed{std::nullopt, std::move(why), status}; }
};

// The upload form of "/updateInfoMobile.php": data[id_facebook], data[name],
// data[level], data[avatar], data[country], url-encoded. The id and level are
// required; the country is upper-cased and must be two letters when given;
// text must be UTF-8 without control characters.
Parsed<PlayerRow> ParseUploadForm(std::string_view body, const InputLimits& limits);

// One analytics event of the collector, checked and written back in its
// normal form (one JSON object without insignificant spaces).
struct CollectedEvent {
    std::string name;
    std::string kind;  // "event" or "user_property"
    std::int64_t timeMs = 0;
    std::string line;
};

// A batch of the collector: JSON lines (already unpacked). Blank lines are
// skipped; one bad line refuses the whole batch, so a batch is stored whole
// or not at all.
Parsed<std::vector<CollectedEvent>> ParseEventBatch(std::string_view body, const InputLimits& limits);

// Valid UTF-8 and no control characters (tabs and new lines included).
bool IsCleanText(std::string_view text);

}  // namespace server
