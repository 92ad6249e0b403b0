#pragma once

#include "devtools/cheat_code.h"

namespace fizzwell {

// The developer menu's game entries, reaching the game scene that is built.
void RegisterDevMenuEntries(devtools::CheatCode& menu);

}  // namespace fizzwell
