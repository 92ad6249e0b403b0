#include "game/core/record/data_controller.h"

#include "engine/core/log.h"
#include "game/core/config/game.h"
#include "game/core/data/data_service.h"
#include "game/core/data/store_provider.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/record_json.h"

namespace game::core {

IDataService* DataController::SecureStore() const {
    IStoreProvider* stores = Controllers::Get<IStoreProvider>();
    return stores ? &stores->DataSecure() : nullptr;
}

void DataController::BehaviourAwake() {
    if (m_GameConfig) Pool::Set(m_GameConfig);
    m_GameData = &Pool::Get<Tarn::Game>();
    m_GameData->interDelayConfig = Pool::Get<GameConfig>().interDelayConfig;
    LoadData();
}

void DataController::LoadData() {
    IDataService* store = SecureStore();
    const PlayerSecret defaults = Pool::Get<PlayerSecret>();
    if (!store) {
        // Without stores the run plays from a fresh record and saves nothing.
        engine::log::Error("no protected store: the player record starts fresh");
        Pool::Set(std::make_shared<PlayerSecret>(defaults));
    } else {
        // A damaged or unreadable entry gives the defaults; the store and the
        // JSON service have logged why.
        Pool::Set(std::make_shared<PlayerSecret>(store->GetObject<PlayerSecret>(PLAYER_DATA_KEY, defaults)));
    }
    m_PlayerSecret = &Pool::Get<PlayerSecret>();
    m_PlayerSecret->AfterInit();
    m_PlayerSecret->lastVersion = m_AppVersion;
    engine::log::Info("Application.version {}", m_AppVersion);
}

void DataController::SaveData() {
    if (Pool::Get<Tarn::Game>().isDebugReset) return;
    IDataService* store = SecureStore();
    if (!store) {
        engine::log::Error("no protected store: the player record was not saved");
        return;
    }
    if (!store->SetObject(PLAYER_DATA_KEY, Pool::Get<PlayerSecret>())) {
        engine::log::Error("the player record could not be written; the stored one is kept");
        return;
    }
    store->Save();
}

void DataController::BehaviourStart() {
    EventController::RaiseEvent(EventList::NONE);
    engine::log::Info("emptyConfig : {}", Pool::Get<GameConfig>().emptyConfig.configData);
}

void DataController::OnEventRaise(const std::string& gameEvent, EventParam) {
    if (gameEvent == EventList::NONE) engine::log::Info("event none");
}

void DataController::BehaviourPauseApp(bool isPause) {
    if (isPause) SaveData();
}

void DataController::BehaviourQuitApp() { SaveData(); }

}  // namespace game::core
