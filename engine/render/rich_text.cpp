/*
 * Scans the text once, gathering plain characters in a pending string and turning them into a run
 * whenever the style or line changes. Size and colour each have their own stack whose top is the
 * current style, so their tags may close in any order relative to each other. A tag that does not
 * parse falls through and is copied as text, one character at a time.
 */
#include "engine/render/rich_text.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

std::optional<Color> ParseHexColor(std::string_view v) {
    if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.empty() || v.front() != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    std::uint32_t value = 0;
    // The whole string must be hex digits: from_chars stops at the first bad one and the ptr check
    // then refuses it.
    auto [ptr, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), value, 16);
    if (ec != std::errc() || ptr != v.data() + v.size()) return std::nullopt;
    if (v.size() == 7) return Color::Rgb(value);
    // Eight digits carry alpha in the low byte: #11223380 gives colour 0x112233 and alpha 128/255,
    // about 0.5.
    return Color::Rgb(value >> 8, static_cast<float>(value & 255) / 255.0f);
}

std::optional<float> ParseSize(std::string_view v) {
    if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"') v = v.substr(1, v.size() - 2);
    float size = 0;
    // Trailing characters are refused, so "12px" is no size and its tag stays text.
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    if (ec != std::errc() || ptr != v.data() + v.size() || size <= 0 || size > 1000) return std::nullopt;
    return size;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::vector<TextLine> ParseRichText(std::string_view text, float baseSize, Color baseColor) {
    std::vector<TextLine> lines(1);
    // The base style sits at the bottom of each stack and is not popped, so back() is valid
    // throughout; a surplus closing tag shows as text.
    std::vector<float> sizes{baseSize};
    std::vector<Color> colors{baseColor};
    std::string pending;

    // Reads the tops of the stacks, so it must run before a push or pop, or the pending text would
    // take the new style. Text joins the previous run when the style matches: "a<size=5></size>b"
    // gives one run, "ab". A sprite run is not extended.
    auto flush = [&] {
        if (pending.empty()) return;
        auto& line = lines.back();
        if (!line.empty() && line.back().sprite.empty() && line.back().size == sizes.back() &&
            line.back().color == colors.back())
            line.back().text += pending;
        else
            line.push_back({pending, sizes.back(), colors.back(), {}});
        pending.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            flush();
            // The stacks are left alone, so an open tag carries on into the next line. A trailing
            // newline leaves an empty last line.
            lines.emplace_back();
            ++i;
            continue;
        }
        if (c == '<') {
            const auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                const auto size = tag.rfind("size=", 0) == 0 ? ParseSize(tag.substr(5)) : std::nullopt;
                const auto color = tag.rfind("color=", 0) == 0 ? ParseHexColor(tag.substr(6)) : std::nullopt;
                if (size) {
                    flush();
                    sizes.push_back(*size);
                } else if (color) {
                    flush();
                    colors.push_back(*color);
                } else if (tag == "/size" && sizes.size() > 1) {
                    flush();
                    sizes.pop_back();
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else if (tag.rfind("sprite", 0) == 0) {
                    std::string_view name = tag.substr(6);
                    if (name.rfind(" name=", 0) == 0)
                        name = Unquote(name.substr(6));
                    else if (!name.empty() && name.front() == '=')
                        name = Unquote(name.substr(1));
                    else
                        name = {};
                    // An empty name or one with a space leaves the whole tag as text.
                    handled = !name.empty() && name.find(' ') == std::string_view::npos;
                    if (handled) {
                        flush();
                        lines.back().push_back({{}, sizes.back(), colors.back(), std::string(name)});
                    }
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this character is consumed, so scanning resumes inside a failed tag: in "<b
        // <size=9>" the first '<' is text and the size tag still works.
        pending.push_back(c);
        ++i;
    }
    flush();
    return lines;
}

}  // namespace engine
