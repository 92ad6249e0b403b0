#pragma once

#include <memory>
#include <string>

#include "game/core/config/game_config.h"
#include "game/core/events/base_controller.h"
#include "game/core/events/event_behaviour.h"
#include "game/core/events/event_listener.h"
#include "game/core/events/locators.h"
#include "game/core/record/player_secret.h"

namespace game::core {

class IDataService;

// Loads the player record once when the bus wakes the controllers, shares it
// through the Pool, and stores it when the app pauses or quits, and at the end
// of a frame in which something asked for a save (coins, stocks, owned items,
// lives: what a killed game must not roll back). Put it before every
// controller that reads the record in its own wake-up or start call.
class DataController : public engine::ComponentOf<DataController, BaseController>,
                       public IController,
                       public IEventListener,
                       public IEventAwake,
                       public IEventStart,
                       public IEventLateUpdate,
                       public IEventPauseApp,
                       public IEventQuitApp {
public:
    static constexpr const char* PLAYER_DATA_KEY = "PlayerData";

    // The configuration the scene gives it, and the app's version text.
    void SetGameConfig(std::shared_ptr<GameConfig> config) { m_GameConfig = std::move(config); }
    void SetAppVersion(std::string version) { m_AppVersion = std::move(version); }

    void LoadData();
    void SaveData();
    // Asks for a SaveData() at the end of this frame: several changes in one
    // frame are stored together, in one write.
    void RequestSave() { m_SaveRequested = true; }

    // What the player is told when their stored record could not be read.
    static constexpr const char* kDamagedRecordNotice = "Your saved progress could not be read. A fresh game starts.";
    // The notice for the player about the last load, once: empty afterwards,
    // and empty when the record loaded (or there was none yet).
    std::string TakeRecordNotice();

    bool IsActive() const override { return engine::Component::IsActive(); }
    void LocateController() override { Controllers::Add(this); }
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourLateUpdate(float deltaTime) override;
    void BehaviourPauseApp(bool isPause) override;
    void BehaviourQuitApp() override;

private:
    IDataService* SecureStore() const;
    void KeepDamagedRecordAside(const IDataService& store);

    std::shared_ptr<GameConfig> m_GameConfig;
    Tarn::Game* m_GameData = nullptr;
    PlayerSecret* m_PlayerSecret = nullptr;
    std::string m_AppVersion;
    std::string m_RecordNotice;
    bool m_SaveRequested = false;
};

// RequestSave() on the scene's data controller, when there is one (a scene
// without it keeps the change in memory, as before).
void RequestRecordSave();

}  // namespace game::core
