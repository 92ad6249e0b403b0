#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/game/game_options.h"
#include "app/game/game_scene.h"
#include "devtools/cheat_code.h"
#include "devtools/imgui_overlay.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include "engine/app/input_recorder.h"
#include "engine/app/script.h"
#include "engine/app/sdl_platform.h"
#include "engine/app/url_opener.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/dispatcher.h"
#include "engine/input/input_system.h"
#include "engine/net/http_client.h"
#include "engine/notify/desktop_notifications.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/resources.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/scene.h"
#include "engine/util/json.h"

namespace fizzwell {

// The game process: the platform, the frame loop and the scene, driven by
// the player or by a script.
class GameApp final : public engine::ScriptHost {
public:
    explicit GameApp(GameOptions options);
    ~GameApp() override;

    // Runs to the end; returns the process exit code.
    int Run();

    // What `tube I` taps, once a play field exists.
    void SetTubeTapper(std::function<bool(int)> tapper) { m_TubeTapper = std::move(tapper); }
    // Adds a section to the `state FILE.json` dump.
    void AddStateSection(std::string name, std::function<engine::Json()> section) {
        m_StateSections.emplace_back(std::move(name), std::move(section));
    }

    // ScriptHost
    void Pointer(engine::ScriptCommand::Kind kind, engine::Vec2 canvas) override;
    bool TapTube(int index) override;
    bool TapButton(const std::string& name) override;
    void Key(const std::string& name) override;
    void Text(const std::string& text) override;
    std::string Shot(const std::string& path) override;
    std::string State(const std::string& path) override;
    std::string AdvanceClock(double seconds) override;
    void Background() override;
    void Quit() override { m_Quit = true; }

private:
    bool Start();
    // The --switch settings onto the run's switches; why one was refused.
    std::string ApplySwitchSettings();
    // Adds the level's result and moves to the recorded bug report.
    void NoteLevelInRecord();
    void HandleInput(const engine::InputEvent& event);
    void Step();
    void Render();
    void RunWindowed();
    void RunHeadless();
    void OnPause();
    // The developer menu, when the game scene runs: built at start, fed the
    // pointer while it shows, drawn over the scene.
    void StartDevMenu();
    bool DevMenuOpen() const { return m_DevMenu && m_DevMenu->IsOpen(); }
    void DevMenuPointer(const engine::InputEvent& event);
    bool DevMenuButton(const std::string& name);
    void DrawDevMenu(engine::RenderBackend& target);
    std::unique_ptr<devtools::CheatCode> m_DevMenu;
    std::unique_ptr<devtools::ImGuiOverlay> m_DevOverlay;
    bool m_DevPointerDown = false;
    bool m_ShowFps = false;
    bool m_ShowReporter = false;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_LogLines;  // the reporter's lines
    bool DevOverlayShown() const { return DevMenuOpen() || m_ShowFps || m_ShowReporter; }
    void AddEngineDevEntries();
    void BuildDevOverlay(int width, int height);

    GameOptions m_Options;
    std::filesystem::path m_DataDir;
    engine::Clock m_Clock;
    engine::Dispatcher m_Dispatcher;
    engine::HttpClient m_Http;
    std::unique_ptr<engine::UrlOpener> m_UrlOpener;
    // Before the scene, which schedules reminders as it quits.
    std::unique_ptr<engine::DesktopNotifications> m_Notifications;
    struct NotedCommands {
        std::mutex mutex;
        std::vector<std::vector<std::string>> commands;
    };
    std::unique_ptr<engine::SdlPlatform> m_Platform;
    std::unique_ptr<engine::Resources> m_Resources;
    std::unique_ptr<engine::Audio> m_Audio;
    std::unique_ptr<engine::PreferenceStore> m_Prefs;
    GameSceneKeep m_SceneKeep;  // outlives the scene
    std::unique_ptr<engine::Scene> m_Scene;
    std::unique_ptr<engine::InputSystem> m_Input;
    std::unique_ptr<engine::ScriptRunner> m_Script;
    std::unique_ptr<engine::InputRecorder> m_Recorder;
    std::optional<std::uint64_t> m_ScriptSeed;
    engine::SceneRenderer m_Renderer;
    std::function<bool(int)> m_TubeTapper;
    std::vector<std::pair<std::string, std::function<engine::Json()>>> m_StateSections;
    std::int64_t m_FramesDrawn = 0;  // windowed frames that reached the screen
    // Seconds a script moved the device clock on.
    double m_WallOffset = 0;
    bool m_Quit = false;
    int m_ExitCode = 0;
};

}  // namespace fizzwell
