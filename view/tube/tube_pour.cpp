// The pour of a lifted tube into another, and the two ways a tube fills.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/core/config/game.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "view/effects/motion.h"
#include "view/skins/tube_image.h"
#include "view/tube/node_space.h"
#include "view/tube/tube.h"
#include "view/water/dynamic_water_2d.h"
#include "view/water/generate_wave.h"

namespace view {

namespace {

// A named ease, or the tweening library's default when none is set.
template <typename T>
std::shared_ptr<T> Eased(std::shared_ptr<T> tween, std::optional<engine::Ease> ease) {
    if (ease) tween->SetEase(*ease);
    return tween;
}

// Linear has to be set explicitly, because a tween without an ease gets the library default.
template <typename T>
std::shared_ptr<T> Linear(std::shared_ptr<T> tween) {
    return Eased(std::move(tween), engine::Ease::Linear);
}

// The colour with its saturation (HSV) scaled.
engine::Color Desaturated(engine::Color c, float factor) {
    const float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
    if (max <= 0 || max == min) return c;
    // Scaling the saturation keeps hue and value: each channel moves
    // towards the value by the same share.
    const float keep = std::clamp(factor, 0.0f, 1.0f);
    // With factor 0.7, (1, 0.5, 0) becomes (1, 0.65, 0.3).
    const auto channel = [&](float v) { return max - (max - v) * keep; };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

}  // namespace

// Measures two tilts from the tube's present pose: the one at which the top layer's level reaches
// the lip, and the one at which the level of the first layer that stays does. With four layers and
// k = 2 these are slots 3 and 1; with k = 4 nothing stays and the second tilt is 90. LiquidOut
// turns to the first during the flight and to the second during the pour.
std::pair<float, float> Tube::PourAngles(bool isLeft, int k) const {
    const engine::Node* lip = isLeft ? m_TubeTopLeft : m_TubeTopRight;
    const LiquidLayer* top = Layer(liquidCount() - 1);
    if (!lip || !liquidParent || !top) return {0, 90};
    const engine::Affine liquidToWorld = liquidParent->WorldMatrix();
    const engine::Vec2 lipWorld = lip->WorldPosition();
    const float first = TiltToLip(liquidToWorld.Apply(top->LevelPoint()), lipWorld, isLeft);
    const LiquidLayer* stays = Layer(liquidCount() - 1 - k);
    const float second = stays ? TiltToLip(liquidToWorld.Apply(stays->LevelPoint()), lipWorld, isLeft) : 90.0f;
    return {first, second};
}

// Works out the layer count from the puzzle rules for callers that have none. A tube poured into
// itself or an empty one gives 0, which the other overload treats as nothing to pour.
void Tube::LiquidOut(bool isLeft, Tube& filltube, std::function<void()> endAnimAction) {
    const int k = &filltube == this || m_Stack.IsEmpty()
                      ? 0
                      : puzzle::CountLiquidOut(m_Stack, filltube.m_Stack, {Switches().isPourAllWater, false});
    LiquidOut(isLeft, filltube, k, std::move(endAnimAction));
}

void Tube::LiquidOut(bool isLeft, Tube& filltube, int layers, std::function<void()> endAnimAction) {
    const auto& game = Switches();
    StopMovement();
    // A lift cut short must not leave the tube locked.
    m_IsLockTubeWhenReturn = false;
    // The level's rules decided the pour; the display can show no more than
    // it holds.
    const int k = &filltube == this ? 0 : std::min(layers, liquidCount());
    // The tube still goes home and the end action is handed on, so a caller waiting for the pour
    // is not stuck.
    if (k <= 0) {
        engine::log::Warn("LiquidOut: tube {} has nothing that tube {} can take", m_Id, filltube.Id());
        ReturnTube(true, std::move(endAnimAction));
        return;
    }
    if (auto previous = std::exchange(m_PourOut, nullptr)) previous->Kill(false);
    m_CountLiquidOut = k;
    const int colorId = TopLiquidColorId();

    SetWaterEffect();
    ResetAllWater();
    LiquidLayer* top = Layer(liquidCount() - 1);
    SetWaterEffectTexture(top, WaterTexture::Out);

    engine::Node& self = GetNode();
    const bool split = game.isSplitItRight;
    const engine::Vec2 liftedWorld = self.WorldPosition();
    engine::Vec2 start = m_StartPosOrigin;
    if (!split) {
        self.SetPivotKeepPlace(isLeft ? engine::Vec2{0, 0} : engine::Vec2{1, 0});
        // An anchored position belongs to a pivot, so the way home needs the rest point stored for
        // this corner.
        start = isLeft ? m_StartPivotPosLeft : m_StartPivotPosRight;
    }
    engine::Vec2 target = AnchoredForWorld(self, WorldCentre(filltube.GetNode())) + engine::Vec2{0, -m_TubeDistance};
    // With the centre as pivot, a tube lying on its side has its mouth half its height away. For a
    // left pour and a height of 600 the centre goes 300 to the right, which brings the mouth over
    // the target.
    if (split) target.x += (isLeft ? 0.5f : -0.5f) * m_TubeHeight;

    const auto [firstTilt, secondTilt] = PourAngles(isLeft, k);
    // Turning towards the left lip is counter-clockwise on screen.
    const float sign = isLeft ? -1.0f : 1.0f;
    if (top) top->mirrored = isLeft;
    // The top layer alone stands for the whole pour. With four layers and k = 3, slots 2 and 1 are
    // hidden and slot 3 stays visible.
    for (int slot = liquidCount() - 2; slot >= liquidCount() - k; --slot)
        if (LiquidLayer* leaving = Layer(slot)) leaving->Show(false);

    const game::core::AnimationData timing = Timings();
    const double flight = timing.timeTubeMoveToDesPos;
    const double pour = static_cast<double>(timing.timeLiquidOut) * k;
    const double back = timing.timeTubeReturn;
    engine::TweenManager& tw = Tweens();
    auto seq = tw.NewSequence();
    seq->SetLink(self);
    seq->Append(Linear(tw.Rotate(self, sign * firstTilt, flight)));
    seq->Join(Linear(tw.Move(self, target, flight)));
    seq->Append(split ? Eased(tw.Rotate(self, sign * secondTilt, pour), timing.rotatePourEase)
                      : Linear(tw.Rotate(self, sign * secondTilt, pour)));
    if (split) {
        seq->Append(Eased(tw.Rotate(self, 0, timing.timeRotateBack), timing.rotateBackEase));
        engine::TweenPtr home;
        if (game.isTubeGoBackUpperPos) {
            const engine::Vec2 bend{(liftedWorld.x + m_StartPos.x) / 2, m_ChoosePos.y};
            auto path = std::make_shared<engine::PathTween>(
                [&self] { return self.WorldPosition(); }, [&self](const engine::Vec2& p) { SetWorldPosition(self, p); },
                std::vector<engine::Vec2>{liftedWorld, bend, m_StartPos}, back, 10);
            path->SetLink(self);
            home = Eased(std::move(path), timing.moveBackEase);
        } else {
            home = Eased(WorldMove(tw, self, m_StartPos, back), timing.moveBackEase);
        }
        seq->Append(home);
    } else {
        seq->Append(Linear(tw.Rotate(self, 0, back)));
        seq->Join(Linear(tw.Move(self, start, back)));
    }

    // The target may be destroyed during the flight, so the token is checked before its pointer is
    // passed on.
    const std::weak_ptr<void> fillLife = filltube.GetNode().LifeToken();
    Tube* fill = &filltube;
    seq->InsertCallback(flight, [this, isLeft, fill, fillLife, colorId, k, perLayer = timing.timeLiquidOut] {
        OnPourArrival(isLeft, fillLife.expired() ? nullptr : fill, colorId, k, perLayer);
    });
    seq->InsertCallback(flight + pour, [this, k] { OnPourDone(k); });
    seq->OnUpdate([this] {
        // Level surfaces and a falling stream whatever the tilt.
        if (waterStream) waterStream->GetNode().transform.rotation = -GetNode().transform.rotation;
        RefreshLiquids();
        UpdateBubbleFill();
    });
    seq->OnComplete([this, done = std::move(endAnimAction)] { OnPourEnd(done); });
    m_PourOut = seq;

    SetActiveBubble(false);
    // Announced at launch, so the target already answers with the incoming colour while this tube
    // is in the air. TakeLayers later counts these layers as announced and does not add them
    // again.
    filltube.m_Stack.ExpectPour(colorId, k);
}

// Hangs the stream from the lip and starts the target's fill, timed at the same seconds per layer
// as the tilt. A null target means it is gone; this tube still plays its own pour.
void Tube::OnPourArrival(bool isLeft, Tube* filltube, int colorId, int k, float secondsPerLayer) {
    const auto& game = Switches();
    const engine::Node* lip = isLeft ? m_TubeTopLeft : m_TubeTopRight;
    if (lip && liquidParent) {
        const engine::Vec2 lipWorld = lip->WorldPosition();
        // From here the leaving liquid's level runs through the lip.
        if (LiquidLayer* top = Layer(liquidCount() - 1))
            top->SetLevelPoint(liquidParent->WorldMatrix().Inverse().Apply(lipWorld));
        if (waterStream) {
            static const TubeSkin kNoSkin{};
            const TubeSkin& skin = tubeImage ? tubeImage->Skin() : kNoSkin;
            engine::Node& stream = waterStream->GetNode();
            stream.transform.sizeDelta.y = std::max(0.0f, m_TubeDistance + 0.5f * m_TubeHeight - skin.sizeY);
            PaintStream(waterStream, colorId);
            SetWorldPosition(stream, lipWorld + engine::Vec2{0, 0.02f * kSceneUnit});
            const LevelFrame frame = ScreenLevelFrame(GetNode().WorldMatrix());
            // The anchored position uses the tilted tube's axes, so the offset follows the
            // screen's down direction as seen from the tube; a positive value lifts the stream.
            stream.transform.anchoredPosition -= frame.down * skin.variabilityY;
            stream.transform.rotation = -GetNode().transform.rotation;
            if (!game.isSplitItRight) stream.SetActive(true);
        }
    }
    if (!filltube) return;
    if (game.isMultiTube)
        filltube->LiquidInMulti(colorId, secondsPerLayer, k);
    else
        filltube->LiquidIn(colorId, secondsPerLayer, k);
}

// The count is read before ReleaseLayers lowers it; read afterwards, the loop would hide layers
// that stay. With four layers and k = 2, slots 3 and 2 are hidden and two layers remain.
void Tube::OnPourDone(int k) {
    const int count = liquidCount();
    for (int i = 0; i < k; ++i)
        if (LiquidLayer* leaving = Layer(count - 1 - i)) leaving->Show(false);
    // Also gives the tube its new incoming colour.
    m_Stack.ReleaseLayers(k);
    if (waterStream) waterStream->GetNode().SetActive(false);
    // Without the split the way home still aims at a rest point for the corner pivot, so the pivot
    // is reset in OnPourEnd instead.
    if (Switches().isSplitItRight) GetNode().SetPivotKeepPlace(DEFAULT_PIVOT);
}

void Tube::OnPourEnd(const std::function<void()>& endAnimAction) {
    GetNode().SetPivotKeepPlace(DEFAULT_PIVOT);
    SetWaterEffect();
    for (LiquidLayer* layer : m_Liquids) layer->mirrored = false;
    SetActiveBubble(true);
    RefreshLiquids();
    // Last, so the action sees the tube with its pivot, textures and layers already restored.
    if (endAnimAction) endAnimAction();
}

void Tube::TakeLayers(int colorId, int count) {
    const int announced = m_Stack.LayersOnTheWay();
    // After a pour that announced two layers, two arriving layers add no more. A water ball
    // announces nothing, so its one layer is announced here and received at once.
    m_Stack.ExpectPour(colorId, std::max(0, count - announced));
    m_Stack.ReceiveLayers(colorId, count);
}

void Tube::SetWaveHeight(float height) {
    for (GenerateWave* wave : {newDynamicWaterIn2, newDynamicWaterIn2BG})
        if (wave) wave->waveHeight = height;
}

engine::Routine Tube::SplashLoop() {
    for (;;) {
        if (m_DynamicWaterIn) {
            m_DynamicWaterIn->Splash(1.0f);
            m_DynamicWaterIn->Splash(-1.0f);
        }
        co_await engine::Seconds{kSplashInterval};
    }
}

void Tube::StartSplashRoutine() {
    // A fill that takes over a running one must not leave two loops splashing.
    StopSplashRoutine();
    m_SplashRoutine = StartRoutine(SplashLoop());
}

void Tube::StopSplashRoutine() {
    if (m_SplashRoutine) StopRoutine(m_SplashRoutine);
    // An empty handle makes a second stop do nothing, which OnFillEnd relies on when no loop was
    // started.
    m_SplashRoutine = {};
}

// Single style: one layer object grows to hold all k layers until OnFillEnd rebuilds the tube.
// With one layer in the tube, k = 2 and 0.3 per layer, slot 1 rises from SurfaceY(1) to
// SurfaceY(3) in 0.6 seconds. The stack takes the layers as the animation starts, so rule queries
// are ahead of the picture.
void Tube::LiquidIn(int liquidInColorId, float time, int countLiquidIn) {
    const int k = countLiquidIn;
    if (k <= 0) return;
    if (auto previous = std::exchange(m_LiquidIn, nullptr)) previous->Kill(false);
    engine::Node& self = GetNode();
    self.SetAsLastSibling();
    const int n = liquidCount();
    EnsureLayers(n + 1);
    const engine::Color color = ColorOf(liquidInColorId);
    LiquidLayer* fill = Layer(n);
    m_LiquidFill = fill;
    m_CountLiquidIn = k;
    fill->Paint(liquidInColorId, color);
    fill->mirrored = false;
    fill->SetLevelPoint({0, SurfaceY(static_cast<float>(n))});
    fill->Show(true);
    SetWaveHeight(kFillWaveHeight);
    SetActiveEffectPour(true, color);
    SetAllWaterIdle(false);
    SetWaterEffectTexture(fill, WaterTexture::In);
    // The stream into this tube is the poured liquid.
    PaintStream(waterStream, liquidInColorId);
    PaintStream(waterStreamFade, liquidInColorId);
    ShowWaterStream(true);

    const double duration = static_cast<double>(time) * k;
    engine::TweenManager& tw = Tweens();
    auto seq = tw.NewSequence();
    seq->SetLink(self);
    seq->Append(Linear(tw.MoveY(fill->GetNode(), SurfaceY(static_cast<float>(n + k)), duration)));
    // InExpo keeps the waves near full height for most of the fill and flattens them at the end.
    seq->Join(
        Eased(tw.Float(kFillWaveHeight, 0, duration, [this](float h) { SetWaveHeight(h); }), engine::Ease::InExpo));
    seq->OnUpdate([this] { RefreshLiquids(); });
    seq->OnComplete([this, color] { OnFillEnd(false, color); });
    m_LiquidIn = seq;

    TakeLayers(liquidInColorId, k);
    if (!Switches().isNewWaterIn) StartSplashRoutine();
}

// Multi style: a second pour may arrive while the first still fills. It then takes over the same
// layer object and aims higher; otherwise a new fill starts from the current surface. Both cases
// then share the code that builds the sequence.
void Tube::LiquidInMulti(int liquidInColorId, float time, int countLiquidIn) {
    const auto& game = Switches();
    const int k = countLiquidIn;
    if (k <= 0) return;
    const bool split = game.isSplitItRight;
    const engine::Color color = ColorOf(liquidInColorId);
    SetActiveEffectPour(true, color);
    m_CountLiquidIn = k;
    engine::Node& self = GetNode();

    double duration = static_cast<double>(time) * k;
    float target = 0;
    bool isDelay = false;
    if (IsFilling() && m_LiquidFill) {
        engine::log::Info("pour multiple");
        // Read before the old sequence is killed. With 0.4 left and one new layer at 0.3 the new
        // fill takes 0.4, so it does not end before the old one would have.
        const double remaining = m_LiquidIn->FullDuration() - m_LiquidIn->Elapsed();
        duration = std::max(remaining, duration);
        // The running fill's layers are already in the stack.
        target = SurfaceY(static_cast<float>(liquidCount() + k));
        engine::log::Info("endPos: {}", target);
        ResetAllWater();
        m_LiquidFill->Show(true);
        SetWaterEffectTexture(m_LiquidFill, WaterTexture::In);
        std::exchange(m_LiquidIn, nullptr)->Kill(false);
    } else {
        if (auto previous = std::exchange(m_LiquidIn, nullptr)) previous->Kill(false);
        self.SetAsLastSibling();
        const int n = liquidCount();
        EnsureLayers(n + 1);
        const float surface = SurfaceY(static_cast<float>(n));
        if (waterStreamFade) {
            engine::RectTransform& fade = waterStreamFade->GetNode().transform;
            fade.sizeDelta.y = std::max(0.0f, surface - fade.anchoredPosition.y);
        }
        m_LiquidFill = Layer(n);
        m_LiquidFill->Paint(liquidInColorId, color);
        m_LiquidFill->mirrored = false;
        m_LiquidFill->SetLevelPoint({0, surface});
        if (secondWaterLayer) {
            secondWaterLayer->Paint(liquidInColorId, Desaturated(color, 0.7f));
            secondWaterLayer->SetLevelPoint({0, surface});
        }
        if (rectPourEffect) rectPourEffect->transform.anchoredPosition = {0, surface + RECT_POUR_MINUS};
        m_LiquidFill->Show(true);
        SetWaterEffectTexture(m_LiquidFill, WaterTexture::In);
        target = SurfaceY(static_cast<float>(n + k));
        isDelay = true;
    }

    engine::log::Info("Top: {}", m_LiquidFill->GetNode().Name());
    // The sound rises with the fill, from the surface now to the surface with
    // every arriving layer in.
    const float capacity = static_cast<float>(std::max(1, m_MaxLiquidPerTube));
    // With capacity 4, one layer in and k = 2 the range is 0.25 to 0.75. The count must be read
    // here, before TakeLayers raises it.
    const float fillFrom = static_cast<float>(liquidCount()) / capacity;
    const float fillTo = static_cast<float>(liquidCount() + k) / capacity;
    game::core::EventController::RaiseEvent(game::core::EventList::Sound::POUR_WATER,
                                            game::core::EventParam(this, float{static_cast<float>(duration)}, fillFrom,
                                                                   fillTo));
    ShowSecondWaterLayer(true);
    if (split) PaintStream(waterStreamFade, liquidInColorId);

    double offset = 0;
    if (split) {
        engine::log::Info("isDelay: {}", isDelay);
        if (isDelay) {
            // The delay is cut from the duration, so the end time holds: 0.6 with a delay of 0.1
            // starts at 0.1 and runs for 0.5. A fill that takes over has its stream running and
            // needs no delay.
            offset = Timings().timeDelayLiquidIn;
            duration = std::max(0.0, duration - offset);
        }
    }
    const std::optional<engine::Ease> ease = split ? Timings().liquidInEase : std::optional{engine::Ease::Linear};
    engine::TweenManager& tw = Tweens();
    auto seq = tw.NewSequence();
    seq->SetLink(self);
    if (split) {
        seq->InsertCallback(offset, [this] { ShowWaterStream(true); });
        if (waterStreamFade) {
            engine::Node& fade = waterStreamFade->GetNode();
            // The stream reaches 50 units into the liquid; a running fill's
            // stream already does.
            const float from = fade.transform.sizeDelta.y + (isDelay ? 50.0f : 0.0f);
            // With the anchor at -250, a level rising from 100 to 0 shortens the stream from 400
            // to 300, as y points down.
            const float to = std::max(0.0f, target - fade.transform.anchoredPosition.y + 50);
            seq->Insert(offset, Eased(tw.Float(from, to, duration,
                                               [&fade](float h) { fade.transform.sizeDelta.y = std::max(0.0f, h); }),
                                      ease));
        }
    }
    seq->Insert(offset, Eased(tw.MoveY(m_LiquidFill->GetNode(), target, duration), ease));
    if (secondWaterLayer) seq->Join(Eased(tw.MoveY(secondWaterLayer->GetNode(), target, duration), ease));
    if (rectPourEffect) seq->Join(Eased(tw.MoveY(*rectPourEffect, target + RECT_POUR_MINUS, duration), ease));
    seq->Join(
        Eased(tw.Float(START_WAVE_HEIGHT, 0, duration, [this](float h) { SetWaveHeight(h); }), engine::Ease::InExpo));
    seq->OnUpdate([this] { RefreshLiquids(); });
    seq->OnComplete([this, color] { OnFillEnd(true, color); });
    m_LiquidIn = seq;

    // Taken at the start: a pour that arrives during this fill relies on liquidCount() already
    // including these layers.
    TakeLayers(liquidInColorId, k);
    StartSplashRoutine();
}

void Tube::OnFillEnd(bool isMultiStyle, engine::Color color) {
    const auto& game = Switches();
    // Finished: the rebuild below must not finish it a second time.
    m_LiquidIn = nullptr;
    UpdateBubbleFill();
    SetActiveEffectPour(false, color);
    if (isMultiStyle) {
        ShowSecondWaterLayer(false);
        if (endSplashEffect && game.isWaterSplashOnPouring) endSplashEffect->Burst(12);
        m_CountLiquidIn = 0;
    }
    if (m_DynamicWaterIn) m_DynamicWaterIn->ResetMesh();
    SetWaterEffect();
    SetWaterEffectTexture(m_LiquidFill, WaterTexture::Idle);
    // During the fill one layer covered all k; this lays the layers out again from the stack.
    Rebuild();
    // Reported after the rebuild, so the listener sees the settled tube.
    if (onFillEnd) onFillEnd(*this);
    if (IsSealTube()) PlayCompleteEffects(isMultiStyle);
    StopSplashRoutine();
}

void Tube::PlayCompleteEffects(bool isMultiStyle) {
    if (confettiAt && tubeBot) confettiAt(tubeBot->WorldPosition());
    // Only the multi style ticks and seals here; a single-style fill leaves
    // the seal to the tube's next set-up.
    if (!isMultiStyle) return;
    game::core::Pool::Get<game::core::PlayerSecret>().Haptic();
    if (Switches().isHaveSealCompletedTube && tubeImage) tubeImage->SetTubeComplete();
}

}  // namespace view
