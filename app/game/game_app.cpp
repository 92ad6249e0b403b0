/*
 * Starts the program, runs its frames and shuts it down, with or without a window. Start builds
 * the services in order of dependence, from platform to scene, and hands the scene raw pointers
 * and callbacks into this object, which therefore has to outlive it. Step then moves everything on
 * by one fixed sixtieth of a second, driven by a script in a headless run and by the frame loop in
 * a windowed one. Script commands and real input meet in the same handlers, which give an open
 * developer menu precedence over the game. Run ends by closing the recording, telling the scene to
 * quit and saving, and turns failures into exit codes.
 */
#include "app/game/game_app.h"

#include <cstdlib>

#include "app/game/devtools_wiring.h"
#include "devtools/cheat_code_view.h"
#include "devtools/game_entries.h"

#include <imgui.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>

#include "app/game/demo_scene.h"
#include "app/game/game_scene.h"
#include "app/game/play_field_demo.h"
#include "engine/app/url_opener.h"
#include "game/core/config/game_switches.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "puzzle/solver/auto_solve.h"
#include "engine/app/frame_loop.h"
#include "engine/core/log.h"
#include "engine/prefs/data_dir.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/tree_dump.h"
#include "services/config/services_config.h"

namespace fizzwell {

using engine::log::Error;
using engine::log::Info;
using engine::log::Warn;

namespace {

// A frame over half the 60 Hz budget here drops frames on a slower device:
// logged with its length (--verbose), so a stall can be found and measured.
void NoteLongFrame(std::int64_t frame, double seconds) {
    // 0.5 / 60 s is about 8.3 ms, so a frame of 9 ms is logged and one of 8 ms is not.
    if (seconds > 0.5 / 60) Info("frame {} took {:.1f} ms", frame, seconds * 1e3);
}

}  // namespace

GameApp::GameApp(GameOptions options) : m_Options(std::move(options)) {}

GameApp::~GameApp() {
    // The scene's components may still talk to audio and preferences.
    m_Scene.reset();
    // Saved after the scene is gone, so that whatever its components stored while being destroyed
    // is written too. The store is null when Start stopped before opening it.
    if (m_Prefs) m_Prefs->Save();
}

// Returns false with m_ExitCode set: 2 for a bad script or switch, 1 when the platform, the
// preferences or the recording cannot be opened, 3 when the game scene throws. The order matters,
// since later steps use the objects made by earlier ones.
bool GameApp::Start() {
    // Solves started from any other thread then run where they are started.
    puzzle::Solve::AutoSolve::SetMainThread();
    engine::log::SetMinSeverity(m_Options.verbose ? engine::Severity::Debug : engine::Severity::Warning);

    if (!m_Options.scriptFile.empty()) {
        auto script = engine::LoadScript(m_Options.scriptFile);
        if (!script.error.empty()) {
            Error("{}", script.error);
            m_ExitCode = 2;
            return false;
        }
        // A recorded bug report names the seed its run drew from.
        for (const engine::ScriptCommand& command : script.commands)
            if (command.kind == engine::ScriptCommand::Kind::Seed) {
                // The first seed command wins. The search has to come before the commands are
                // moved into the runner below.
                m_ScriptSeed = static_cast<std::uint64_t>(command.number);
                break;
            }
        m_Script = std::make_unique<engine::ScriptRunner>(std::move(script.commands));
    }

    m_DataDir = m_Options.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(m_Options.dataDir);
    std::string error;
    engine::PlatformOptions platform;
    platform.headless = m_Options.headless;
    platform.width = m_Options.width;
    platform.height = m_Options.height;
    platform.sizeGiven = m_Options.windowGiven;
    // A headless run does not read the remembered window place; a windowed one passes it on
    // together with whether a size was given, and leaves the choice to the platform.
    if (!m_Options.headless) platform.remembered = engine::LoadWindowRect(m_DataDir);
    m_Platform = engine::SdlPlatform::Create(platform, error);
    if (!m_Platform) {
        Error("{}", error);
        m_ExitCode = 1;
        return false;
    }
    m_Resources = std::make_unique<engine::Resources>(m_Platform->Renderer(), m_Options.assetsDir, m_Options.fontFile);
    // Inline sprites in texts (the coin in prices) are the game's icons.
    if (m_Options.scene != "engine") m_Resources->SetInlineSpriteFolder("art/icons");
    m_Audio = std::make_unique<engine::Audio>(m_Options.assetsDir, !m_Options.headless);

    const std::filesystem::path& dataDir = m_DataDir;
    auto prefs = engine::PreferenceStore::Open(engine::PreferenceFile(dataDir));
    if (!prefs.store) {
        // A store held by another process gets its own message, because the player can cure that
        // by closing the other game or choosing another directory. Both cases end the start, so no
        // run goes on without a store.
        if (prefs.heldBy)
            Error(
                "another Fizzwell is already running with the data directory {} ({}); close it first, or start "
                "this one with another --data-dir",
                dataDir.string(), prefs.error);
        else
            Error("your progress cannot be kept: {}", prefs.error);
        m_ExitCode = 1;
        return false;
    }
    m_Prefs = std::move(prefs.store);

    // Applied before the scene is built, so that a bad setting ends the run early with code 2. The
    // scene can apply the same settings again through its hook, which drops the returned text.
    if (const std::string problem = ApplySwitchSettings(); !problem.empty()) {
        Error("{}", problem);
        m_ExitCode = 2;
        return false;
    }

    // Headless runs go faster than the wall clock: the device's date-time
    // follows the fixed steps instead, so a scripted wait of five minutes is
    // five minutes to the countdowns that read it. A script's `clock` moves
    // it on, windowed or not.
    const auto wallStart = std::chrono::system_clock::now();
    const bool headless = m_Options.headless;
    // With 300 s added by AdvanceClock and 2 s of stepped time, a headless run reads wallStart
    // plus 302 s. A windowed run reads the system clock plus 300 s.
    m_Clock.SetWallSource([this, wallStart, headless] {
        const double since = m_WallOffset + (headless ? m_Clock.RealTime() : 0);
        // The headless base stays at the start time, because the stepped time is added to it; a
        // moving base would count the passing time twice.
        const auto base = headless ? wallStart : std::chrono::system_clock::now();
        return base +
               std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(since));
    });

    // The command line beats the script, and the script beats a random seed. The tests look at
    // whether a seed was given and not at its value, so a seed of 0 counts.
    const std::uint64_t seed = m_Options.seedGiven ? m_Options.seed
                               : m_ScriptSeed      ? *m_ScriptSeed
                                                   : std::random_device{}();
    // A seeded run, a replay of a recording and a recorded run draw every
    // random number, the shuffles' too, from the engine's seeded source.
    const bool isSeeded = m_Options.seedGiven || m_ScriptSeed || !m_Options.recordFile.empty();
    m_Scene = std::make_unique<engine::Scene>(m_Clock, seed);
    m_Input = std::make_unique<engine::InputSystem>(m_Scene->Root());
    m_Input->SetFit(m_Platform->Fit());
    if (!m_Options.recordFile.empty()) {
        // Made after the seed is settled, because the recorder takes it at construction.
        m_Recorder = std::make_unique<engine::InputRecorder>(m_Options.recordFile, seed);
        if (!m_Recorder->IsOpen()) {
            m_ExitCode = 1;
            return false;
        }
        // Events are stamped with the clock's frame number, the same counter that Run passes to
        // Finish.
        m_Input->SetObserver([this](const engine::InputEvent& e) { m_Recorder->Record(e, m_Clock.FrameCount()); });
    }

    // A headless run opens nothing outside the game; it notes the addresses
    // for the state dump instead.
    if (m_Options.headless) {
        auto recorder = std::make_unique<engine::RecordingUrlOpener>();
        // The raw pointer is taken before ownership moves to m_UrlOpener. Moving a unique_ptr does
        // not move the object, so the section's pointer holds for as long as m_UrlOpener keeps
        // this opener.
        AddStateSection("openedUrls", [opened = recorder.get()] { return engine::Json(opened->Opened()); });
        m_UrlOpener = std::move(recorder);
    } else {
        m_UrlOpener = std::make_unique<engine::SdlUrlOpener>();
    }
    // Reminders go to the desktop; a headless run only notes the commands
    // it would have run.
    if (m_Options.headless) {
        // Shared by the command runner and the state section, so the list lives as long as either
        // of them. The mutex covers a runner called on another thread.
        auto noted = std::make_shared<NotedCommands>();
        m_Notifications = std::make_unique<engine::DesktopNotifications>("Fizzwell", "fizzwell-reminder-",
                                                                         [noted](const std::vector<std::string>& argv) {
                                                                             std::lock_guard lock(noted->mutex);
                                                                             noted->commands.push_back(argv);
                                                                             // Zero is the usual exit status of a command that
                                                                             // succeeded.
                                                                             return 0;
                                                                         });
        AddStateSection("reminderCommands", [this, noted] {
            // Flushed before the lock is taken: the runner locks the same mutex, so waiting for it
            // while holding the lock could deadlock.
            m_Notifications->Flush();
            std::lock_guard lock(noted->mutex);
            return engine::Json(noted->commands);
        });
    } else {
        m_Notifications = std::make_unique<engine::DesktopNotifications>("Fizzwell", "fizzwell-reminder-");
    }
    // Filled by position, so the order here must follow the fields of EngineServices. The pointers
    // are borrowed; this object keeps the ownership.
    engine::EngineServices services{m_Scene.get(),     &m_Clock,        &m_Dispatcher, &m_Http,
                                    m_Audio.get(),     m_Prefs.get(),   m_Input.get(), m_Resources.get(),
                                    m_UrlOpener.get(), dataDir.string()};
    services.notifications = m_Notifications.get();
    // Also filled by position. The callbacks capture this object, so they must not be called after
    // it is destroyed.
    const SceneHooks hooks{
        [this](std::function<bool(int)> tapper) { SetTubeTapper(std::move(tapper)); },
        [this](std::string name, std::function<engine::Json()> section) {
            AddStateSection(std::move(name), std::move(section));
        },
        [this] { ApplySwitchSettings(); },
        [this] {
            return engine::Vec2{static_cast<float>(m_Options.width), static_cast<float>(m_Options.height)};
        },
        [url = m_Options.serverUrl](services::ServicesConfig& config) {
            // Without a server URL the configuration stays as it was. With one, the game,
            // leaderboard, remote configuration and analytics requests are all pointed at that
            // server. The file name is appended as it stands, so the URL should not end in a
            // slash.
            if (url.empty()) return;
            config.hosts.gameApiHost = url;
            config.hosts.leaderboardHost = url;
            config.remoteConfigUrl = url + "/remote_config.json";
            config.analytics.collector.url = url;
        },
        isSeeded,
        m_Options.platform == "ios"       ? services::DevicePlatform::IOS
        : m_Options.platform == "android" ? services::DevicePlatform::Android
                                          : services::DevicePlatform::Desktop};
    // Any name other than "engine" and "game" gives the play field demo. Of the three, just the
    // game scene starts the developer menu, so m_DevMenu and m_DevOverlay can be null, and the
    // code that uses them outside the menu tests for that.
    if (m_Options.scene == "engine") {
        BuildDemoScene(*m_Scene, services);
    } else if (m_Options.scene == "game") {
        try {
            BuildGameScene(*m_Scene, services, m_Options.assetsDir, hooks, m_SceneKeep);
            StartDevMenu();
            // The option counts levels from 1 and the record from 0, so an option of 5 stores 4.
            // Zero or less leaves the record's level alone.
            if (m_Options.level > 0) game::core::Pool::Get<game::core::PlayerSecret>().level = m_Options.level - 1;
        } catch (const std::exception& failure) {
            Error("the game cannot start: {}", failure.what());
            m_ExitCode = 3;
            return false;
        }
    } else {
        BuildPlayFieldDemo(*m_Scene, services, m_Options.assetsDir, hooks);
    }
    Info("started: {}x{}{}, assets {}, data {}", m_Options.width, m_Options.height,
         m_Options.headless ? " headless" : "", m_Options.assetsDir, dataDir.string());
    return true;
}

// Needs m_Recorder, which Run checks first, and has to run while the scene that answers the state
// sections is still there.
void GameApp::NoteLevelInRecord() {
    // The level's own account, for whoever reads the report: where the run
    // ended and the moves that led there (the replay makes the same).
    for (const auto& [name, section] : m_StateSections) {
        // The level reports through an unnamed section, and having "moves" is what tells it from
        // other unnamed ones. Absent values are noted as 0 or as an empty list, so a level 3
        // without money reads "level 3, coins 0".
        if (!name.empty()) continue;
        const engine::Json state = section();
        if (!state.is_object() || !state.contains("moves")) continue;
        m_Recorder->Note("level " + state.value("level", engine::Json(0)).dump() + ", coins " +
                         state.value("money", engine::Json(0)).dump());
        m_Recorder->Note("moves [from, to, layers]: " + state["moves"].dump());
        m_Recorder->Note("tubes (top first): " + state.value("tubes", engine::Json::array()).dump());
    }
}

// Returns an empty text on success. It stops at the first bad setting, and those before it stay
// applied.
std::string GameApp::ApplySwitchSettings() {
    for (const std::string& setting : m_Options.switches) {
        // Split at the first equals sign, so "A=B=C" sets A to "B=C".
        const auto equals = setting.find('=');
        std::string problem = equals == std::string::npos
                                  ? "--switch " + setting + ": expected NAME=VALUE"
                                  : game::core::Tarn::SetGameSwitch(game::core::Pool::Get<game::core::Tarn::Game>(),
                                                                    setting.substr(0, equals),
                                                                    setting.substr(equals + 1));
        if (!problem.empty()) return problem;
    }
    return {};
}

int GameApp::Run() {
    if (!Start()) return m_ExitCode;
    if (m_Platform->Headless())
        RunHeadless();
    else
        RunWindowed();
    // Done before the quit is broadcast, so the notes describe the level as the play left it.
    if (m_Recorder) {
        NoteLevelInRecord();
        m_Recorder->Finish(m_Clock.FrameCount());
    }
    // The next start opens where the player left the window.
    if (const auto placed = m_Platform->Placement())
        if (const std::string problem = engine::SaveWindowRect(m_DataDir, *placed); !problem.empty())
            Warn("the window's place is not kept: {}", problem);
    m_Scene->BroadcastQuit();
    // The quit call wrote the record; a refused write must not look like success.
    if (!m_Prefs->Save()) {
        Error("your progress could not be saved to {}: {}", m_Prefs->Path().string(), m_Prefs->SaveError());
        // An earlier failure keeps its own code; 4 is reported just when nothing else went wrong
        // before the save.
        if (m_ExitCode == 0) m_ExitCode = 4;
    }
    // Checked last, so a script error returns 1 even if the save failed too.
    if (m_Script && !m_Script->Error().empty()) {
        Error("{}", m_Script->Error());
        return 1;
    }
    return m_ExitCode;
}

namespace {
// Preference switches of the developer menu (integers, 1 = on).
constexpr const char* kDebugLogKey = "DebugLog";
constexpr const char* kMediationVerboseKey = "MediationVerboseLog";
}  // namespace

// Has to follow BuildGameScene, because the game's entries reach into the built scene. It also
// relies on the platform for the text size and on the preferences for the stored switches.
void GameApp::StartDevMenu() {
    // The access code is a setting of the machine, never a literal of the
    // build: without one a release build's menu stays shut.
    const char* code = std::getenv("FIZZWELL_DEV_ACCESS_CODE");
#ifdef NDEBUG
    const bool development = false;
#else
    const bool development = true;
#endif
    m_DevMenu = std::make_unique<devtools::CheatCode>(code ? code : "", development);
    AddEngineDevEntries();
    // Step drains the dispatcher before it updates the scene, so work posted during an update runs
    // in the following step.
    RegisterDevMenuEntries(*m_DevMenu, [this](std::function<void()> work) { m_Dispatcher.Post(std::move(work)); });
    devtools::CheatCode* menu = m_DevMenu.get();
    // The switch entries are added by the open callback and not here, so the Game is fetched from
    // the pool at the time the menu opens.
    m_DevMenu->onCheatCodeOpen.push_back(
        [menu] { devtools::AddGameSwitchEntries(*menu, game::core::Pool::Get<game::core::Tarn::Game>()); });
    m_DevMenu->onCheatCodeStateChange.push_back(
        [](devtools::ShowCheatCodeState state) { Info("developer menu: state {}", static_cast<int>(state)); });
    // A width of 1080 pixels gives 40-pixel text. At 270 the division gives 10, which is raised to
    // the minimum of 12.
    const int fontPixels = std::max(12, m_Platform->Renderer().OutputWidth() / 27);
    m_DevOverlay = std::make_unique<devtools::ImGuiOverlay>("/usr/share/fonts/truetype/lato/Lato-Regular.ttf",
                                                            static_cast<float>(fontPixels));
    // The callback runs when a state dump is written, so it shows the menu as it is at that
    // moment. It holds a plain pointer and depends on m_DevMenu staying in place.
    AddStateSection("devMenu", [menu] {
        engine::Json titles = engine::Json::array();
        for (devtools::CheatCodeParam* entry : menu->VisibleEntries()) titles.push_back(entry->buttonText);
        return engine::Json{{"state", static_cast<int>(menu->showCheatCodeState())},
                            {"cornerTaps", menu->TestIndex()},
                            {"message", menu->Message()},
                            {"visibleEntries", titles}};
    });
}

void GameApp::AddEngineDevEntries() {
    using devtools::CheatCodeParam;
    devtools::CheatCode* menu = m_DevMenu.get();
    // Keeps the last 200 log lines for the reporter window, dropping the oldest. The sink locks
    // internally, so lines may arrive from any thread.
    m_LogLines = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(200);
    engine::log::AddSink(m_LogLines);
    // A stored 1 turns the full log on even without --verbose. Any other value changes nothing, so
    // it does not quieten a run that was started verbose.
    if (m_Prefs && m_Prefs->GetInt(kDebugLogKey) == 1) engine::log::SetMinSeverity(engine::Severity::Debug);
    menu->AddCheatCodeButton("Show Reporter", [this, menu](CheatCodeParam&) {
        m_ShowReporter = true;
        // The menu has to be hidden here, because the reporter is drawn only while the menu is
        // closed.
        menu->SetCheatCodeState(devtools::ShowCheatCodeState::Hide);
    });
    menu->AddCheatCodeButton("Show FPS", [this](CheatCodeParam& entry) {
        m_ShowFps = !m_ShowFps;
        entry.buttonText = m_ShowFps ? "Hide FPS" : "Show FPS";
    });
    menu->AddCheatCodeButton("Toggle Debug Log", [this](CheatCodeParam& entry) {
        // Holds the state after the press: from Debug the log goes back to Warning and stores 0,
        // from anything else it goes to Debug and stores 1. In a run started with --verbose the
        // first press therefore turns it off.
        const bool full = engine::log::MinSeverity() != engine::Severity::Debug;
        engine::log::SetMinSeverity(full ? engine::Severity::Debug : engine::Severity::Warning);
        if (m_Prefs) m_Prefs->SetInt(kDebugLogKey, full ? 1 : 0);
        entry.buttonText = std::string("Debug Log: ") + (full ? "enabled" : "disabled");
    });
    menu->AddCheatCodeButtonWithInput("Time Scale",
                                      [this, menu](CheatCodeParam& entry) {
                                          const auto scale = devtools::ParseDecimalNumber(
                                              entry.inputParams.front().value);
                                          // Text that is no number, or one outside 0 to 100,
                                          // leaves the present speed as it is and shows a message.
                                          // Both ends of the range are accepted.
                                          if (!scale || *scale < 0 || *scale > 100) {
                                              menu->SetMessage("Time Scale: a number from 0 to 100");
                                              return;
                                          }
                                          m_Clock.SetTimeScale(*scale);
                                      },
                                      {{"", "2"}});
    // Used for the first title and again after each press, so the title shows the stored value.
    // Without a store it shows 0.
    const auto verboseTitle = [this] {
        return "Mediation Verbose Log: " + std::to_string(m_Prefs ? m_Prefs->GetInt(kMediationVerboseKey) : 0);
    };
    menu->AddCheatCodeButton(verboseTitle(), [this, verboseTitle](CheatCodeParam& entry) {
        // A stored 1 becomes 0; anything else, an unset value included, becomes 1.
        if (m_Prefs) m_Prefs->SetInt(kMediationVerboseKey, m_Prefs->GetInt(kMediationVerboseKey) == 1 ? 0 : 1);
        entry.buttonText = verboseTitle();
    });
    menu->AddCheatCodeButton("Mediation Debugger", [menu](CheatCodeParam&) {
        menu->SetMessage("Mediation Debugger: the desktop's house ad network has no debugging screen");
    });
    menu->AddCheatCodeButton("RESET Player Data!!!!!", [this](CheatCodeParam&) {
        // The record must not be written back on the way out.
        game::core::Pool::Get<game::core::Tarn::Game>().isDebugReset = true;
        if (m_Prefs) {
            // Deleted and saved at once, after the flag above is set. Run still broadcasts the
            // quit and saves again on the way out, which is why the flag has to be in place by
            // then.
            m_Prefs->DeleteAll();
            m_Prefs->Save();
        }
        Warn("developer menu: every stored preference deleted; quitting");
        // Both run loops test this flag, so the run ends through the normal shutdown in Run and
        // not from inside the menu's callback.
        m_Quit = true;
    });
}

// Called from within the overlay's frame in Step; the ImGui calls are valid only there. Sizes are
// in output pixels.
void GameApp::BuildDevOverlay(int width, int height) {
    if (DevMenuOpen()) devtools::BuildCheatCodeGui(*m_DevMenu, width, height);
    if (m_ShowFps) {
        // The last pair makes the position that of the window's top right corner: at a width of
        // 1080 its right edge stands at 1070, however wide the text becomes.
        ImGui::SetNextWindowPos({static_cast<float>(width) - 10, 10}, 0, {1, 0});
        ImGui::SetNextWindowBgAlpha(0.5f);
        ImGui::Begin("Fps", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
        ImGui::Text("%.0f FPS", static_cast<double>(ImGui::GetIO().Framerate));
        ImGui::End();
    }
    if (m_ShowReporter && !DevMenuOpen()) {
        // Covers the lower half of the output over its full width.
        ImGui::SetNextWindowPos({0, static_cast<float>(height) / 2});
        ImGui::SetNextWindowSize({static_cast<float>(width), static_cast<float>(height) / 2});
        ImGui::Begin("Reporter", nullptr, ImGuiWindowFlags_NoDecoration);
        if (ImGui::Button("Close")) m_ShowReporter = false;
        ImGui::BeginChild("Lines");
        // The line is passed as an argument and not as the format, so a percent sign in a log
        // message is printed as it is.
        for (const std::string& line : m_LogLines->last_formatted()) ImGui::TextWrapped("%s", line.c_str());
        ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
        ImGui::End();
    }
}

void GameApp::DevMenuPointer(const engine::InputEvent& event) {
    // Events carry canvas coordinates, while the overlay is laid out in output pixels.
    const engine::Vec2 pixels = m_Input->Fit().ToPixels(event.canvas);
    using T = engine::InputEvent::Type;
    // A move carries the button state left by the last press or release. Down, Move, Up thus
    // reaches the overlay as pressed, pressed, released, and a move without a press as released.
    if (event.type == T::Down || event.type == T::Up || event.type == T::Move)
        m_DevOverlay->Pointer(pixels, event.type == T::Down || (event.type == T::Move && m_DevPointerDown));
    if (event.type == T::Down) m_DevPointerDown = true;
    if (event.type == T::Up) m_DevPointerDown = false;
}

// Lets a script work the menu by titles. Close, Send and Search are taken before the entries, so
// an entry with one of those titles cannot be reached here. False means that nothing matched.
bool GameApp::DevMenuButton(const std::string& name) {
    using Field = devtools::CheatCode::FieldRef;
    // A name that does not decode as script text is used as it stands.
    const std::string title = engine::DecodeScriptText(name).value_or(name);
    devtools::CheatCode& menu = *m_DevMenu;
    if (title == "Close" || title == "Send") {
        menu.SetCheatCodeState(devtools::ShowCheatCodeState::Hide);
        return true;
    }
    if (title == "Search") {
        menu.Focus({Field::Kind::Search, {}, 0});
        return true;
    }
    // The whole title is tried first, so an entry with a slash in its own title is pressed and not
    // split.
    if (menu.Press(title)) return true;
    // "TITLE/N" focuses an entry's input N (from 1); "TITLE/OPTION" chooses
    // a drop-down option.
    const auto slash = title.rfind('/');
    // Split at the last slash, so "A/B/2" means part 2 of the entry "A/B".
    if (slash == std::string::npos) return false;
    devtools::CheatCodeParam* entry = menu.GetCheatCodeParam(title.substr(0, slash));
    if (!entry) return false;
    const std::string part = title.substr(slash + 1);
    if (entry->type == devtools::CheatCodeType::ButtonWithInputText) {
        const auto index = devtools::ParseWholeNumber(part);
        // Scripts count inputs from 1 and the menu from 0: "Time Scale/1" focuses input 0. Zero, a
        // number above the entry's count and text that is no whole number are refused.
        if (!index || *index < 1 || *index > static_cast<long long>(entry->inputParams.size())) return false;
        menu.Focus({Field::Kind::Input, entry->buttonText, static_cast<int>(*index - 1)});
        return true;
    }
    const auto& options = entry->dropdownParam.options;
    // The first option with the same text is chosen. An entry without options falls through to
    // false.
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i] == part) return menu.Choose(entry->buttonText, static_cast<int>(i));
    return false;
}

void GameApp::DrawDevMenu(engine::RenderBackend& target) {
    if (m_DevOverlay && DevOverlayShown()) m_DevOverlay->Draw(target);
}

// Time moves first, then posted work and network answers are delivered, and the scene updates
// last, so it sees all of them in the same frame.
void GameApp::Step() {
    m_Clock.Tick(1.0 / 60);
    m_Dispatcher.Drain();
    m_Http.Poll();
    m_Scene->Update();
    if (m_DevOverlay && DevOverlayShown()) {
        engine::RenderBackend& out = m_Platform->Renderer();
        // The overlay is built once per step, after the update, and merely drawn elsewhere.
        // Drawing a frame twice, as a screenshot may, does not advance its input or timing.
        m_DevOverlay->Frame(1.0f / 60, out.OutputWidth(), out.OutputHeight(),
                            [&] { BuildDevOverlay(out.OutputWidth(), out.OutputHeight()); });
    }
}

// Draws the scene and then the menu on top, without presenting. Shot uses this; the windowed loop
// does the same two draws into its frame recorder.
void GameApp::Render() {
    m_Renderer.Render(*m_Scene, m_Platform->Renderer(), *m_Resources);
    DrawDevMenu(m_Platform->Renderer());
}

// Steps without drawing, so pixels are produced only when a script asks for a screenshot. The loop
// ends on a script error, a quit or the end of the script.
void GameApp::RunHeadless() {
    if (!m_Script) {
        Warn("--headless without --script runs one frame and stops");
        Step();
        return;
    }
    while (!m_Quit) {
        // Headless time stands still while a worker is on an answer the play
        // waits for: a script's level starts on the frame after its choice,
        // the par is known when the level is won (its reward is in the win's
        // save), and a hint answers before its time-out counts a frame,
        // however fast or loaded the machine, so a run plays out the same
        // every time.
        while (m_SceneKeep.isAwaitingWorker && m_SceneKeep.isAwaitingWorker()) engine::SdlPlatform::Sleep(0.001);
        // Taken after the wait above, so time spent waiting for a worker is not logged as a long
        // frame.
        const double started = engine::SdlPlatform::Seconds();
        // The script acts before the step, so its commands take effect in the frame that follows
        // at once.
        m_Script->Frame(*this);
        if (!m_Script->Error().empty() || m_Quit) break;
        Step();
        NoteLongFrame(m_Clock.FrameCount(), engine::SdlPlatform::Seconds() - started);
        // Tested after the step, so the script's last commands still get a frame.
        if (m_Script->Finished()) break;
    }
}

// Each pass polls events, lets the loop run the steps that are due, draws into a recorder and
// sleeps for what remains. During a pause it only polls.
void GameApp::RunWindowed() {
    engine::FrameLoop loop({[this](const engine::InputEvent& e) { HandleInput(e); },
                            [this] {
                                if (m_Script) {
                                    m_Script->Frame(*this);
                                    // A script error ends the run here; Run reports the text
                                    // afterwards. Returning false tells the loop to stop stepping.
                                    if (!m_Script->Error().empty()) m_Quit = true;
                                    if (m_Quit) return false;
                                }
                                Step();
                                return !m_Quit;
                            }});
    engine::FrameRecorder frame(m_Platform->Renderer());
    const bool vsync = m_Platform->VSync();
    std::vector<engine::InputEvent> events;
    double last = engine::SdlPlatform::Seconds();
    bool wasPaused = false;
    while (!m_Quit) {
        events.clear();
        m_Platform->PollEvents(events);
        if (m_Platform->QuitRequested()) break;
        if (m_Platform->TakeResized()) {
            // The new fit comes first, so later events are mapped to the new size. The frame is
            // invalidated because an equal picture would otherwise not be drawn again.
            m_Input->SetFit(m_Platform->Fit());
            m_Resources->Clear();  // rasterise again at the new size
            frame.Invalidate();
        }
        // The window's content may be lost although the game's picture has not changed, so the
        // next frame has to be drawn in any case.
        if (m_Platform->TakeExposed()) frame.Invalidate();
        const bool paused = m_Platform->Paused();
        // Acts on the change and not on the state, so the scene hears of a pause or a resume once
        // and the save in OnPause is not repeated with each pass.
        if (paused != wasPaused) {
            wasPaused = paused;
            if (paused)
                OnPause();
            else
                m_Scene->BroadcastPause(false);
            Info("{}", paused ? "paused" : "resumed");
        }
        const double now = engine::SdlPlatform::Seconds();
        const double elapsed = now - last;
        // Updated in paused passes too, so the first pass after a resume measures about the last
        // 0.05 s sleep and not the whole pause.
        last = now;
        if (paused) {
            // Skipping the rest of the pass keeps game time still. Events polled meanwhile are
            // cleared by the next pass without reaching the game.
            loop.Reset();
            engine::SdlPlatform::Sleep(0.05);
            continue;
        }
        loop.Pass(events, elapsed);
        if (m_Quit) break;
        // A frame equal to the one on screen is neither drawn nor presented.
        frame.Begin();
        // Drawn into the recorder and not to the screen, so that the result can be compared before
        // anything is presented.
        m_Renderer.Render(*m_Scene, frame, *m_Resources);
        DrawDevMenu(frame);
        // The frame's own work, before a present that may wait for the display.
        NoteLongFrame(m_Clock.FrameCount(), engine::SdlPlatform::Seconds() - now);
        const bool draw = frame.Changed();
        if (draw) {
            frame.Replay();
            m_Platform->Renderer().Present();
            // Counts presented frames, not steps, so in a still scene it falls behind the clock's
            // frame number in the state dump.
            ++m_FramesDrawn;
        }
        // The display's wait is counted on only if this pass presented something. An unchanged
        // frame did not wait for it, so the sleep has to hold the pace instead.
        engine::SdlPlatform::Sleep(loop.SleepAfter(engine::SdlPlatform::Seconds() - now, draw && vsync));
    }
}

void GameApp::OnPause() {
    // Broadcast before the save, so that what components store in answer to the pause is written
    // with it.
    m_Scene->BroadcastPause(true);
    // The player may never come back: keep what they have.
    if (m_Prefs) m_Prefs->Save();
}

// Gives a script a pause and a resume at once, with the save between them and no frame stepped.
void GameApp::Background() {
    OnPause();
    m_Scene->BroadcastPause(false);
}

// Routes real events, and a script's separate down, move and up. An open menu takes the event
// whole, and the return keeps it from the game beneath.
void GameApp::HandleInput(const engine::InputEvent& event) {
    if (DevMenuOpen()) {
        // While the menu shows, taps and keys reach only the menu.
        if (event.type == engine::InputEvent::Type::Text)
            m_DevMenu->Type(event.key);
        else if (event.type == engine::InputEvent::Type::Key)
            Key(event.key);
        else
            DevMenuPointer(event);
        return;
    }
    // There is no return here: with the reporter showing, the game below receives the same pointer
    // event.
    if (m_ShowReporter && event.type != engine::InputEvent::Type::Key && event.type != engine::InputEvent::Type::Text)
        DevMenuPointer(event);  // the reporter's Close and scrolling
    m_Input->Handle(event);
    // The menu also watches releases while it is closed. It gets the position as a fraction of the
    // reference canvas, so a release half-way across is 0.5 whatever the window's size.
    if (m_DevMenu && event.type == engine::InputEvent::Type::Up)
        m_DevMenu->OnRelease(event.canvas.x / engine::kReferenceCanvas.x, event.canvas.y / engine::kReferenceCanvas.y);
}

void GameApp::Pointer(engine::ScriptCommand::Kind kind, engine::Vec2 canvas) {
    using K = engine::ScriptCommand::Kind;
    using T = engine::InputEvent::Type;
    if (kind == K::Tap) {
        if (DevMenuOpen()) {
            DevMenuPointer({T::Down, canvas, {}});
            DevMenuPointer({T::Up, canvas, {}});
            return;
        }
        // This path goes round HandleInput, so the release has to be reported to the menu
        // separately, as HandleInput does for real ones.
        m_Input->Tap(canvas);
        if (m_DevMenu)
            m_DevMenu->OnRelease(canvas.x / engine::kReferenceCanvas.x, canvas.y / engine::kReferenceCanvas.y);
        return;
    }
    // Any kind other than Down and Up counts as a move. These go through HandleInput, so a
    // scripted drag is routed like a real one.
    const T type = kind == K::Down ? T::Down : kind == K::Up ? T::Up : T::Move;
    HandleInput({type, canvas, {}});
}

// False until the scene has handed over its tapper through the hook in Start.
bool GameApp::TapTube(int index) { return m_TubeTapper && m_TubeTapper(index); }

std::string GameApp::AdvanceClock(double seconds) {
    // Offsets add up: two calls of 300 move the device's date-time on by 600 s. Game time and the
    // frame count do not change. The empty text returned means success.
    m_WallOffset += seconds;
    Info("device clock moved on {} s", seconds);
    return {};
}

// With the menu open, names mean menu titles and the scene is not searched. Otherwise the node
// found must be active in the hierarchy, or the tap is refused.
bool GameApp::TapButton(const std::string& name) {
    if (DevMenuOpen()) return DevMenuButton(name);
    engine::Node* node = m_Scene->Root().FindDeepTopmost(name, false);
    if (!node || !node->ActiveInHierarchy()) return false;
    m_Input->TapNode(*node);
    return true;
}

// HandleInput sends its key events here while the menu is open. The menu acts on backspace and
// escape, and other keys stop here without reaching the game.
void GameApp::Key(const std::string& name) {
    if (DevMenuOpen()) {
        if (name == "backspace") m_DevMenu->Backspace();
        if (name == "escape") m_DevMenu->SetCheatCodeState(devtools::ShowCheatCodeState::Hide);
        return;
    }
    m_Input->Key(name);
}

void GameApp::Text(const std::string& text) {
    if (DevMenuOpen())
        m_DevMenu->Type(text);
    else
        m_Input->Text(text);
}

std::string GameApp::Shot(const std::string& path) {
    // Drawn afresh, since a headless run has drawn nothing until now and a windowed one may have
    // skipped an unchanged frame.
    Render();
    auto image = m_Platform->Renderer().ReadPixels();
    if (!image) return "cannot read the frame";
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // The error code is not examined: if the directory could not be made, the save below fails and
    // returns its own text. A bare file name has no parent, so nothing is created for it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    auto error = engine::SavePng(*image, path);
    if (error.empty()) Info("screenshot {}", path);
    return error;
}

std::string GameApp::State(const std::string& path) {
    engine::Json state{{"frame", m_Clock.FrameCount()},
                       {"framesDrawn", m_FramesDrawn},
                       // For measuring the loop's cost between two dumps.
                       {"cpuSeconds", static_cast<double>(std::clock()) / CLOCKS_PER_SEC},
                       {"wallSeconds", engine::SdlPlatform::Seconds()},
                       {"gameTime", m_Clock.GameTime()},
                       {"tree", engine::DumpTree(m_Scene->Root())}};
    // Left out of the dump when the platform reports no placement.
    if (const auto placed = m_Platform->Placement())
        state["window"] = {{"x", placed->x}, {"y", placed->y}, {"w", placed->w}, {"h", placed->h}};
    for (const auto& [name, section] : m_StateSections) {
        // Sections are asked at the time of the dump. An unnamed one overwrites members of the
        // same name already in the state, and of two sections sharing a name the later one stays.
        engine::Json value = section();
        // An unnamed section adds its members at the top.
        if (name.empty() && value.is_object())
            state.update(value);
        else
            state[name] = std::move(value);
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return engine::SaveJsonFile(path, state);
}

}  // namespace fizzwell
