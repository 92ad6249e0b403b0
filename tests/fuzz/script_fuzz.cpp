// libFuzzer target for the headless script parser and runner. A script that
// parses must run to its end within its own limits against a host that
// accepts everything.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/script.h"
#include "engine/core/log.h"

namespace {

struct NullHost : engine::ScriptHost {
    void Pointer(engine::ScriptCommand::Kind, engine::Vec2) override {}
    bool TapTube(int index) override { return index >= 0 && index <= engine::kScriptMaxTube; }
    bool TapButton(const std::string&) override { return true; }
    void Key(const std::string&) override {}
    std::string Shot(const std::string&) override { return {}; }
    std::string State(const std::string&) override { return {}; }
    std::string AdvanceClock(double) override { return {}; }
    void Background() override {}
    void Quit() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::SetMinSeverity(engine::Severity::Off), true);
    (void)quiet;
    engine::ScriptParseResult parsed = engine::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.error.empty()) {
        if (!parsed.commands.empty()) std::abort();
        return 0;
    }
    // Every wait is bounded, so the whole script ends within this many frames
    // (checked on scripts short enough to run through here).
    double frames = 1;
    for (const auto& c : parsed.commands) {
        if (c.kind == engine::ScriptCommand::Kind::Wait) frames += c.number * 60 + 1;
        if (c.kind == engine::ScriptCommand::Kind::Frames) frames += c.number + 1;
    }
    if (frames > 20000) return 0;
    engine::ScriptRunner runner(std::move(parsed.commands));
    NullHost host;
    for (int frame = 0; !runner.Finished(); ++frame) {
        if (frame > frames + 10) std::abort();
        runner.Frame(host);
    }
    return 0;
}
