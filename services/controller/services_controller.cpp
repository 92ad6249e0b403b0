#include "services/controller/services_controller.h"

#include <stdexcept>

#include "game/core/registry/controllers.h"

namespace services {

ServicesController::ServicesController(ServicesSetup setup) : m_Setup(std::move(setup)) {
    if (const std::string problem = game::core::CheckSecuritySettings(m_Setup.security); !problem.empty())
        throw std::invalid_argument("services: security settings: " + problem);
}

ServicesController::ServicesController(const ServicesController& other)
    : engine::ComponentOf<ServicesController>(other),
      game::core::IStoreProvider(other),
      game::core::IController(other),
      m_Setup(other.m_Setup) {}

ServicesController::~ServicesController() {
    game::core::Controllers::Remove<ServicesController>(this);
    game::core::Controllers::Remove<game::core::IStoreProvider>(this);
}

void ServicesController::LocateController() {
    game::core::Controllers::Add<ServicesController>(this);
    game::core::Controllers::Add<game::core::IStoreProvider>(this);
}

game::core::IJsonService& ServicesController::Json() {
    BuildServiceGraphOnce();
    return *m_Json;
}

game::core::IDataService& ServicesController::DataNormal() {
    BuildServiceGraphOnce();
    return *m_DataNormal;
}

game::core::IDataService& ServicesController::DataSecure() {
    BuildServiceGraphOnce();
    return *m_DataSecure;
}

bool ServicesController::SaveData() {
    BuildServiceGraphOnce();
    // Still to come, first: the services record under "ServiceData" into the
    // protected store.
    const bool normalSaved = m_DataNormal->Save();
    const bool secureSaved = m_DataSecure->Save();
    return normalSaved && secureSaved;
}

void ServicesController::BuildServiceGraphOnce() {
    if (isInit) return;
    // Set first, so a service that reaches back into an accessor while being
    // built does not start a second build.
    isInit = true;

    // 1. JSON service.
    m_Json = std::make_unique<game::core::JsonService>();
    // 2. Time formatter: not built yet.
    // 3. Plain store, given the JSON service.
    m_DataNormal = std::make_unique<game::core::PlayerPrefsModule>(*m_Json, m_Setup.prefs);
    // 4. Protected store, given the JSON service.
    m_DataSecure = std::make_unique<game::core::SecurePlayerPrefsModule>(*m_Json, m_Setup.prefs, m_Setup.security);
    // 5. Country lookup, given this controller and the JSON service: not built yet.
    // 6. Server-time client, given this controller and the JSON service: not built yet.
    // 7. Event counters over the plain store: not built yet.
    // 8. Retention counters over the plain store and the server-time client: not built yet.
    // 9. Services record read from the protected store under "ServiceData"
    //    and published to the pool: not built yet.
}

}  // namespace services
