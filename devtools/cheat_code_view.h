#pragma once

#include "devtools/cheat_code.h"

namespace devtools {

// Builds the menu's GUI for one frame over a screen of `width` x `height`
// pixels: the access-code screen or the entry list, sized from the width.
void BuildCheatCodeGui(CheatCode& menu, int width, int height);

}  // namespace devtools
