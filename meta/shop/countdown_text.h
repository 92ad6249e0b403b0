#pragma once

#include <string>

namespace meta {

// A countdown as shown on the shop's buttons: "mm:ss", or "h:mm:ss" once it
// reaches an hour. Whole seconds, rounded down; below zero shows as zero.
std::string CountdownText(double secondsLeft);

}  // namespace meta
