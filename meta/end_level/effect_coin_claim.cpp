/*
 * Plays a payout that the balance already includes: the counter first drops back to the amount
 * before the payout, then climbs as coins land. All the coin moves of a run sit in one sequence,
 * which StopEffect kills, and a new run starts by stopping the last one. The counter is reached
 * through the UPDATE_MONEY_TEXT event, so this code holds no pointer to its text.
 */
#include "meta/end_level/effect_coin_claim.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "view/effects/motion.h"
#include "view/tube/node_space.h"

namespace meta {

void EffectCoinClaim::SendMoneyText(std::int64_t value) {
    game::core::EventController::RaiseEvent(game::core::EventList::GamePlay::UPDATE_MONEY_TEXT,
                                            game::core::EventParam(nullptr, value));
}

// The offset is up to 400 units sideways and 300 up or down, drawn from the scene's effects
// random; without a scene the position comes back unchanged.
engine::Vec2 EffectCoinClaim::PosRandomSpawnRuby(engine::Vec2 position) {
    engine::Scene* scene = GetScene();
    if (!scene) return position;
    auto& random = scene->GetEffectsRandom();
    return position + engine::Vec2{random.Range(-kBurstHalfWidth, kBurstHalfWidth),
                                   random.Range(-kBurstHalfHeight, kBurstHalfHeight)};
}

void EffectCoinClaim::HideCoins() {
    for (engine::Image* coin : effectCoins)
        if (coin) coin->GetNode().SetActive(false);
    if (EffectCoins) EffectCoins->SetActive(false);
}

void EffectCoinClaim::StopEffect() {
    if (m_TweenSequence) m_TweenSequence->Kill(false);
    m_TweenSequence.reset();
    HideCoins();
}

void EffectCoinClaim::SpawnEffect(std::int64_t money, std::int64_t endMoney) {
    StopEffect();
    engine::Scene* scene = GetScene();
    const auto coinCount = static_cast<std::int64_t>(effectCoins.size());
    // Nothing to fly (or coins taken away): the counter simply shows the balance.
    if (money <= 0 || coinCount == 0 || !scene || !EffectCoins) {
        SendMoneyText(endMoney);
        return;
    }
    // Capping the coins at the amount keeps each share at 1 or more: a payout of 3 flies 3 coins
    // worth 1 each, not 10 worth 0.
    const std::int64_t n = std::min(coinCount, money);
    const std::int64_t perCoin = money / n;
    const std::int64_t start = endMoney - money;
    SendMoneyText(start);

    EffectCoins->SetActive(true);
    auto& tweens = scene->Tweens();
    m_TweenSequence = tweens.NewSequence();
    m_TweenSequence->SetLink(GetNode());
    const float count = static_cast<float>(n);
    for (std::int64_t i = 0; i < n; ++i) {
        engine::Image* coin = effectCoins[static_cast<std::size_t>(i)];
        if (!coin) continue;
        engine::Node& node = coin->GetNode();
        // Coins are reused, so anchors, position and scale are reset from where the last run left
        // them. With the anchors centred, {0, 0} is the middle of the parent, which is also the
        // target when coinDes is null.
        node.transform.anchorMin = node.transform.anchorMax = {0.5f, 0.5f};
        node.transform.anchoredPosition = {0, 0};
        node.transform.scale = {1, 1};
        node.SetActive(true);
        const float at = static_cast<float>(i);
        // Both durations grow with the index, which makes the coins land one after another. With
        // 10 coins and allTimeSpawn 0.3, the values passed to SlideSeconds go from 0.2 to 0.74 for
        // the burst and from 0.1 to 0.325 for the flight.
        const double burst = view::motion::SlideSeconds(allTimeSpawn / count * at * 2 + 0.2f);
        const double flight = view::motion::SlideSeconds(at * 0.05f * 0.5f + 0.1f);
        const engine::Vec2 target = coinDes ? view::AnchoredForWorld(node, view::WorldCentre(*coinDes))
                                            : engine::Vec2{0, 0};
        auto out = tweens.Move(node, PosRandomSpawnRuby({0, 0}), burst);
        out->SetEase(engine::Ease::OutQuad);
        auto home = tweens.Move(node, target, flight);
        home->SetEase(engine::Ease::OutQuad);
        const bool isLast = i == n - 1;
        // The last coin shows endMoney itself, so the remainder of the division is not lost. For
        // money 257, endMoney 1257 and 10 coins, start is 1000 and perCoin 25: the ninth coin
        // shows 1225 and the tenth 1257.
        const std::int64_t value = isLast ? endMoney : start + perCoin * (i + 1);
        m_TweenSequence->Insert(0, out);
        m_TweenSequence->Insert(burst, home);
        // The node is captured by reference, so the pool's nodes must live as long as the
        // sequence.
        m_TweenSequence->InsertCallback(burst + flight, [&node, value] {
            SendMoneyText(value);
            node.SetActive(false);
        });
    }
    m_TweenSequence->OnComplete([this] {
        if (EffectCoins) EffectCoins->SetActive(false);
    });
}

}  // namespace meta
