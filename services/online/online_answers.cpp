/*
 * Turns the text of server answers into checked values. Each parser limits the body size before
 * parsing, then checks the shape and every field it reads, and returns either a complete result or
 * nothing with the reason in `error`; a partly good answer is never passed on. `error` is written
 * only on failure, so its content means something only when the result is empty. The JSON parsers
 * share ParseObject and ReadText, while the time is read as bare digits.
 */
#include "services/online/online_answers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace services {

namespace {

// Returns a view into the caller's text, so that text must outlive it.
std::string_view Trim(std::string_view text) {
    // isspace is undefined for most negative values, hence the cast.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Reads an optional text field into `out`; false (with the error) when it is
// there but not text, or too long.
bool ReadText(const engine::Json& object, const char* field, std::string& out, std::string& error) {
    const auto it = object.find(field);
    // A missing or null field is no error and leaves `out` as it was.
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + field + "\" is not text";
        return false;
    }
    const auto& text = it->get_ref<const std::string&>();
    if (text.size() > AnswerLimits::kTextBytes) {
        error = std::string("\"") + field + "\" is too long";
        return false;
    }
    out = text;
    return true;
}

// Empty counts as valid because the field is optional: "" and "US" pass, "USA" and "U1" do not.
bool IsCountryCode(const std::string& code) {
    return code.empty() || (code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) {
                                return std::isalpha(static_cast<unsigned char>(c)) != 0;
                            }));
}

std::optional<engine::Json> ParseObject(std::string_view body, std::size_t maxBytes, std::string& error) {
    if (body.size() > maxBytes) {
        error = "answer too large (" + std::to_string(body.size()) + " bytes)";
        return std::nullopt;
    }
    // With false as the last argument a syntax error gives a discarded value rather than an
    // exception.
    engine::Json json = engine::Json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        error = "answer is not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "answer is not a JSON object";
        return std::nullopt;
    }
    return json;
}

}  // namespace

std::optional<std::int64_t> ParseServerTime(std::string_view body, std::string& error) {
    // The year 9999's last second: any later answer is not a clock.
    constexpr std::int64_t kLatest = 253402300799;
    if (body.size() > AnswerLimits::kTimeBodyBytes) {
        error = "answer too large";
        return std::nullopt;
    }
    const std::string_view digits = Trim(body);
    std::int64_t seconds = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, seconds);
    // The empty test must precede front(). from_chars stops at the first non-digit, so ptr != end
    // rejects "17x", and a number beyond 64 bits sets ec. It accepts a leading minus itself, which
    // is why the sign is checked apart: even "-0" is refused.
    if (digits.empty() || ec != std::errc() || ptr != end || digits.front() == '-' || digits.front() == '+') {
        error = "not a whole number of seconds";
        return std::nullopt;
    }
    if (seconds > kLatest) {
        error = "time out of range";
        return std::nullopt;
    }
    return seconds;
}

std::optional<CountryInfoIP> ParseCountryInfo(std::string_view body, std::string& error) {
    const auto json = ParseObject(body, AnswerLimits::kCountryBodyBytes, error);
    if (!json) return std::nullopt;
    CountryInfoIP info;
    // The chain stops at the first bad field, whose message stays in `error`.
    if (!ReadText(*json, "ipAddress", info.ipAddress, error) ||
        !ReadText(*json, "countryCode", info.countryCode, error) ||
        !ReadText(*json, "countryName", info.countryName, error) || !ReadText(*json, "region", info.region, error))
        return std::nullopt;
    if (!IsCountryCode(info.countryCode)) {
        error = "\"countryCode\" is not a two-letter code";
        return std::nullopt;
    }
    return info;
}

std::optional<std::vector<PlayerLbData>> ParseRankTable(std::string_view body, std::string& error) {
    const auto json = ParseObject(body, AnswerLimits::kRankTableBodyBytes, error);
    if (!json) return std::nullopt;
    const auto data = json->find("data");
    if (data == json->end() || !data->is_array()) {
        error = "\"data\" is not a list";
        return std::nullopt;
    }
    if (data->size() > AnswerLimits::kRankTableRows) {
        error = "too many rows";
        return std::nullopt;
    }
    std::vector<PlayerLbData> rows;
    rows.reserve(data->size());
    for (std::size_t i = 0; i < data->size(); ++i) {
        const engine::Json& item = (*data)[i];
        // Counted from 1: index 0 is reported as "row 1".
        const std::string where = "row " + std::to_string(i + 1) + ": ";
        if (!item.is_object()) {
            error = where + "not an object";
            return std::nullopt;
        }
        PlayerLbData row;
        std::string why;
        if (!ReadText(item, "id_facebook", row.id_facebook, why) || !ReadText(item, "name", row.name, why) ||
            !ReadText(item, "avatar", row.avatar, why) || !ReadText(item, "country", row.country, why)) {
            error = where + why;
            return std::nullopt;
        }
        if (const auto level = item.find("level"); level != item.end() && !level->is_null()) {
            // The type test comes first, as get throws on a value such as text. 3.5, "12" and -1
            // are refused, and so is 5000000000, which would not fit in an int.
            if (!level->is_number_integer() || level->get<std::int64_t>() < 0 ||
                level->get<std::int64_t>() > std::numeric_limits<int>::max()) {
                error = where + "\"level\" is not a whole number from 0";
                return std::nullopt;
            }
            row.level = level->get<int>();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Found by the JSON library through argument-dependent lookup; the keys are those ParseRankTable
// reads.
void to_json(engine::Json& json, const PlayerLbData& row) {
    json = {{"id_facebook", row.id_facebook},
            {"name", row.name},
            {"avatar", row.avatar},
            {"country", row.country},
            {"level", row.level}};
}

}  // namespace services
