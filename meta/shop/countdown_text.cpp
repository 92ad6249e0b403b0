/*
 * Formats seconds as a clock label, leaving out the hours while they are zero.
 */
#include "meta/shop/countdown_text.h"

#include <cmath>
#include <cstdio>

namespace meta {

std::string CountdownText(double secondsLeft) {
    const long long total = secondsLeft > 0 ? static_cast<long long>(std::floor(secondsLeft)) : 0;
    // For example, 3725.9 becomes 3725, then 1 h, 2 min and 5 s: "1:02:05".
    const long long hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    char text[32];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
    return text;
}

}  // namespace meta
