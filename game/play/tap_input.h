#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "puzzle/board.h"

namespace engine {
class Image;
}
namespace view {
class Tube;
}

namespace game::play {

class GameController;

// Taps on the play field's tubes, in the three tap modes: the lift, the
// pour the board allows, the refused pour, the water ball, the taps kept
// while an animation runs, and the bookkeeping of the pours on screen.
class TapInput {
public:
    using Callback = std::function<void()>;

    // A tap on a tube that is still filling speeds every pour up this much.
    static constexpr double kReceivingTimeScale = 6;
    static constexpr std::size_t kMaxPendingTaps = 2;

    explicit TapInput(GameController& controller) : m_Controller(controller) {}

    // The tap mode of the run, chosen once at start.
    void SetWaterBallMode(bool isWaterBall) { m_IsWaterBall = isWaterBall; }
    bool IsWaterBallMode() const { return m_IsWaterBall; }
    // A new level: nothing lifted, nothing pouring, nothing kept.
    void Reset();
    // Connects the play field's tubes (again after a level slide).
    void ConnectTubes();
    // The entry for every tap on a tube, whoever made it.
    void Tap(view::Tube& tube);
    // Every frame: a kept tap goes once its animation allows.
    void ApplyPendingTaps();
    // Puts a lifted tube or ball back at once (undo, extra tube, hint).
    void PutBackLifted();
    void DestroyWaterBall();

    void OnClickTube(view::Tube& tube);
    void OnClickTubeMulti(view::Tube& tube);
    void OnClickTubeWaterBall(view::Tube& tube);
    // Dims the tubes that cannot take the lifted colour after two refused
    // pours in a row (when that help is on); false shows every tube plainly.
    void HighlightValidTubes(bool isActive);
    void SetTubeTappable(int index, bool isTappable);
    // The first tutorial level's taps: the hand over tube 0, then tube 1.
    void GuideTutorialTap(int tubeIndex);

    bool IsLocked() const { return m_IsLocked; }
    bool IsAtRest() const { return !m_IsLocked && m_Pouring.empty(); }
    bool HasPendingTaps() const { return !m_PendingTaps.empty(); }
    bool IsPouringAllDone() const { return m_Pouring.empty(); }
    view::Tube* Lifted() const { return m_Lifted; }
    view::Tube* Queued() const { return m_Queued; }
    const std::vector<view::Tube*>& Pouring() const { return m_Pouring; }
    const std::vector<view::Tube*>& Receiving() const { return m_Receiving; }
    engine::Image* WaterBall() const;

private:
    void OnTubeTapped(view::Tube& tube);
    void HandleTap(view::Tube& tube);
    void KeepPendingTap(view::Tube& tube);
    bool CanTakeTapNow(const view::Tube& tube) const;
    void TutorialStep();
    void RemoveReceiving(view::Tube& tube);
    std::optional<puzzle::Pour> PourFor(const view::Tube& from, const view::Tube& to) const;
    void ApplyPour(const puzzle::Pour& pour);
    // At rest every tube shows its board tube; a display that drifted is
    // set right (and logged).
    void MatchTubesToBoard();
    void ShowInvalidMove();
    bool IsLeftOfCentre(const view::Tube& target) const;
    void Lock() { m_IsLocked = true; }
    void UnlockIfNoPour();
    // Answers whether the tap sped the running pour up (and was used).
    bool DynamicPourSpeed(view::Tube& tube);
    void RefusePourSingle(view::Tube& lifted, view::Tube& tapped);
    void OnPourEndSingle(bool isWaterBallDrop);
    void OnPourEndMulti(view::Tube* pourer);
    engine::Image* NewWaterBall();
    void ForgetWaterBall();
    void LiftBall(view::Tube& tube);

    GameController& m_Controller;
    bool m_IsWaterBall = false;
    bool m_IsLocked = false;
    view::Tube* m_Lifted = nullptr;
    // Single-pour and water-ball mode: the running pour's two tubes.
    view::Tube* m_PourFrom = nullptr;
    view::Tube* m_PourTo = nullptr;
    // One tap kept back while pours run, replayed when they end.
    view::Tube* m_Queued = nullptr;
    // Taps waiting for a lift, a put-back or a drop, oldest first.
    std::vector<view::Tube*> m_PendingTaps;
    // Multi-pour mode: the tubes pouring and receiving now.
    std::vector<view::Tube*> m_Pouring;
    std::vector<view::Tube*> m_Receiving;
    engine::Image* m_WaterBall = nullptr;
    std::weak_ptr<void> m_WaterBallLife;
    int m_BallColor = 0;
};

}  // namespace game::play
