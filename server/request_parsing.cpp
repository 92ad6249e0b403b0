/*
 * Turns untrusted request bodies into checked values: an upload form into a PlayerRow, and JSON
 * lines into CollectedEvents. Both parsers test the size of the whole body before parsing, then
 * check field by field and return at the first problem. The outcome travels in a Parsed, with
 * status 413 for input over a size limit and 400 for the other refusals. Nothing is shared between
 * calls.
 */
#include "server/request_parsing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace server {

namespace {

// Uses the JSON serializer as the validator: dump throws type_error when a string holds bytes that
// are not UTF-8.
bool IsValidUtf8(std::string_view text) {
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// from_chars accepts no leading space or "+", and reports overflow through ec. It stops at the
// first character that is not a digit, so "12x" parses as 12 but is refused because ptr is not at
// the end.
std::optional<int> ParseLevel(const std::string& text, int maxLevel) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1 || value > maxLevel) return std::nullopt;
    return value;
}

}  // namespace

bool IsCleanText(std::string_view text) {
    if (!IsValidUtf8(text)) return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without the cast. They belong to multi-byte letters and must be let through.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

Parsed<PlayerRow> ParseUploadForm(std::string_view body, const InputLimits& limits) {
    using Result = Parsed<PlayerRow>;
    if (body.size() > limits.maxFormBytes) return Result::Fail("form too large", 413);
    httplib::Params params;
    httplib::detail::parse_query_text(std::string(body), params);
    // A field given twice is ambiguous: refuse rather than guess which wins.
    std::map<std::string, std::string> fields;
    // Params can hold a key more than once; emplace returns false for a key that is already in the
    // map. This applies to unknown fields too, which are otherwise ignored.
    for (const auto& [key, value] : params)
        if (!fields.emplace(key, value).second) return Result::Fail("field given twice: " + key);
    const auto field = [&fields](const char* key) -> const std::string* {
        const auto it = fields.find(key);
        return it == fields.end() ? nullptr : &it->second;
    };

    PlayerRow row;
    const std::string* id = field("data[id_facebook]");
    if (!id || id->empty()) return Result::Fail("data[id_facebook] is required");
    // The limits apply to the url-decoded value. Checking the length first bounds the character
    // scan that follows.
    if (id->size() > limits.maxIdChars) return Result::Fail("data[id_facebook] too long", 413);
    const bool idIsPlain = std::all_of(id->begin(), id->end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
    if (!idIsPlain) return Result::Fail("data[id_facebook] must be letters, digits, '-', '_' or '.'");
    row.id = *id;

    const std::string* level = field("data[level]");
    if (!level) return Result::Fail("data[level] is required");
    const std::optional<int> levelValue = ParseLevel(*level, limits.maxLevel);
    if (!levelValue)
        return Result::Fail("data[level] must be a whole number from 1 to " + std::to_string(limits.maxLevel));
    row.level = *levelValue;

    // Name, avatar and country are optional; an absent one stays an empty string in the row. An
    // empty country counts as absent, while "us" is stored as "US".
    if (const std::string* name = field("data[name]")) {
        if (name->size() > limits.maxNameBytes) return Result::Fail("data[name] too long", 413);
        if (!IsCleanText(*name)) return Result::Fail("data[name] is not clean UTF-8 text");
        row.name = *name;
    }
    if (const std::string* avatar = field("data[avatar]")) {
        if (avatar->size() > limits.maxAvatarBytes) return Result::Fail("data[avatar] too long", 413);
        if (!IsCleanText(*avatar)) return Result::Fail("data[avatar] is not clean UTF-8 text");
        row.avatar = *avatar;
    }
    if (const std::string* country = field("data[country]"); country && !country->empty()) {
        const bool twoLetters = country->size() == 2 && std::all_of(country->begin(), country->end(), [](char c) {
                                    return std::isalpha(static_cast<unsigned char>(c));
                                });
        if (!twoLetters) return Result::Fail("data[country] must be a two-letter code");
        row.country = *country;
        std::transform(row.country.begin(), row.country.end(), row.country.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    }
    return Result::Ok(std::move(row));
}

// An empty body, or one with only blank lines, succeeds with no events.
Parsed<std::vector<CollectedEvent>> ParseEventBatch(std::string_view body, const InputLimits& limits) {
    using Result = Parsed<std::vector<CollectedEvent>>;
    if (body.size() > limits.maxBatchBytes) return Result::Fail("batch too large", 413);
    std::vector<CollectedEvent> events;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view line = body.substr(start, end - start);
        // Without a final newline, end is body.size() and start moves one past it, which ends the
        // loop.
        start = end + 1;
        // Blank lines are counted as well, so the number in an error message matches the line in
        // the sender's batch.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (line.size() > limits.maxEventBytes) return Result::Fail(where + "event too large", 413);
        // Tested after blank lines are skipped and before the event is parsed, so a batch of
        // exactly maxBatchEvents passes even with empty lines at its end.
        if (events.size() == limits.maxBatchEvents)
            return Result::Fail("more than " + std::to_string(limits.maxBatchEvents) + " events", 413);

        // The false argument turns off exceptions: malformed text gives a discarded value, which
        // the next line refuses.
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return Result::Fail(where + "not a JSON object");
        CollectedEvent event;
        const auto name = json.find("name");
        if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
            name->get_ref<const std::string&>().size() > 64)
            return Result::Fail(where + "\"name\" must be text of 1 to 64 bytes");
        event.name = name->get<std::string>();
        const auto kind = json.find("kind");
        if (kind == json.end() || !kind->is_string() || (*kind != "event" && *kind != "user_property"))
            return Result::Fail(where + "\"kind\" must be \"event\" or \"user_property\"");
        event.kind = kind->get<std::string>();
        const auto time = json.find("time_ms");
        // A number written with a fraction or an exponent, such as 1.5 or 1e3, is parsed as
        // floating point and refused here.
        if (time == json.end() || !time->is_number_integer())
            return Result::Fail(where + "\"time_ms\" must be an integer");
        event.timeMs = time->get<std::int64_t>();
        for (const char* key : {"user", "session"}) {
            const auto it = json.find(key);
            if (it != json.end() && !it->is_string()) return Result::Fail(where + "\"" + key + "\" must be text");
        }
        if (const auto params = json.find("params"); params != json.end() && !params->is_object())
            return Result::Fail(where + "\"params\" must be an object");
        // dump escapes line breaks inside strings, so the stored event always fits on one line.
        // Members that were not checked above are kept in it.
        event.line = json.dump();
        events.push_back(std::move(event));
    }
    return Result::Ok(std::move(events));
}

}  // namespace server
