// The water-ball tap mode: the top layer leaves as a ball and drops into a tube.
#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "view/effects/motion.h"
#include "view/skins/game_resources.h"
#include "view/tube/color_symbol.h"
#include "view/tube/node_space.h"
#include "view/tube/tube.h"
#include "view/water/dynamic_water_2d.h"

namespace view {

namespace {

// The symbol's size across, as a share of the ball's.
constexpr float kBallSymbolShare = 0.5f;

// The ball of the player's ball skin (its shape, and its shine when the set
// has one), or the white ball, in the liquid's colour, wearing the liquid's
// symbol when the player has them on.
void DressWaterBall(engine::Image& ball, int colorId, engine::Color color) {
    // The children are looked up by name before being added, so dressing the same ball again
    // reuses its shine and symbol instead of stacking new ones. The first entry of the set is the
    // shape and the second the shine; an empty set falls back to the white ball.
    const GameResources& resources = game::core::Pool::Get<GameResources>();
    const std::vector<std::string>& set = resources.ListBallSprite();
    ball.sprite = set.empty() ? resources.ballWhiteSprite : set.front();
    ball.color = color;
    engine::Node& node = ball.GetNode();
    engine::Node* shine = node.Find("Shine");
    if (set.size() < 2) {
        if (shine) shine->SetActive(false);
    } else {
        if (!shine) {
            shine = &node.AddChild("Shine");
            shine->transform.Stretch();
            shine->AddComponent<engine::Image>();
        }
        if (auto* image = shine->GetComponent<engine::Image>()) image->sprite = set[1];
        shine->SetActive(true);
    }
    // Over the shine.
    engine::Node* mark = node.Find("Symbol");
    ColorSymbol* symbol = mark ? mark->GetComponent<ColorSymbol>() : &AddColorSymbol(node, 0);
    symbol->GetNode().SetAsLastSibling();
    symbol->colorId = colorId;
    symbol->size = kBallSymbolShare * std::min(node.Size().x, node.Size().y);
    symbol->GetNode().SetActive(game::core::Pool::Get<game::core::PlayerSecret>().IsColorSymbols());
}

}  // namespace

// Hides the top layer and sends the ball from that layer's surface up to the marker above the
// mouth. The colour stack stays as it is: the layer is still counted, so the same ball can come
// back through LiquidInWaterBall2 with isReturn set. An empty tube runs the end action at once, so
// a waiting caller is not left hanging.
void Tube::AnimChooseTubeWaterBall(engine::Image* waterBall, std::function<void()> endAnimAction) {
    if (auto previous = std::exchange(m_BallTween, nullptr)) previous->Kill(false);
    SetAllWaterIdle(false);
    LiquidLayer* top = Layer(liquidCount() - 1);
    if (!top || !liquidParent) {
        engine::log::Warn("AnimChooseTubeWaterBall: tube {} is empty", m_Id);
        if (endAnimAction) endAnimAction();
        return;
    }
    if (liquidCount() > 1) SetWaterEffectTexture(Layer(liquidCount() - 2), WaterTexture::Out);

    engine::TweenManager& tw = Tweens();
    auto seq = tw.NewSequence();
    seq->SetLink(GetNode());
    if (waterBall) {
        engine::Node& ball = waterBall->GetNode();
        DressWaterBall(*waterBall, TopLiquidColorId(), ColorOf(TopLiquidColorId()));
        ball.transform.scale = {1, 1};
        SetWorldPosition(ball, liquidParent->WorldMatrix().Apply(top->LevelPoint()));
        ball.SetActive(true);
        const engine::Vec2 above = topTubePos ? topTubePos->WorldPosition() : GetNode().WorldPosition();
        seq->Append(WorldMove(tw, ball, above, Timings().timeTubeMoveUp));
    } else {
        // Without a ball the sequence still lasts as long as the flight would, so the end action
        // comes at the same time.
        seq->AppendInterval(Timings().timeTubeMoveUp);
    }
    top->Show(false);
    seq->OnComplete([this, done = std::move(endAnimAction)] {
        ShowWaterStream(false);
        if (LiquidLayer* lifted = Layer(liquidCount() - 1)) lifted->Show(false);
        RefreshLiquids();
        if (done) done();
    });
    m_BallTween = seq;
    RefreshLiquids();
}

// Drops the ball into the tube and shows its layer on landing. A returning ball goes to the top
// slot, which the stack still counts; a new one goes to the slot above. With three layers in the
// tube, a return uses slot 2 and surface 3, a new ball slot 3 and surface 4.
void Tube::LiquidInWaterBall2(engine::Image* waterBall, int liquidInColorId, std::function<void()> onComplete,
                              bool isReturn) {
    engine::log::Info("Liquid in water ball");
    if (m_DynamicWaterIn) m_DynamicWaterIn->ResetMesh();
    if (auto previous = std::exchange(m_BallTween, nullptr)) previous->Kill(false);
    const int slot = isReturn ? liquidCount() - 1 : liquidCount();
    EnsureLayers(slot + 1);
    LiquidLayer* target = Layer(slot);
    const engine::Vec2 above = topTubePos ? topTubePos->WorldPosition() : GetNode().WorldPosition();
    float landingY = above.y;
    if (target && liquidParent) {
        target->Paint(liquidInColorId, ColorOf(liquidInColorId));
        target->mirrored = false;
        target->SetLevelPoint({0, SurfaceY(static_cast<float>(slot + 1))});
        landingY = liquidParent->WorldMatrix().Apply(target->LevelPoint()).y;
        target->Show(false);
    }
    SetAllWaterIdle(false);

    // Over the mouth, then down onto the surface.
    const double speed = motion::PourSpeed();
    engine::TweenManager& tw = Tweens();
    auto seq = tw.NewSequence();
    seq->SetLink(GetNode());
    // The ball can be destroyed while it falls, so its life token is checked before the raw
    // pointer is used on landing.
    std::weak_ptr<void> ballLife;
    if (waterBall) {
        engine::Node& ball = waterBall->GetNode();
        ballLife = ball.LifeToken();
        seq->Append(WorldMove(tw, ball, above, 0.1 / speed));
        auto drop = WorldMove(tw, ball, {above.x, landingY}, 0.2 / speed);
        drop->SetEase(engine::Ease::InQuad);
        seq->Append(drop);
    } else {
        // Matches the two legs above, 0.1 + 0.2: at a pour speed of 2 both ways take 0.15 seconds.
        seq->AppendInterval(0.3 / speed);
    }
    seq->OnComplete([this, waterBall, ballLife, slot, done = std::move(onComplete)] {
        game::core::EventController::RaiseEvent(game::core::EventList::GamePlay::RESET_WATER);
        LiquidLayer* landed = Layer(slot);
        SetWaterEffectTexture(landed, WaterTexture::In);
        ShowWaterStream(false);
        if (waterBall && !ballLife.expired()) {
            waterBall->GetNode().SetActive(false);
            waterBall->GetNode().Destroy();
        }
        if (landed) landed->Show(true);
        if (m_DynamicWaterIn) m_DynamicWaterIn->Splash(0.0f);
        // The stack took any new layer when the flight began, so this test already sees the tube
        // with the ball in it.
        if (IsSealTube() && confettiAt && tubeBot) confettiAt(tubeBot->WorldPosition());
        RefreshLiquids();
        if (done) done();
    });
    m_BallTween = seq;
    // Must come after the slot is computed from the count. From here on the rule queries count the
    // layer although the ball is still in the air; a returning ball never left the stack, so
    // adding it would count it twice.
    if (!isReturn) TakeLayers(liquidInColorId, 1);
}

}  // namespace view
