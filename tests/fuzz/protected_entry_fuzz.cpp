// libFuzzer target for the protected store's entries. The bytes are taken
// as a stored entry (what a damaged or edited preference file holds) and
// read back through every typed getter, and as a value to protect, which
// must read back exactly when the store accepts it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "game/core/data/security_player_prefs.h"
#include "game/core/data/security_settings.h"

namespace {

struct Store {
    Store() {
        engine::log::SetMinSeverity(engine::Severity::Off);
        game::core::SecuritySettings settings;
        settings.salt = {9, 8, 7, 6, 5, 4, 3, 2};
        settings.keyNamePassPhrase = "FuzzKeyNamesFuzzKeyNamesFuzzKeyN";
        settings.cipherPassPhrase = "FuzzCipherFuzzCipherFuzzCipherFu";
        const auto file = std::filesystem::temp_directory_path() /
                          ("fizzwell-fuzz-entry-" + std::to_string(getpid()) + ".db");
        store = engine::PreferenceStore::Open(file).store;
        if (!store) std::abort();
        prefs = std::make_unique<game::core::SecurityPlayerPrefs>(*store, settings);
    }
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<game::core::SecurityPlayerPrefs> prefs;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Store s;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto& prefs = *s.prefs;

    // As stored: never crashes, and anything it yields is a checked value.
    s.store->SetString(prefs.EntryName("entry"), text);
    const std::string value = prefs.GetSecurityValue("entry");
    if (prefs.HasKey("entry") != !value.empty()) std::abort();
    (void)prefs.GetInt("entry", -1);
    (void)prefs.GetLong("entry", -1);
    (void)prefs.GetFloat("entry", -1);
    (void)prefs.Decrypt(text);

    // As a value: what is accepted reads back byte for byte.
    if (prefs.SetSecurityValue("value", text)) {
        if (!text.empty() && prefs.GetSecurityValue("value") != text) std::abort();
        if (prefs.Decrypt(prefs.Encrypt(text)) != text) std::abort();
    }
    return 0;
}
