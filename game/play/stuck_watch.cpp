#include "game/play/stuck_watch.h"

#include <utility>

#include "engine/core/log.h"
#include "game/core/config/game.h"
#include "game/core/record/player_secret.h"
#include "game/play/game_controller.h"
#include "view/layout/tube_layout.h"

namespace game::play {

StuckWatch::~StuckWatch() {
    // The worker waits for its job before it ends: make that short.
    if (m_Running) m_Running->cancel = true;
}

void StuckWatch::Reset() {
    if (m_Running) m_Running->cancel = true;
    m_Running.reset();
    m_Wanted = false;
    HideBanner();
    m_Seen.Clear();
    m_Seen.Add(m_Controller.Session().Board());
}

void StuckWatch::OnPour() {
    m_Seen.Add(m_Controller.Session().Board());
    if (m_Running) m_Running->cancel = true;
    m_Wanted = true;
    HideBanner();
}

void StuckWatch::Update() {
    if (IsBannerShown() && (m_ShownFor != CurrentKey() || m_Controller.stateGame == core::StateGame::GameOver ||
                            m_Controller.stateGame == core::StateGame::GameOverWin))
        HideBanner();
    if (m_Running && m_Running->done.load(std::memory_order_acquire)) TakeAnswer();
    if (m_Wanted && !m_Running && CanCheckNow()) StartCheck();
}

bool StuckWatch::CanCheckNow() {
    GameController& gc = m_Controller;
    const TapInput& taps = gc.Taps();
    return gc.stateGame == core::StateGame::Playing && !gc.Session().isTutorial && !gc.LevelWon() && taps.IsAtRest() &&
           !taps.HasPendingTaps() && !taps.Lifted() && !gc.IsHintRunning() && !m_Worker.Busy();
}

puzzle::PlayerPours StuckWatch::Pours() {
    const auto& game = m_Controller.Game();
    const bool waterBall = m_Controller.Taps().IsWaterBallMode();
    puzzle::PlayerPours pours;
    pours.pour = {game.isPourAllWater, waterBall};
    // Only the multi-pour taps refuse to lift a sealed tube.
    pours.sealCompleteTubes = game.isMultiTube && !waterBall && game.isHaveSealCompletedTube;
    return pours;
}

std::string StuckWatch::CurrentKey() const { return puzzle::PositionKey(m_Controller.Session().Board().Tubes()); }

void StuckWatch::StartCheck() {
    m_Wanted = false;
    const puzzle::Board& board = m_Controller.Session().Board();
    auto check = std::make_shared<Check>();
    check->tubes = board.Tubes();
    check->capacity = board.Capacity();
    check->seen = m_Seen;
    check->pours = Pours();
    check->key = CurrentKey();
    m_Running = check;
    try {
        m_Worker.Start([check] {
            puzzle::StuckSearchLimits limits;
            limits.cancel = &check->cancel;
            check->verdict = puzzle::CheckStuck(check->tubes, check->capacity, check->seen, check->pours, limits);
            check->done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error& error) {
        // Without a worker nothing is said: the check never runs here.
        engine::log::Error("stuck check: {}", error.what());
        m_Running.reset();
    }
}

void StuckWatch::TakeAnswer() {
    const std::shared_ptr<Check> check = std::exchange(m_Running, nullptr);
    if (check->cancel.load() || check->key != CurrentKey()) return;
    // Paused meanwhile: the banner must not come up over the pause popup;
    // the check runs again once the level goes on.
    if (m_Controller.stateGame != core::StateGame::Playing) {
        m_Wanted = true;
        return;
    }
    if (check->verdict == puzzle::StuckVerdict::NoPour || check->verdict == puzzle::StuckVerdict::OnlyLoops)
        ShowBanner(check->verdict, check->key);
}

bool StuckWatch::IsExtraTubeAvailable() {
    GameController& gc = m_Controller;
    const LevelSession& session = gc.Session();
    const auto& game = gc.Game();
    const int index = session.Level().numberTube;
    // As the play screen's own button: once a level, never in the tutorial,
    // where the screens show it, and only while the field has a slot for it.
    return !gc.PlayerData().isAddOneTube && !session.isTutorial && (game.isHaveAdsOneTube || game.IsHaveHintSkill()) &&
           session.Board().TubeCount() == index && index + 1 <= view::kMaxLayoutTubes && gc.FieldTube(index) != nullptr;
}

void StuckWatch::ShowBanner(puzzle::StuckVerdict verdict, const std::string& key) {
    m_ShownFor = key;
    const std::string text = verdict == puzzle::StuckVerdict::NoPour ? kNoPour : kOnlyLoops;
    engine::log::Info("stuck: {}", text);
    CallHook(m_Controller.hooks.hud.showStuck, text, m_Controller.Session().Board().Moves() > 0,
             IsExtraTubeAvailable());
}

void StuckWatch::HideBanner() {
    if (m_ShownFor.empty()) return;
    m_ShownFor.clear();
    CallHook(m_Controller.hooks.hud.hideStuck);
}

}  // namespace game::play
