#pragma once

#include <string>
#include <vector>

namespace game::play {
class GameController;
}

namespace fizzwell {

struct PlayScreens;

// The scene's screen hooks that are empty, as "screen.member" (the
// controller's groups, "playScreen" for the two play screens, "plainEnd"
// for the older end screen). A group whose ForEach misses a member reports
// "screen.<member not listed in ForEach>".
std::vector<std::string> UnsetHooks(const game::play::GameController& controller, const PlayScreens& screens);

// The hooks whose screen is not built yet. Each later piece of work that
// builds one of these screens wires its hooks and takes them off the list.
const std::vector<std::string>& HooksNotBuiltYet();

// Debug builds log each unset hook that is not on that list as a warning.
void WarnOfUnsetHooks(const game::play::GameController& controller, const PlayScreens& screens);

}  // namespace fizzwell
