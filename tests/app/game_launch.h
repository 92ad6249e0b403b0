#pragma once

#include <cmath>

// One launch of the shipped game scene, headless, for the tests that play it.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/game_scene.h"
#include "engine/app/url_opener.h"
#include "engine/core/clock.h"
#include "engine/core/dispatcher.h"
#include "engine/input/input_system.h"
#include "engine/input/widgets.h"
#include "engine/net/http_client.h"
#include "engine/render/scene_renderer.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/events/base_behaviour.h"
#include "game/core/events/event_controller.h"
#include "game/core/record/date_time.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "view/playfield/game_play_group.h"
#include "puzzle/solver/auto_solve.h"
#include "view/shell/base_popup.h"
#include "services/config/services_config.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/group_popup.h"
#include "view/sound/audio_source.h"
#include "view/sound/sound_controller.h"
#include "view/shell/ui_group.h"
#include "view/tube/tube.h"

namespace fizzwell::testing {

using Stacks = std::vector<std::vector<int>>;  // top first

// The device's wall clock: it starts at the system's now and is moved by
// hand (and by the frames a launch steps).
struct DeviceClock {
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
    void Advance(double seconds) {
        now += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    }
};

// One launch of the game on a data directory, stepped at 60 frames a second.
// The device's date-time runs with the frames; a `device` shared by the
// launches of one test lets it close the game for a while between them.
class Launch {
public:
    using Switches = std::function<void(game::core::Tarn::Game&)>;
    using ServicesSettings = std::function<void(services::ServicesConfig&)>;

    // The game's tests play without ads unless they ask for them: rewards
    // are paid at once and interstitials are skipped.
    static void NoAds(services::ServicesConfig& config) { config.IsNoAds = true; }

    // With `http` the scene reaches the network (polled every frame). A
    // first launch shows the consent notice; `acceptConsent` taps its accept
    // button, as every player does before anything else. `window` is the
    // window's size in pixels, which sets the banner's height on the canvas.
    explicit Launch(const std::filesystem::path& dataDir, const Switches& switches = {}, DeviceClock* device = nullptr,
                    const ServicesSettings& servicesSettings = NoAds, engine::HttpClient* http = nullptr,
                    bool acceptConsent = true, services::DevicePlatform platform = services::DevicePlatform::Desktop,
                    engine::Vec2 window = {1080, 1920})
        : m_Device(device ? device : &m_OwnDevice), m_Http(http) {
        ResetProcessState();
        m_Clock.SetWallSource([this] { return m_Device->now; });
        if (switches) switches(game::core::Pool::Get<game::core::Tarn::Game>());
        m_Prefs = engine::PreferenceStore::Open(dataDir / "prefs.db").store;
        m_Scene = std::make_unique<engine::Scene>(m_Clock, 7);
        m_Input = std::make_unique<engine::InputSystem>(m_Scene->Root());
        m_Input->SetFit(engine::CanvasFit::Compute(static_cast<int>(window.x), static_cast<int>(window.y)));
        engine::EngineServices services{m_Scene.get(), &m_Clock,      &m_Dispatcher, m_Http,       nullptr,
                                        m_Prefs.get(), m_Input.get(), nullptr,       &m_UrlOpener, dataDir.string()};
        SceneHooks hooks;
        hooks.adjustServicesConfig = servicesSettings;
        hooks.addStateSection = [this](std::string name, std::function<nlohmann::json()> section) {
            m_StateSections.emplace_back(std::move(name), std::move(section));
        };
        // As the command line's switches: on top of what the A/B groups set.
        hooks.applySwitchSettings = [switches] {
            if (switches) switches(game::core::Pool::Get<game::core::Tarn::Game>());
        };
        hooks.platform = platform;
        fizzwell::BuildGameScene(*m_Scene, services, FIZZWELL_ASSETS_DIR, hooks, m_Keep);
        if (acceptConsent) AcceptConsent();
        Step(2);
    }
    ~Launch() {
        if (m_Scene) Quit();
        ResetProcessState();
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_Device->Advance(1.0 / 60);
            m_Clock.Tick(1.0 / 60);
            m_Dispatcher.Drain();
            if (m_Http) m_Http->Poll();
            m_Scene->Update();
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60))); }
    // Taps the consent notice's accept button when the notice shows.
    bool AcceptConsent() {
        engine::Node* accept = m_Scene->Root().FindDeep("BtnAccept", false);
        return accept && TapNode(*accept);
    }
    DeviceClock& Device() { return *m_Device; }
    template <class T>
    T& Text(const std::string& name) {
        engine::Node* node = Node(name);
        if (!node || !node->GetComponent<T>()) throw std::runtime_error("no shown " + name);
        return *node->GetComponent<T>();
    }
    // Names of the popups that show, as the state dump lists them.
    std::vector<std::string> ActivePopups() {
        std::vector<std::string> names;
        if (view::GroupPopup* layer = game::core::Pool::Get<view::UIGroup>().groupPopup())
            for (view::BasePopup* popup : layer->ListPopup())
                if (popup->IsShown()) names.push_back(popup->GetNode().Name());
        return names;
    }
    // The state dump's `activePopups` lists that name.
    bool PopupShowsInState(const std::string& name) const {
        const nlohmann::json listed = State().value("activePopups", nlohmann::json::array());
        return std::find(listed.begin(), listed.end(), name) != listed.end();
    }
    bool PopupShows(const std::string& name) {
        const auto names = ActivePopups();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Steps until the controller takes taps again (at most `limit` frames).
    void Settle(int limit = 600) {
        UntilUnlocked(limit);
        Step(2);
    }
    // Steps until the rules take new taps again, without waiting for the
    // tubes to come to rest: the fastest a player's taps can follow each other.
    void UntilUnlocked(int limit = 600) {
        for (int i = 0; i < limit && (Controller().IsLockClick() || !Controller().isPouringAllDone() ||
                                      Controller().HasPendingTaps());
             ++i)
            Step();
    }
    // Steps while a level start waits for the worker to make its level (in
    // real time), until that level has started.
    void UntilLevelStarts() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Controller().Flow().MakingLevelNumber() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
    }
    // Steps while a hint works. Its search runs on the worker in real time,
    // while the hint's own time-out counts frames: no frame passes while the
    // search is still on its way to an answer, or a slow machine would see
    // the time-out first and no hint at all.
    void WhileHintRuns(int limit = 1200) {
        const puzzle::Solve::AutoSolve* solver = Controller().Solver();
        for (int i = 0; i < limit && Controller().IsHintRunning(); ++i) {
            while (solver && solver->IsRunning() && !solver->IsHaveResult()) std::this_thread::yield();
            Step();
        }
        Settle();
    }
    // Steps until the HTTP client given at launch has no request left. The
    // limit is wall time, not frames: on a loaded machine a loopback answer
    // can take seconds, and a test must wait for it rather than judge a start
    // that has not heard back yet.
    void UntilAnswered() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (m_Http && m_Http->Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Step(2);
    }
    std::vector<std::string> UnsetHooks() { return m_Keep.unsetHooks(); }
    void Quit() {
        m_Scene->BroadcastQuit();
        m_Input.reset();
        m_Scene.reset();
    }

    // What the script command `state` would write.
    nlohmann::json State() const {
        nlohmann::json state = nlohmann::json::object();
        for (const auto& [name, section] : m_StateSections) {
            nlohmann::json value = section();
            if (name.empty() && value.is_object())
                state.update(value);
            else
                state[name] = std::move(value);
        }
        return state;
    }

    template <class T>
    T* Find() {
        auto found = m_Scene->Root().GetComponentsInChildren<T>(true);
        return found.empty() ? nullptr : found.front();
    }

    // Taps the middle of a shown node as a player would (what is drawn over
    // it catches the tap); false when the node is missing or hidden.
    bool TapNode(engine::Node& node) {
        if (!node.ActiveInHierarchy()) return false;
        m_Input->Tap(Middle(node));
        return true;
    }
    // A tap on the node's middle would reach the node's own handler.
    bool CanTap(engine::Node& node) {
        if (!node.ActiveInHierarchy()) return false;
        engine::PointerHandler* handler = m_Input->HandlerAt(Middle(node));
        for (const auto& c : node.Components())
            if (handler && dynamic_cast<engine::PointerHandler*>(c.get()) == handler) return true;
        return false;
    }
    bool TapNode(const std::string& name) {
        engine::Node* node = m_Scene->Root().FindDeep(name, false);
        return node && TapNode(*node);
    }
    void Key(const std::string& name) { m_Input->Key(name); }
    // A finger's tap at a point of the reference canvas (y down).
    void TapAt(engine::Vec2 canvas) { m_Input->Tap(canvas); }
    // Where the middle of a node is on the reference canvas.
    engine::Vec2 CanvasMiddle(engine::Node& node) const { return Middle(node); }
    // The sound controller plays through `player` from now on.
    void UseSoundPlayer(view::ISoundPlayer& player) {
        if (auto* sound = Find<view::SoundController>())
            if (auto* source = sound->GetNode().GetComponent<view::AudioSource>()) source->SetPlayer(&player);
    }

    engine::Clock& Clock() { return m_Clock; }
    // What the game asked the system to open (pages, mail links).
    const std::vector<std::string>& OpenedUrls() const { return m_UrlOpener.Opened(); }
    // The device clock jumps ahead, as when the player comes back later.
    void Travel(double seconds) { m_Device->Advance(seconds); }
    // The active node of that name drawn over the others, or null.
    engine::Node* Node(const std::string& name) { return m_Scene->Root().FindDeepTopmost(name, false); }
    // Clicks the button on the active node of that name, as a tap would;
    // false when there is none to press.
    bool Press(const std::string& name) {
        engine::Node* node = Node(name);
        engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->interactable || !button->IsActive()) return false;
        button->Click();
        return true;
    }
    engine::Scene& Scene() { return *m_Scene; }
    game::play::GameController& Controller() {
        return *m_Scene->Root().FindDeep("GameController", true)->GetComponent<game::play::GameController>();
    }
    view::GamePlayUIGroup& Screen() { return *game::core::Pool::Get<view::UIGroup>().gamePlayUIGroup(); }
    game::core::PlayerSecret& Record() { return game::core::Pool::Get<game::core::PlayerSecret>(); }

    Stacks Tubes() {
        Stacks stacks;
        for (const view::Tube* tube : Controller().ListTubeActive()) stacks.push_back(tube->GetTubeData().colors);
        return stacks;
    }

private:
    engine::Vec2 Middle(engine::Node& node) const {
        const engine::CanvasFit fit = m_Input->Fit();
        const engine::Rect r = node.LocalRect();
        return fit.ToCanvas(engine::ScreenMatrix(node, fit).Apply({r.x + r.w / 2, r.y + r.h / 2}));
    }

    static void ResetProcessState() {
        game::core::EventController::ResetStaticState();
        game::core::BaseBehaviour::ClearSharedCaches();
        game::core::Controllers::Clear();
        game::core::Pool::Clear();
        game::core::DateTime::UseClock(nullptr);
    }

    DeviceClock m_OwnDevice;
    DeviceClock* m_Device;
    engine::HttpClient* m_Http = nullptr;
    engine::Clock m_Clock;
    engine::Dispatcher m_Dispatcher;
    engine::RecordingUrlOpener m_UrlOpener;
    std::unique_ptr<engine::PreferenceStore> m_Prefs;
    fizzwell::GameSceneKeep m_Keep;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> m_StateSections;
    std::unique_ptr<engine::Scene> m_Scene;
    std::unique_ptr<engine::InputSystem> m_Input;
};

// The solver's moves for what the play field shows, at its capacity.
inline std::vector<puzzle::Solve::Move> Solve(Launch& game) {
    puzzle::LevelData position;
    const Stacks tubes = game.Tubes();
    position.numberTube = static_cast<int>(tubes.size());
    for (const auto& tube : tubes) position.tubes.push_back({tube});
    puzzle::Solve::AutoSolve solver;
    solver.isStopOnFirstResult = true;
    solver.SolveLevel(position, game.Controller().NumberLiquidPerTube());
    solver.WaitForSolve();
    return solver.BestSolve();
}

// Taps `from`, then `to`, each time stepping until the rules take taps again.
inline void TapPair(Launch& game, int from, int to) {
    game.Controller().TubeClickAction(from);
    game.Settle();
    game.Controller().TubeClickAction(to);
    game.Settle();
}

// Arms the shuffle skill and returns a tube it can mix (not complete, not one
// colour), or null when the level has none.
inline view::Tube* ArmShuffleOnAMixedTube(Launch& game) {
    auto& gc = game.Controller();
    gc.SelectShuffleTube(nullptr);
    for (view::Tube* tube : gc.ListTubeActive())
        if (!tube->IsComplete() && !tube->OneColor()) return tube;
    return nullptr;
}

// Plays the moves by taps. With `layerByLayer` (the water-ball mode, where a
// pour moves one layer) a move takes one tap pair per layer.
inline void PlayByTaps(Launch& game, const std::vector<puzzle::Solve::Move>& moves, bool layerByLayer = false) {
    for (const auto& move : moves)
        for (int p = 0; p < (layerByLayer ? move.countBallMove : 1); ++p) TapPair(game, move.x, move.y);
}

// Waits for the level's par search, which runs on its own thread in real time.
inline void WaitForPar(Launch& game) {
    for (int i = 0; i < 20000 && game.Controller().Par().IsSearching(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

inline void Move(Stacks& stacks, int from, int to, int layers) {
    for (int i = 0; i < layers; ++i) {
        stacks[static_cast<std::size_t>(to)].insert(stacks[static_cast<std::size_t>(to)].begin(),
                                                    stacks[static_cast<std::size_t>(from)].front());
        stacks[static_cast<std::size_t>(from)].erase(stacks[static_cast<std::size_t>(from)].begin());
    }
}

}  // namespace fizzwell::testing
