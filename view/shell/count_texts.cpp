#include "view/shell/count_texts.h"

namespace view {

// Appended rather than `"x" + std::to_string(n)`: gcc 12 at -O3 takes a one-letter
// literal added to a temporary string for an overlapping copy (-Wrestrict).
std::string CountText(long long count) { return std::string("x").append(std::to_string(count)); }

std::string GainText(long long amount) { return std::string("+").append(std::to_string(amount)); }

}  // namespace view
