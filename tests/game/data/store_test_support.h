#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"
#include "engine/util/json.h"
#include "game/core/data/security_settings.h"
#include "tests/engine/temp_dir.h"

namespace fizzwell::testing {

// Settings for tests only; the shipped ones live in assets/config.
inline game::core::SecuritySettings TestSecuritySettings() {
    return {{0x10, 0x22, 0x3c, 0x47, 0x5a, 0x6e, 0x71, 0x8f},
            "A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6",
            "Zz9Yy8Xx7Ww6Vv5Uu4Tt3Ss2Rr1Qq0Pp"};
}

// A preference store in a fresh directory that tests can close and open
// again, as a new run of the game would.
class StoreFile {
public:
    StoreFile() { Reopen(); }

    engine::PreferenceStore& Store() { return *m_Store; }
    std::filesystem::path Path() const { return m_Dir / "prefs.db"; }

    void Reopen() {
        m_Store.reset();
        auto opened = engine::PreferenceStore::Open(Path());
        EXPECT_EQ(opened.error, "");
        EXPECT_EQ(opened.recovered, "");
        m_Store = std::move(opened.store);
        ASSERT_TRUE(m_Store);
    }

private:
    engine::testing::TempDir m_Dir;
    std::unique_ptr<engine::PreferenceStore> m_Store;
};

// A small serialisable record, the way game types join in JSON.
struct Sample {
    int coins = 0;
    std::string name;
    std::vector<int> owned;
    bool operator==(const Sample&) const = default;
};

inline void to_json(engine::Json& json, const Sample& sample) {
    json = {{"coins", sample.coins}, {"name", sample.name}, {"owned", sample.owned}};
}

inline void from_json(const engine::Json& json, Sample& sample) {
    json.at("coins").get_to(sample.coins);
    json.at("name").get_to(sample.name);
    json.at("owned").get_to(sample.owned);
}

}  // namespace fizzwell::testing
