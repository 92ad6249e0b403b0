#pragma once

#include <string>

namespace view {

// The counts the screens show beside an item or a reward.
// How many of an item there are or a pack holds: "x3".
std::string CountText(long long count);
// What the player gains: "+25".
std::string GainText(long long amount);

}  // namespace view
