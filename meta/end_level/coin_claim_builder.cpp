/*
 * Assembles the coin fly-in on the effect layer: a pool of hidden coin images under one holder,
 * the EffectCoinClaim that moves them, and the GroupEffect through which others reach it.
 */
#include "meta/end_level/coin_claim_builder.h"

#include "view/shell/ui_sprites.h"

#include <string>

#include "engine/scene/node.h"
#include "meta/end_level/effect_coin_claim.h"
#include "meta/end_level/end_screen_layout.h"

namespace meta {

namespace {

constexpr int kCoinImages = 10;
using view::ui_sprites::kCoin;

}  // namespace

GroupEffect& BuildGroupEffect(engine::Node& effectLayer, engine::Node* coinDes) {
    using namespace end_screen_layout;
    auto& group = effectLayer.AddComponent<GroupEffect>();
    engine::Node& holder = Layer(effectLayer, "EffectCoinClaim");
    auto& effect = holder.AddComponent<EffectCoinClaim>();
    engine::Node& coins = Place(holder, "EffectCoins", {0, 0}, {10, 10});
    // The pool size caps how many coins fly at once; a larger payout gives each coin a bigger
    // share instead of adding coins.
    for (int i = 0; i < kCoinImages; ++i) {
        engine::Node& coin = Place(coins, "Coin" + std::to_string(i), {0, 0}, {96, 96});
        effect.effectCoins.push_back(&coin.AddComponent<engine::Image>(kWhite, kCoin));
        coin.SetActive(false);
    }
    // Parent and coins are both off; SpawnEffect turns on the parent and then each coin it uses.
    coins.SetActive(false);
    effect.EffectCoins = &coins;
    effect.coinDes = coinDes;
    group.effectCoinClaim = &effect;
    return group;
}

}  // namespace meta
