#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/online_scene.h"
#include "app/game/scene_hooks.h"
#include "engine/app/engine_services.h"

namespace puzzle {
class ICryptoRandom;
class IUniformRandom;
}  // namespace puzzle

namespace view {
class EngineSoundPlayer;
class GamePlayGroup;
class UIGroup;
}  // namespace view

namespace fizzwell {

// Things the scene needs to outlive it.
struct GameSceneKeep {
    GameSceneKeep();
    ~GameSceneKeep();
    GameSceneKeep(const GameSceneKeep&) = delete;
    GameSceneKeep& operator=(const GameSceneKeep&) = delete;
    std::unique_ptr<view::EngineSoundPlayer> soundPlayer;
    // The random sources the puzzle helpers draw from while the scene lives.
    std::unique_ptr<puzzle::IUniformRandom> uniformRandom;
    std::unique_ptr<puzzle::ICryptoRandom> seededBytes;
    // The scene's screen hooks that are still empty, as "screen.member".
    std::function<std::vector<std::string>()> unsetHooks;
    // A worker is still on an answer the play waits for: the level a level
    // start waits for, the level's par, or a hint's search.
    std::function<bool()> isAwaitingWorker;
    // The leaderboard controller and pages, with the flag images.
    OnlineScene online;
};

// The scene the player gets. Controllers that outlive scene changes hang
// beneath the static container, in the order their start-up needs: the
// services first (everything else reaches stores and ads through them),
// then the player record, then sound. The play field and the screen shell
// follow, and the event bus comes last, with the game controller beneath
// it, so that it finds everything when it starts. Throws
// puzzle::io::ConfigError when the configuration is broken.
void BuildGameScene(engine::Scene& scene, const engine::EngineServices& services, const std::string& assetsDir,
                    const SceneHooks& hooks, GameSceneKeep& keep);

}  // namespace fizzwell
