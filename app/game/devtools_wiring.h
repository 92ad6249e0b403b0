#pragma once

#include "devtools/cheat_code.h"
#include "puzzle/solver/auto_solve.h"

namespace fizzwell {

// The developer menu's game entries, reaching the game scene that is built.
// `post` runs work on the main thread next frame (the sweep's next level).
void RegisterDevMenuEntries(devtools::CheatCode& menu, puzzle::Solve::MainThreadPost post);

}  // namespace fizzwell
