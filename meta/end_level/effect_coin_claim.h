#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace meta {

// Coins burst out of the middle of the screen and fly one by one into the
// coin counter, each raising the counter's text by its share as it lands.
// The purse itself is already paid; this is only the show.
class EffectCoinClaim : public engine::ComponentOf<EffectCoinClaim> {
public:
    static constexpr float kBurstHalfWidth = 400;
    static constexpr float kBurstHalfHeight = 300;

    std::vector<engine::Image*> effectCoins;  // the pool of coin images, fixed in size
    engine::Node* coinDes = nullptr;          // the coin counter they fly to
    engine::Node* EffectCoins = nullptr;      // their parent, shown while they fly
    float velocityCoinMove = 10;              // kept for the designers' tables; the timings decide
    float allTimeSpawn = 0.3f;

    // The counter goes from endMoney - money to endMoney.
    void SpawnEffect(std::int64_t money, std::int64_t endMoney);
    void StopEffect();
    // A random point of the burst around position.
    engine::Vec2 PosRandomSpawnRuby(engine::Vec2 position);

    bool IsPlaying() const { return m_TweenSequence && m_TweenSequence->IsAlive() && !m_TweenSequence->IsComplete(); }

private:
    void HideCoins();
    static void SendMoneyText(std::int64_t value);

    engine::SequencePtr m_TweenSequence;
};

// The effect layer over the screens: what plays there is reached through it.
// The shop's item reveal joins it later.
class GroupEffect : public engine::ComponentOf<GroupEffect> {
public:
    EffectCoinClaim* effectCoinClaim = nullptr;

    EffectCoinClaim* GetEffectCoinClaim() const { return effectCoinClaim; }
};

}  // namespace meta
