#pragma once

namespace services {

// What the game runs on; chooses the ad ids and whether the tracking
// permission exists (iOS only). The desktop build is Desktop unless a run
// says otherwise, so the phone behaviour can be tried on this machine.
enum class DevicePlatform { Desktop, Android, IOS };

}  // namespace services
