#include "engine/util/json.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

JsonResult ParseJson(std::string_view text, std::string_view origin) {
    JsonResult result;
    try {
        result.value = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        result.error = std::string(origin) + ": " + e.what();
    }
    return result;
}

JsonResult LoadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        JsonResult r;
        r.error = path.string() + ": cannot open";
        return r;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseJson(buffer.str(), path.string());
}

std::string SaveJsonFile(const std::filesystem::path& path, const Json& value, int indent) {
    auto temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return temp.string() + ": cannot write";
        out << value.dump(indent) << '\n';
        out.flush();
        if (!out) return temp.string() + ": write failed";
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) return path.string() + ": " + ec.message();
    return {};
}

std::string ToIso8601(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

namespace {

bool ReadInt(std::string_view s, std::size_t pos, std::size_t len, int& out) {
    if (pos + len > s.size()) return false;
    for (std::size_t i = pos; i < pos + len; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    std::from_chars(s.data() + pos, s.data() + pos + len, out);
    return true;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> FromIso8601(std::string_view s) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadInt(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !ReadInt(s, 5, 2, month) || s[7] != '-' ||
        !ReadInt(s, 8, 2, day) || (s[10] != 'T' && s[10] != ' ') || !ReadInt(s, 11, 2, hour) || s[13] != ':' ||
        !ReadInt(s, 14, 2, minute) || s[16] != ':' || !ReadInt(s, 17, 2, second))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                             std::chrono::day(static_cast<unsigned>(day))};
    if (!ymd.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    std::size_t pos = 19;
    double fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        std::size_t end = pos + 1;
        while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
        if (end == pos + 1) return std::nullopt;
        fraction = std::stod(std::string("0") + std::string(s.substr(pos, end - pos)));
        pos = end;
    }
    int offsetMinutes = 0;
    if (pos < s.size() && s[pos] == 'Z') {
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        int oh = 0, om = 0;
        if (!ReadInt(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' || !ReadInt(s, pos + 4, 2, om))
            return std::nullopt;
        offsetMinutes = (oh * 60 + om) * (s[pos] == '-' ? -1 : 1);
        pos += 6;
    }
    if (pos != s.size()) return std::nullopt;
    auto tp = sys_days(ymd) + hours(hour) + minutes(minute) + seconds(second) - minutes(offsetMinutes);
    return time_point_cast<system_clock::duration>(tp) +
           duration_cast<system_clock::duration>(duration<double>(fraction));
}

}  // namespace engine
