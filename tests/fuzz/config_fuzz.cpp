// libFuzzer target for every configuration loader. The first byte picks the
// loader, the rest is the file's text. A loader may refuse the text, only
// ever with a ConfigError; it never crashes, hangs or throws anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/util/json.h"
#include "game/core/config/game_config_loader.h"
#include "game/core/data/security_settings.h"
#include "meta/end_level/popup_rating_settings.h"
#include "meta/shop/shop_config.h"
#include "puzzle/io/config_error.h"
#include "puzzle/io/json_fields.h"
#include "puzzle/io/puzzle_config.h"
#include "services/abtest/ab_test_config.h"
#include "services/config/services_config.h"
#include "view/skins/color_data.h"
#include "view/skins/game_resources.h"
#include "view/sound/sound_data.h"

namespace {

const std::string kConfigDir = FIZZWELL_ASSETS_DIR "/config";

using Loader = void (*)(const std::string& text);

// The shipped files a document names (tables, sprites) are read from the
// real configuration folder; the document itself is the fuzzed text.
const Loader kLoaders[] = {
    [](const std::string& t) { game::core::ParseGameConfig(t, "game_config.json", kConfigDir); },
    [](const std::string& t) { game::core::ParseMoveCount(t, "move_count.json"); },
    [](const std::string& t) { puzzle::io::ParseLevelDesigns(t, "level_design.json"); },
    [](const std::string& t) { puzzle::io::ParseTutorialLevels(t, "tutorial_levels.json"); },
    [](const std::string& t) {
        services::ServicesConfigFromJson(puzzle::io::ParseJsonText(t, "services_config.json"), "services_config.json");
    },
    [](const std::string& t) {
        services::ABTestConfigsFromJson(puzzle::io::ParseJsonText(t, "ab_tests.json"), "ab_tests.json");
    },
    [](const std::string& t) {
        const engine::Json document = engine::Json::parse(t, nullptr, false);
        if (!document.is_discarded()) game::core::SecuritySettingsFromJson(document, "security_settings.json");
    },
    [](const std::string& t) { view::ParseGameResources(t, "game_resources.json", kConfigDir); },
    [](const std::string& t) { view::ParseColorData(t, "color_data.json"); },
    [](const std::string& t) { view::ParseSoundData(t, "sound_data.json"); },
    [](const std::string& t) { meta::ParseRatingSettings(t, "rating_config.json"); },
    [](const std::string& t) { meta::ParseShopConfig(t, "shop_config.json"); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::SetMinSeverity(engine::Severity::Off), true);
    (void)quiet;
    if (size == 0) return 0;
    const Loader load = kLoaders[data[0] % std::size(kLoaders)];
    try {
        load(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    } catch (const puzzle::io::ConfigError&) {
        // Refused with a message naming the file and field: the expected outcome.
    }
    return 0;
}
