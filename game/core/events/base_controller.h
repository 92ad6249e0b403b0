#pragma once

#include "game/core/events/base_behaviour.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"

// The shared objects the accessors name. They live in other folders and in
// the layers above; only their names are needed here. Each accessor is a
// template whose type defaults to one of them, so nothing is instantiated
// until a caller that sees the full type uses it.
namespace game::core {
namespace Tarn {
struct Game;
}
struct PlayerSecret;
struct GameConfig;
}  // namespace game::core

namespace view {
class GamePlayGroup;
class UIGroup;
}  // namespace view

namespace services {
class ServicesController;
}

namespace game::core {

// The base of the game's controllers: read-only access to the shared
// objects, resolved through the registries on every call, so a record that
// Pool::Set replaces is seen at once. Hold on to none of the answers.
class BaseController : public BaseBehaviour {
public:
    using BaseBehaviour::BaseBehaviour;

    // Absent until the services controller has registered itself.
    template <class T = ::services::ServicesController>
    T* Services() const {
        return Controllers::Get<T>();
    }
    // The run's switches.
    template <class T = Tarn::Game>
    T& Game() const {
        return Pool::Get<T>();
    }
    // The play field.
    template <class T = ::view::GamePlayGroup>
    T& GamePlay() const {
        return Pool::Get<T>();
    }
    // The player record.
    template <class T = PlayerSecret>
    T& PlayerData() const {
        return Pool::Get<T>();
    }
    // The screen shell.
    template <class T = ::view::UIGroup>
    T& UI() const {
        return Pool::Get<T>();
    }
    // The static configuration asset.
    template <class T = GameConfig>
    T& Config() const {
        return Pool::Get<T>();
    }
};

}  // namespace game::core
