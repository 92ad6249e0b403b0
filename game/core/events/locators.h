#pragma once

namespace game::core {

// A controller that registers itself with Controllers (Controllers::Add with
// its own class) when the bus starts up. Only objects at most two levels
// below the static container's controller parent or below the bus are asked.
class IController {
public:
    virtual ~IController() = default;
    virtual void LocateController() = 0;
};

// A screen group that registers itself with Pool (Pool::Set with its own
// class) when the bus starts up. Every active one in the scene is asked.
class IGroup {
public:
    virtual ~IGroup() = default;
    virtual void LocateGroup() = 0;
};

}  // namespace game::core
