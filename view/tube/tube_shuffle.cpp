// The shuffle booster: a new order of the tube's layers behind a shake and a
// flicker of colours.
#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/core/config/game.h"
#include "puzzle/random_utils.h"
#include "view/effects/motion.h"
#include "view/tube/node_space.h"
#include "view/tube/tube.h"

namespace view {

// Gives the tube a new layer order and plays a shake with flickering colours until that order
// shows. ShuffleRandomColor writes the new order into m_Stack first, so the flicker is only
// display. It then starts the shake tweens and one FlickerLayer routine per drawn layer. The shake
// loops have no end of their own: EndShuffle stops them and puts the node back at
// m_ShuffleWorldPos, which therefore has to be read before StartShake moves the node.
std::vector<int> Tube::CreateListShuffle() const {
    std::vector<int> order = m_Stack.Liquids();
    if (m_Stack.OneColor()) return order;
    const int bottom = order.back();
    // Some layer differs from the bottom one, so a different bottom comes up.
    do {
        puzzle::Utility::Shuffle(order);
    } while (order.back() == bottom);
    return order;
}

bool Tube::ShuffleRandomColor(float speedShuffle) {
    if (m_Stack.OneColor()) {
        engine::log::Warn("ShuffleRandomColor: tube {} has fewer than two colours; nothing to shuffle", m_Id);
        stateTube = StateTube::Idle;
        return false;
    }
    // A run still in progress is halted first, so old routines and tweens don't paint or move the
    // tube alongside the new ones.
    StopShuffleRoutines();
    StopShake();
    stateTube = StateTube::Shuffle;
    m_IsShuffling = true;
    if (shakeSound) shakeSound(true);
    engine::Node& self = GetNode();
    m_ShuffleWorldPos = self.WorldPosition();

    const std::vector<int> order = CreateListShuffle();
    StartShake();
    m_Stack.SetUp(order);
    const int count = std::min(liquidCount(), LayerCount());
    if (!IsActive()) {
        // No frames to flicker in: the new order shows at once.
        for (int slot = 0; slot < count; ++slot) {
            // The order lists the bottom layer last while slot 0 is the bottom, so the index runs
            // backwards: with 4 liquids slot 0 takes order[3] and slot 3 takes order[0].
            const int colorId = order[static_cast<std::size_t>(liquidCount() - 1 - slot)];
            Layer(slot)->Paint(colorId, ColorOf(colorId));
        }
        // On this path onShuffleEnd fires before the function returns true.
        EndShuffle();
        return true;
    }
    for (int slot = 0; slot < count; ++slot)
        m_ShuffleRoutines.push_back(
            StartRoutine(FlickerLayer(slot, order[static_cast<std::size_t>(liquidCount() - 1 - slot)], speedShuffle)));
    return true;
}

void Tube::StartShake() {
    // The new order still flickers in; the tube itself keeps still.
    if (motion::IsReduced()) return;
    engine::TweenManager& tw = Tweens();
    engine::Node& self = GetNode();
    const engine::Vec2 at = m_ShuffleWorldPos;
    const engine::Vec2 up{0, -1};
    const auto loop = [](engine::TweenPtr tween) {
        tween->SetEase(engine::Ease::Linear);
        tween->SetLoops(-1, engine::LoopType::Yoyo);
        return tween;
    };
    const auto rock = [&](double each) {
        // The swing starts at one extreme, so the yoyo loop rocks evenly between 10 and -10
        // degrees.
        self.transform.rotation = 10;
        auto turn = loop(tw.Rotate(self, -10, each));
        turn->OnUpdate([this] { RefreshLiquids(); });
        m_ShakeTweens.push_back(turn);
    };
    switch (Switches().shuffleAnimVer) {
        case 0: m_ShakeTweens.push_back(loop(WorldMove(tw, self, at + up * (0.2f * kSceneUnit), 0.08))); break;
        case 1: {
            // Turned a little counter-clockwise, shaking along its own axis.
            self.transform.rotation = -10;
            const engine::Vec2 axis = engine::Affine::RotateDegrees(-10).ApplyVector(up);
            m_ShakeTweens.push_back(loop(WorldMove(tw, self, at + axis * (0.2f * kSceneUnit), 0.08)));
            break;
        }
        case 2:
            self.SetPivotKeepPlace({0.5f, 0});
            rock(0.08);
            break;
        default: {
            self.SetPivotKeepPlace(DEFAULT_PIVOT);
            rock(0.05);
            auto bounce = tw.NewSequence();
            auto rise = WorldMove(tw, self, at + up * (0.4f * kSceneUnit), 0.2);
            rise->SetEase(engine::Ease::InOutQuad);
            auto fall = WorldMove(tw, self, at, 0.2);
            fall->SetEase(engine::Ease::InOutQuad);
            // Each pass rests for 0.2 s, rises until 0.4, hangs until 0.6 and is back down at 0.8.
            bounce->Insert(0.2, rise).Insert(0.6, fall);
            bounce->SetLoops(-1, engine::LoopType::Yoyo);
            bounce->SetLink(self);
            m_ShakeTweens.push_back(bounce);
            break;
        }
    }
}

void Tube::StopShake() {
    // Killing leaves the node wherever the shake had taken it; rotation, pivot and position are
    // put back by EndShuffle.
    for (const engine::TweenPtr& tween : m_ShakeTweens)
        if (tween->IsAlive()) tween->Kill(false);
    m_ShakeTweens.clear();
}

engine::Routine Tube::FlickerLayer(int slot, int colorId, double seconds) {
    engine::Scene* scene = GetScene();
    const double start = scene->GetClock().GameTime();
    // A duration of zero or less skips the flicker and paints the final colour directly.
    while (scene->GetClock().GameTime() - start < seconds) {
        const std::vector<int>& colors = m_Stack.Liquids();
        if (LiquidLayer* layer = Layer(slot); layer && !colors.empty()) {
            // Picks from the whole stack, so a colour filling two of four layers turns up about
            // half the time.
            const int pick =
                colors[static_cast<std::size_t>(scene->GetEffectsRandom().Range(0, static_cast<int>(colors.size())))];
            layer->Paint(pick, ColorOf(pick));
        }
        co_await engine::NextFrame{};
    }
    if (LiquidLayer* layer = Layer(slot)) layer->Paint(colorId, ColorOf(colorId));
    EndShuffle();
}

void Tube::StopShuffleRoutines() {
    for (const engine::RoutineHandle handle : m_ShuffleRoutines) StopRoutine(handle);
    m_ShuffleRoutines.clear();
}

void Tube::EndShuffle() {
    // Every layer's routine ends in the same frame; the first one restores.
    if (!m_IsShuffling) return;
    m_IsShuffling = false;
    StopShake();
    engine::Node& self = GetNode();
    self.transform.rotation = 0;
    self.SetPivotKeepPlace(DEFAULT_PIVOT);
    // Position is written last, so it holds whatever the rotation and pivot changes did to it.
    SetWorldPosition(self, m_ShuffleWorldPos);
    ShowGlowTube(false);
    if (shakeSound) shakeSound(false);
    stateTube = StateTube::Idle;
    // Handles are dropped here, not stopped: the other layers' routines still have their final
    // Paint to do.
    m_ShuffleRoutines.clear();
    RefreshLiquids();
    // Called last, when the tube is already idle and back in place, so the callback sees the
    // finished state.
    if (onShuffleEnd) onShuffleEnd(*this);
}

}  // namespace view
