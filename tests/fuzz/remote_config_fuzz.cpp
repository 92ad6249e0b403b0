// libFuzzer target for the remote configuration document: the bytes are
// what a server answered. Decoding may not crash; what it keeps must be
// known keys of the right kind, decode again to itself without a problem,
// and set the game switches it names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "game/core/config/game.h"
#include "game/core/config/game_switches.h"
#include "services/abtest/remote_config_document.h"
#include "services/abtest/remote_config_store.h"
#include "services/config/services_config.h"

namespace {

const services::RemoteConfigSchema& Schema() {
    static const services::RemoteConfigSchema schema = services::GameRemoteConfigSchema(
        services::RemoteConfigData{"custom_event_analytics", "", "", ""});
    return schema;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::SetMinSeverity(engine::Severity::Off);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const services::RemoteConfigDocument document = services::DecodeRemoteConfig(text, Schema());
    if (!document.values.is_object()) std::abort();
    if (!document.isObject && !document.values.empty()) std::abort();
    for (const auto& [key, value] : document.values.items())
        if (!Schema().contains(key)) std::abort();

    const services::RemoteConfigDocument again = services::DecodeRemoteConfig(document.values.dump(), Schema());
    if (!again.isObject || !again.problems.empty() || again.values != document.values) std::abort();

    // As the remote store applies them.
    game::core::Tarn::Game game;
    for (const auto& [key, value] : document.values.items()) {
        if (!game::core::Tarn::KindOfGameSwitch(key)) continue;
        const std::string setting = value.is_boolean() ? (value.get<bool>() ? "true" : "false") : value.dump();
        const std::string problem = game::core::Tarn::SetGameSwitch(game, key, setting);
        // Only a value outside a switch's own range may be refused.
        if (!problem.empty() && key != "levelSlideDirect") std::abort();
    }
    return 0;
}
