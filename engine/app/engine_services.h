#pragma once

#include <string>

namespace engine {

class Audio;
class Clock;
class DesktopNotifications;
class Dispatcher;
class HttpClient;
class InputSystem;
class PreferenceStore;
class Resources;
class Scene;
class UrlOpener;

// The engine services a running game hands to the code that assembles its
// scene. Pointers, because headless tools and tests leave some out.
struct EngineServices {
    Scene* scene = nullptr;
    Clock* clock = nullptr;
    Dispatcher* dispatcher = nullptr;
    HttpClient* http = nullptr;
    Audio* audio = nullptr;
    PreferenceStore* prefs = nullptr;
    InputSystem* input = nullptr;
    Resources* resources = nullptr;
    // Web pages and mail links leave the game through it.
    UrlOpener* urlOpener = nullptr;
    // The player's data directory; empty when the run keeps no files.
    std::string dataDir;
    // The desktop's reminders; absent in headless runs and tests.
    DesktopNotifications* notifications = nullptr;
};

}  // namespace engine
