#pragma once

namespace game::core {

// Interstitials shown today before each longer wait applies; 0 disables a
// step. The 30-second step is the floor and its count is not read.
struct InterDelayConfig {
    int inter30CountRequire = 0;
    int inter45CountRequire = 0;
    int inter60CountRequire = 0;
    int inter90CountRequire = 0;
    int inter120CountRequire = 0;
};

}  // namespace game::core
