// libFuzzer target for the player record's decoding: the bytes are taken
// both as a stored protected entry (Base64 of the encrypted text) and as the
// record's JSON text. Neither may crash, and a record that decodes must load
// and write again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "game/core/config/game_config.h"
#include "game/core/data/json_service.h"
#include "game/core/data/secure_player_prefs_module.h"
#include "game/core/data/security_player_prefs.h"
#include "game/core/data/security_settings.h"
#include "game/core/record/data_controller.h"
#include "game/core/record/record_json.h"
#include "game/core/registry/pool.h"

namespace {

// Holds what the fuzz inputs share. Members are destroyed in reverse order, so the two wrappers go
// before the store they were built on.
struct Stores {
    Stores() {
        engine::log::SetMinSeverity(engine::Severity::Off);
        // Fixed settings make a saved input decode the same way in a later process.
        settings.salt = {9, 8, 7, 6, 5, 4, 3, 2};
        settings.keyNamePassPhrase = "FuzzKeyNamesFuzzKeyNamesFuzzKeyN";
        settings.cipherPassPhrase = "FuzzCipherFuzzCipherFuzzCipherFu";
        // The process id keeps fuzz jobs running side by side from sharing one file.
        const auto file = std::filesystem::temp_directory_path() /
                          ("fizzwell-fuzz-" + std::to_string(getpid()) + ".db");
        store = engine::PreferenceStore::Open(file).store;
        // Both wrappers get the same store and settings, so the entry name computed by one is
        // where the other looks.
        security = std::make_unique<game::core::SecurityPlayerPrefs>(*store, settings);
        secure = std::make_unique<game::core::SecurePlayerPrefsModule>(json, *store, settings);
        auto& config = game::core::Pool::Get<game::core::GameConfig>();
        config.liveConfig.maxLive = 10;
        config.liveConfig.countdownTime = 1200;
        game::core::HintSkillInfo hint;
        hint.skillType = game::core::HintSkillType::Hint;
        // Appends to the pool's shared configuration, so this constructor should run only once per
        // process; the static in the entry point sees to that.
        config.hintSkillConfig.listSkill.push_back(hint);
    }
    game::core::SecuritySettings settings;
    game::core::JsonService json;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<game::core::SecurityPlayerPrefs> security;
    std::unique_ptr<game::core::SecurePlayerPrefsModule> secure;
};

// Takes the record by value because AfterInit may change it. Results are dropped, as only a crash
// or an escaping exception counts as a failure.
void Exercise(game::core::PlayerSecret record, const game::core::IJsonService& json) {
    record.AfterInit();
    (void)record.GetNumberInterShow();
    (void)json.ToJson(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stores stores;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string key = game::core::DataController::PLAYER_DATA_KEY;

    // The raw bytes go in under the protected entry name, bypassing encryption, so the read below
    // has to decode them as they are. Each input overwrites the one before.
    stores.store->SetString(stores.security->EntryName(key), text);
    const game::core::PlayerSecret fromStore = stores.secure->GetObject<game::core::PlayerSecret>(key, {});
    Exercise(fromStore, stores.json);

    // The same bytes are now read as plain JSON, which reaches the record parser without having to
    // get through decryption first. Text that yields no record is skipped.
    if (auto record = stores.json.FromJson<game::core::PlayerSecret>(text)) Exercise(*record, stores.json);
    return 0;
}
