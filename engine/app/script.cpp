/*
 * Parses driving scripts and plays them back against a ScriptHost. ParseScript checks the whole
 * text first and gives either all commands or one error with its line number, so a script with a
 * mistake never starts. ScriptRunner then walks the commands from Frame, which carries out as many
 * as it can until one waits, fails or quits. The text encoding is shared with the input recorder:
 * it keeps typed text to one word that the line splitter and the comment cut leave whole.
 */
#include "engine/app/script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

// Splits at any whitespace, so the '\r' of a Windows line end vanishes here.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The whole word has to be a finite number: "12px" fails on the length used, "inf" and "nan" on
// isfinite, and words or overflows that make stod throw end in the catch.
bool ToNumber(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

std::string EncodeScriptText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Unsigned, because a signed char would make UTF-8 bytes from 0x80 up negative and so
        // escape them as if they were control characters; they pass through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == '#' || c == '%' || c == 0x7f) {
            // A space is 0x20, so its high half gives '2' and its low half '0': "a b" becomes
            // "a%20b".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        } else {
            out += ch;
        }
    }
    return out;
}

std::optional<std::string> DecodeScriptText(std::string_view word) {
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        // Both digits must lie inside the word: "%4" has size 2, so i + 2 reaches the end and it
        // is refused. "%41" passes and gives 4 * 16 + 1 = 65, an 'A'.
        if (i + 2 >= word.size() || hex(word[i + 1]) < 0 || hex(word[i + 2]) < 0) return std::nullopt;
        out += static_cast<char>(hex(word[i + 1]) * 16 + hex(word[i + 2]));
        // The loop's own ++i steps over the third character of the escape.
        i += 2;
    }
    return out;
}

ScriptParseResult ParseScript(std::string_view text) {
    using K = ScriptCommand::Kind;
    static const std::map<std::string, K> kinds = {
        {"wait", K::Wait},   {"frames", K::Frames}, {"tap", K::Tap},
        {"down", K::Down},   {"move", K::Move},     {"up", K::Up},
        {"tube", K::Tube},   {"button", K::Button}, {"key", K::Key},
        {"text", K::Text},   {"shot", K::Shot},     {"state", K::State},
        {"clock", K::Clock}, {"quit", K::Quit},     {"background", K::Background},
        {"seed", K::Seed},
    };
    ScriptParseResult result;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const auto end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // The last line has no '\n' to step over; going one past the size is what ends the loop,
        // since pos == size still stands for an empty last line.
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        // The cut comes before the words are split and holds anywhere in the line, so a name or
        // text can only carry '#' as %23.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        // Drops the commands parsed so far, so that a result with an error never holds half a
        // script.
        auto fail = [&](const std::string& why) {
            result.commands.clear();
            result.error = "line " + std::to_string(lineNo) + ": " + why;
            return result;
        };
        const auto it = kinds.find(words[0]);
        if (it == kinds.end()) return fail("unknown command '" + words[0] + "'");
        ScriptCommand cmd{it->second, lineNo, 0, {}, {}};
        // Counts the words after the command exactly; extra ones are refused as well as missing
        // ones.
        auto need = [&](std::size_t n) { return words.size() == n + 1; };
        switch (cmd.kind) {
            case K::Wait:
            case K::Frames:
            case K::Tube:
                if (!need(1) || !ToNumber(words[1], cmd.number) || cmd.number < 0)
                    return fail(words[0] + " needs one number that is not negative");
                // `wait 0.5` is fine, but half a frame or half a tube index is not.
                if (cmd.kind != K::Wait && cmd.number != std::floor(cmd.number))
                    return fail(words[0] + " needs a whole number");
                // These limits also keep the number within the integer types that the runner
                // converts it to.
                if (const double limit = cmd.kind == K::Wait     ? kScriptMaxWaitSeconds
                                         : cmd.kind == K::Frames ? kScriptMaxFrames
                                                                 : kScriptMaxTube;
                    cmd.number > limit) {
                    // A stream prints the limit as "3600", where std::to_string would give
                    // "3600.000000".
                    std::ostringstream max;
                    max << limit;
                    return fail(words[0] + " takes at most " + max.str());
                }
                break;
            case K::Clock:
                if (!need(1) || !ToNumber(words[1], cmd.number)) return fail("clock needs a number of seconds");
                if (std::abs(cmd.number) > kScriptMaxClockSeconds)
                    return fail("clock takes at most 10 years either way");
                break;
            case K::Tap:
            case K::Down:
            case K::Move:
            case K::Up: {
                double x, y;
                if (!need(2) || !ToNumber(words[1], x) || !ToNumber(words[2], y))
                    return fail(words[0] + " needs X and Y");
                if (std::abs(x) > kScriptMaxCoordinate || std::abs(y) > kScriptMaxCoordinate)
                    return fail(words[0] + " takes X and Y from -100000 to 100000");
                cmd.point = {static_cast<float>(x), static_cast<float>(y)};
                break;
            }
            case K::Button:
            case K::Key:
            case K::Shot:
            case K::State:
                if (!need(1)) return fail(words[0] + " needs one name");
                cmd.text = words[1];
                break;
            case K::Text: {
                if (!need(1)) return fail("text needs one word (%20 for a space)");
                auto decoded = DecodeScriptText(words[1]);
                if (!decoded) return fail("text has a malformed %XX escape");
                cmd.text = std::move(*decoded);
                break;
            }
            case K::Background:
            case K::Quit:
                if (!need(0)) return fail(words[0] + " takes nothing after it");
                break;
            case K::Seed:
                if (!need(1) || !ToNumber(words[1], cmd.number) || cmd.number < 0 ||
                    cmd.number != std::floor(cmd.number) || cmd.number > kScriptMaxSeed)
                    return fail("seed needs a whole number from 0 to 2^53");
                break;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

ScriptParseResult LoadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, path + ": cannot open"};
    std::error_code ec;
    // With `ec`, file_size reports failure instead of throwing; a file whose size cannot be told
    // is still read.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kScriptMaxBytes)
        return {{}, path + ": is larger than the 4 MiB a script may be"};
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto result = ParseScript(buffer.str());
    if (!result.error.empty()) result.error = path + ": " + result.error;
    return result;
}

// A step of zero or less would break the division in `wait`, so it falls back to 1/60 s.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, double stepSeconds)
    : m_Commands(std::move(commands)), m_Step(stepSeconds > 0 ? stepSeconds : 1.0 / 60) {}

void ScriptRunner::Frame(ScriptHost& host) {
    using K = ScriptCommand::Kind;
    // Commands without a wait between them all run in the same frame, in script order.
    while (m_Wait == 0 && m_Next < m_Commands.size() && m_Error.empty()) {
        const ScriptCommand& c = m_Commands[m_Next++];
        switch (c.kind) {
            // Rounds to the nearest frame: 0.5 s at 1/60 s is 30 frames, while 0.005 s is 0.3 and
            // rounds to none, so the next command runs at once.
            case K::Wait: m_Wait = std::lround(c.number / m_Step); break;
            case K::Frames: m_Wait = static_cast<long>(c.number); break;
            case K::Tap:
            case K::Down:
            case K::Move:
            case K::Up: host.Pointer(c.kind, c.point); break;
            case K::Tube:
                if (!host.TapTube(static_cast<int>(c.number)))
                    log::Warn("script line {}: {}: no tube {}", c.line, kScriptTappedNothing,
                              static_cast<int>(c.number));
                break;
            case K::Button:
                if (!host.TapButton(c.text))
                    log::Warn("script line {}: {}: no active node named '{}'", c.line, kScriptTappedNothing, c.text);
                break;
            case K::Key: host.Key(c.text); break;
            case K::Text: host.Text(c.text); break;
            case K::Background: host.Background(); break;
            case K::Shot:
            case K::State:
            case K::Clock: {
                auto error = c.kind == K::Shot    ? host.Shot(c.text)
                             : c.kind == K::State ? host.State(c.text)
                                                  : host.AdvanceClock(c.number);
                // The loop condition sees the error and no later call gets past it. Finished() can
                // stay false then, so callers have to look at Error() as well.
                if (!error.empty()) m_Error = "script line " + std::to_string(c.line) + ": " + error;
                break;
            }
            case K::Quit:
                host.Quit();
                // Skips whatever follows the quit, which also makes Finished() true.
                m_Next = m_Commands.size();
                break;
            case K::Seed: break;  // read by the game before it starts
        }
    }
    // The frame that starts a wait counts as its first: `frames 3` in frame 1 leaves 2, then 1,
    // then 0 after frame 3, and the next command runs in frame 4. This matches the differences the
    // recorder writes.
    if (m_Wait > 0) --m_Wait;
}

}  // namespace engine
