/*
 * Moves the player record between the protected store and the Pool, where the rest of the game
 * shares it. Waking publishes the configuration, then loads the stored record or falls back to the
 * Pool's defaults. Saving always writes whatever record the Pool holds at that moment, whether it
 * was triggered by a pause, a quit or a request flag checked in late update. A missing store is
 * logged and play goes on in memory.
 */
#include "game/core/record/data_controller.h"

#include <filesystem>
#include <utility>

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
    // Must come before the GameConfig read below, which would otherwise not see the scene's
    // configuration.
    if (m_GameConfig) Pool::Set(m_GameConfig);
    m_GameData = &Pool::Get<Tarn::Game>();
    m_GameData->interDelayConfig = Pool::Get<GameConfig>().interDelayConfig;
    LoadData();
}

void DataController::LoadData() {
    IDataService* store = SecureStore();
    // Copied by value, so the defaults do not depend on the pooled object that Pool::Set replaces
    // below.
    const PlayerSecret defaults = Pool::Get<PlayerSecret>();
    if (!store) {
        // Without stores the run plays from a fresh record and saves nothing.
        engine::log::Error("no protected store: the player record starts fresh");
        Pool::Set(std::make_shared<PlayerSecret>(defaults));
    } else if (std::optional<PlayerSecret> stored = store->FindObject<PlayerSecret>(PLAYER_DATA_KEY)) {
        Pool::Set(std::make_shared<PlayerSecret>(std::move(*stored)));
    } else {
        // A damaged or unreadable entry gives the defaults (the store and the
        // JSON service have logged why); the next save replaces it, so a copy
        // is kept first for support to look at.
        if (store->HasStoredEntry(PLAYER_DATA_KEY)) KeepDamagedRecordAside(*store);
        Pool::Set(std::make_shared<PlayerSecret>(defaults));
    }
    // Fetched only after Pool::Set, so the pointer refers to the record just installed.
    m_PlayerSecret = &Pool::Get<PlayerSecret>();
    m_PlayerSecret->AfterInit();
    // Set after AfterInit(), which therefore runs while the record still carries the version it
    // was stored with.
    m_PlayerSecret->lastVersion = m_AppVersion;
    engine::log::Info("Application.version {}", m_AppVersion);
}

void DataController::KeepDamagedRecordAside(const IDataService& store) {
    const std::filesystem::path copy = store.KeepAside(PLAYER_DATA_KEY);
    if (copy.empty()) {
        engine::log::Error(
            "the stored player record is damaged and no copy could be kept; starting from a fresh record");
    } else {
        engine::log::Error(
            "the stored player record is damaged; it was copied to {} and the game starts from a fresh "
            "record",
            copy.string());
    }
    // Set whether or not a copy could be kept: the player starts afresh in both cases.
    m_RecordNotice = kDamagedRecordNotice;
}

std::string DataController::TakeRecordNotice() { return std::exchange(m_RecordNotice, std::string()); }

void DataController::SaveData() {
    m_SaveRequested = false;  // this write covers what was asked for
    // Blocks every save, including those on pause and quit, and drops the pending request.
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
    // Reached only once the new record was accepted; a refused one returns above.
    store->Save();
}

void DataController::BehaviourStart() {
    EventController::RaiseEvent(EventList::NONE);
    engine::log::Info("emptyConfig : {}", Pool::Get<GameConfig>().emptyConfig.configData);
}

void DataController::OnEventRaise(const std::string& gameEvent, EventParam) {
    if (gameEvent == EventList::NONE) engine::log::Info("event none");
}

void DataController::BehaviourLateUpdate(float) {
    if (m_SaveRequested) SaveData();
}

void RequestRecordSave() {
    if (auto* data = Controllers::Get<DataController>()) data->RequestSave();
}

void DataController::BehaviourPauseApp(bool isPause) {
    // Returning from a pause writes nothing.
    if (isPause) SaveData();
}

// Writes even when no save was requested, so changes nobody flagged are stored too.
void DataController::BehaviourQuitApp() { SaveData(); }

}  // namespace game::core
