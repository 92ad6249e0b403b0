#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// One line of a driving script. Positions are reference canvas units,
// origin top-left, y down.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Down,
        Move,
        Up,
        Tube,
        Button,
        Key,
        Text,
        Shot,
        State,
        Clock,
        Background,
        Quit,
        Seed
    };
    Kind kind;
    int line = 0;
    double number = 0;  // seconds for Wait and Clock, count for Frames, index for Tube
    Vec2 point{};
    std::string text;  // button or key name, typed text, or output file
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // names the line; empty on success
};

// Lines: wait SECONDS | frames N | tap X Y | down X Y | move X Y | up X Y |
// tube I | button NAME | key NAME | text TEXT (typed into the focused
// field; %XX escapes for spaces, '#' and '%', e.g. "Zo%C3%AB%20B") |
// shot FILE.png | state FILE.json |
// clock SECONDS (moves the device's date-time on, as if that long passed) |
// background (the app goes to the background and comes back) | quit |
// seed N (the engine's random seed the run was recorded with; the game reads
// it before it starts, the runner skips it).
// '#' starts a comment; blank lines are ignored. Numbers beyond the limits
// below are refused with the line, so a script always ends.
ScriptParseResult ParseScript(std::string_view text);

inline constexpr double kScriptMaxWaitSeconds = 3600;
inline constexpr double kScriptMaxFrames = 216000;  // an hour at 60 frames a second
inline constexpr double kScriptMaxTube = 63;
inline constexpr double kScriptMaxCoordinate = 100000;
inline constexpr double kScriptMaxClockSeconds = 10 * 366 * 24 * 3600.0;
inline constexpr std::size_t kScriptMaxBytes = 4 << 20;
inline constexpr double kScriptMaxSeed = 9007199254740992.0;  // 2^53: every whole number up to it is exact
ScriptParseResult LoadScript(const std::string& path);

// The one-word form of typed text for `text` lines, and back; decoding
// gives nothing for a malformed escape.
std::string EncodeScriptText(std::string_view text);
std::optional<std::string> DecodeScriptText(std::string_view word);

// Words of the warning the runner logs for a `button` or `tube` line that
// finds nothing to tap (the script goes on); the tests that drive the game
// by script fail on it.
inline constexpr std::string_view kScriptTappedNothing = "tapped nothing";

// What a script drives: the game implements it.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void Pointer(ScriptCommand::Kind kind, Vec2 canvas) = 0;  // Tap, Down, Move or Up
    // False when there is nothing to tap (logged by the runner as a warning).
    virtual bool TapTube(int index) = 0;
    virtual bool TapButton(const std::string& name) = 0;
    virtual void Key(const std::string& name) = 0;
    // Typed text for the focused field.
    virtual void Text(const std::string& /*text*/) {}
    // Error messages, empty on success.
    virtual std::string Shot(const std::string& path) = 0;
    virtual std::string State(const std::string& path) = 0;
    // Moves the device's wall clock on; an error message, empty on success.
    virtual std::string AdvanceClock(double seconds) = 0;
    // The app is sent to the background (and saves what it keeps), then back.
    virtual void Background() = 0;
    virtual void Quit() = 0;
};

// Runs a script one frame at a time: each frame it carries out lines until
// one waits. `wait` counts fixed 1/60 s frames, like `frames`.
class ScriptRunner {
public:
    explicit ScriptRunner(std::vector<ScriptCommand> commands, double stepSeconds = 1.0 / 60);

    // Call once per frame before the logic step.
    void Frame(ScriptHost& host);
    bool Finished() const { return m_Next >= m_Commands.size() && m_Wait == 0; }
    // Set when a shot or state dump failed; the script stops there.
    const std::string& Error() const { return m_Error; }

private:
    std::vector<ScriptCommand> m_Commands;
    double m_Step;
    std::size_t m_Next = 0;
    long m_Wait = 0;
    std::string m_Error;
};

}  // namespace engine
