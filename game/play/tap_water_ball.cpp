// The water-ball tap mode: the first tap lifts the top layer as a ball, the
// second drops it into a tube.
#include <utility>

#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "game/play/game_controller.h"
#include "game/play/tap_input.h"
#include "view/playfield/game_play_group.h"
#include "view/tube/tube.h"

namespace game::play {

engine::Image* TapInput::WaterBall() const { return m_WaterBallLife.expired() ? nullptr : m_WaterBall; }

engine::Image* TapInput::NewWaterBall() {
    ForgetWaterBall();
    engine::Node* ball = m_Controller.GamePlay().CloneNewBall();
    if (!ball) return nullptr;
    m_WaterBall = ball->GetComponent<engine::Image>();
    if (m_WaterBall) m_WaterBallLife = ball->LifeToken();
    return m_WaterBall;
}

void TapInput::ForgetWaterBall() {
    m_WaterBall = nullptr;
    m_WaterBallLife.reset();
}

void TapInput::DestroyWaterBall() {
    if (engine::Image* ball = WaterBall()) ball->GetNode().Destroy();
    ForgetWaterBall();
}

void TapInput::LiftBall(view::Tube& tube) {
    m_Lifted = &tube;
    m_BallColor = tube.TopLiquidColorId();
    tube.AnimChooseTubeWaterBall(NewWaterBall(), m_Controller.Guard([this] { m_IsLocked = false; }));
}

void TapInput::OnClickTubeWaterBall(view::Tube& tube) {
    if (m_IsLocked) {
        // A ball rising or falling: the tap waits for it, unless it speeds
        // up a running drop.
        if (!m_PourTo || !DynamicPourSpeed(tube)) KeepPendingTap(tube);
        return;
    }
    TutorialStep();
    if (!m_Lifted) {
        if (tube.liquidCount() == 0) return;
        Lock();
        LiftBall(tube);
        m_Controller.SplashNewWater();
        return;
    }
    view::Tube& from = *m_Lifted;
    engine::Image* ball = WaterBall();
    if (&tube == &from) {
        Lock();
        ForgetWaterBall();
        m_Lifted = nullptr;
        from.LiquidInWaterBall2(ball, m_BallColor, m_Controller.Guard([this] { m_IsLocked = false; }), true);
        return;
    }
    m_PourTo = &tube;
    Lock();
    if (const std::optional<puzzle::Pour> pour = PourFor(from, tube)) {
        ApplyPour(*pour);
        m_PourFrom = &from;
        ForgetWaterBall();
        m_Lifted = nullptr;
        tube.LiquidInWaterBall2(ball, m_BallColor, m_Controller.Guard([this, pourer = &from] {
            pourer->RemoveTopLiquid();
            OnPourEndSingle(true);
        }),
                                false);
        return;
    }
    // Refused: the ball goes home and the tapped tube's top layer rises instead.
    ForgetWaterBall();
    const bool liftTapped = tube.liquidCount() > 0;
    from.LiquidInWaterBall2(ball, m_BallColor,
                            liftTapped ? Callback{} : m_Controller.Guard([this] { m_IsLocked = false; }), true);
    if (liftTapped) {
        LiftBall(tube);
        m_Controller.SplashNewWater();
    } else {
        m_Lifted = nullptr;
    }
    m_PourTo = nullptr;
}

}  // namespace game::play
