#pragma once

#include <memory>

#include "engine/prefs/preference_store.h"
#include "engine/scene/component.h"
#include "game/core/data/player_prefs_module.h"
#include "game/core/data/secure_player_prefs_module.h"
#include "game/core/data/security_settings.h"
#include "game/core/data/store_provider.h"
#include "game/core/events/locators.h"

namespace services {

// What the scene assembly hands the controller.
struct ServicesSetup {
    // Opened by the app; must outlive the controller.
    engine::PreferenceStore& prefs;
    game::core::SecuritySettings security;
};

// The one way from the game to everything outside it. The service graph is
// built once, on the first call of any accessor, in a fixed order: later
// services are given the earlier ones.
class ServicesController : public engine::ComponentOf<ServicesController>,
                           public game::core::IStoreProvider,
                           public game::core::IController {
public:
    // Throws std::invalid_argument for security settings that
    // game::core::CheckSecuritySettings refuses, so a bad setup fails at
    // assembly and not halfway through building the graph.
    explicit ServicesController(ServicesSetup setup);
    // A copy (from a template) keeps the setup only and builds its own graph.
    ServicesController(const ServicesController& other);
    ~ServicesController() override;

    // Registers as ServicesController and as the IStoreProvider of the layer
    // below.
    void LocateController() override;

    game::core::IJsonService& Json() override;
    game::core::IDataService& DataNormal() override;
    game::core::IDataService& DataSecure() override;

    // Writes both stores to disk; false when the disk refused.
    bool SaveData();

    // The service graph has been built.
    bool IsInit() const { return isInit; }

private:
    void BuildServiceGraphOnce();

    ServicesSetup m_Setup;
    bool isInit = false;

    std::unique_ptr<game::core::JsonService> m_Json;
    std::unique_ptr<game::core::PlayerPrefsModule> m_DataNormal;
    std::unique_ptr<game::core::SecurePlayerPrefsModule> m_DataSecure;
};

}  // namespace services
