/*
 * Checks the coin effect at the end of a level: coins burst out, fly to the money counter and
 * raise a text event as they land. The fixture builds a small scene with a counter, the effect and
 * an event bus, on which a listener records each balance sent. Tests start a flight with
 * SpawnEffect, step frames, and compare the recorded balances and the coins still visible.
 */
#include "meta/end_level/effect_coin_claim.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "game/core/events/base_behaviour.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/events/event_listener.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "meta/end_level/coin_claim_builder.h"
#include "tests/engine/scene_fixture.h"
#include "view/tube/node_space.h"

namespace {

using game::core::EventList;

// The coin counter's texts as the bus carries them.
class MoneyTexts : public engine::ComponentOf<MoneyTexts>, public game::core::IEventListener {
public:
    // The base is named explicitly, because a plain IsActive() would call this override again.
    bool IsActive() const override { return engine::Component::IsActive(); }
    void OnEventRaise(const std::string& gameEvent, game::core::EventParam param) override {
        if (gameEvent != EventList::GamePlay::UPDATE_MONEY_TEXT) return;
        const auto* value = param.Get<std::int64_t>(0);
        // No expected balance is negative, so -1 makes an event without a 64-bit amount stand out
        // in a comparison.
        values.push_back(value ? *value : -1);
    }
    std::vector<std::int64_t> values;
};

class CoinClaim : public ::testing::Test, public engine::testing::SceneFixture {
protected:
    CoinClaim() {
        // The bus, caches and registries are static, so leftovers from other tests are cleared
        // before the scene is built and again in the destructor.
        ResetStatics();
        engine::Node& root = scene.Root();
        root.transform.sizeDelta = {1080, 1920};
        engine::Node& counter = root.AddChild("CoinDes");
        counter.transform.anchorMin = counter.transform.anchorMax = {1, 0};
        counter.transform.anchoredPosition = {-300, 250};
        counter.transform.sizeDelta = {10, 10};
        engine::Node& layer = root.AddChild("GroupEffect");
        layer.transform.Stretch();
        group = &meta::BuildGroupEffect(layer, &counter);
        effect = group->GetEffectCoinClaim();
        engine::Node& bus = root.AddChild("Bus");
        texts = &bus.AddChild("Texts").AddComponent<MoneyTexts>();
        bus.AddComponent<game::core::EventController>();
        Step(1);
    }
    ~CoinClaim() override { ResetStatics(); }

    static void ResetStatics() {
        game::core::EventController::ResetStaticState();
        game::core::BaseBehaviour::ClearSharedCaches();
        game::core::Controllers::Clear();
        game::core::Pool::Clear();
    }

    int CoinsFlying() const {
        int n = 0;
        // Hiding the coins' parent counts as well: a coin flies only if its whole chain of parents
        // is active.
        for (engine::Image* coin : effect->effectCoins) n += coin->GetNode().ActiveInHierarchy() ? 1 : 0;
        return n;
    }
    // Runs at 60 frames a second, with one extra frame to make up for rounding down: 0.74 s is
    // 44.4 frames, so 45 are stepped.
    void Seconds(double s) { Step(static_cast<int>(s * 60) + 1); }

    meta::GroupEffect* group = nullptr;
    meta::EffectCoinClaim* effect = nullptr;
    MoneyTexts* texts = nullptr;
};

// The counter starts at the old balance, climbs by a share per coin landed
// and the last coin brings it to the new balance exactly.
TEST_F(CoinClaim, TheCounterClimbsCoinByCoinToTheNewBalance) {
    struct Case {
        const char* name;
        std::int64_t money;
        std::int64_t endMoney;
        std::vector<std::int64_t> texts;
    };
    // The start is endMoney - money and the share is money divided by the coins, rounded down. For
    // 23 and 123 with ten coins, it starts at 100, nine coins add 2 each to reach 118, and the
    // last jumps to 123. With nothing to add, the final balance is sent at once and no coin flies.
    const Case cases[] = {
        {"more coins than images", 23, 123, {100, 102, 104, 106, 108, 110, 112, 114, 116, 118, 123}},
        {"fewer coins than images", 3, 53, {50, 51, 52, 53}},
        {"a single coin", 1, 1, {0, 1}},
        {"nothing added", 0, 40, {40}},
        {"coins taken away", -20, 10, {10}},
    };
    ASSERT_EQ(effect->effectCoins.size(), 10u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texts->values.clear();
        effect->SpawnEffect(c.money, c.endMoney);
        EXPECT_EQ(texts->values.front(), c.texts.front()) << "the start is shown at once";
        // One text is the start and each further one belongs to a coin, so the coins number one
        // less than the texts.
        EXPECT_EQ(CoinsFlying(), static_cast<int>(c.texts.size()) - 1);
        Seconds(2);
        EXPECT_EQ(texts->values, c.texts);
        EXPECT_EQ(CoinsFlying(), 0);
        EXPECT_FALSE(effect->EffectCoins->ActiveSelf());
    }
}

TEST_F(CoinClaim, CoinsBurstOutThenLandOnTheCounter) {
    effect->SpawnEffect(10, 10);
    engine::Node& last = effect->effectCoins.back()->GetNode();
    // The last coin bursts for 0.3 / 10 * 9 * 2 + 0.2 = 0.74 s, then flies for 0.325 s.
    Seconds(0.74);
    const engine::Vec2 burst = last.transform.anchoredPosition;
    EXPECT_LE(std::abs(burst.x), meta::EffectCoinClaim::kBurstHalfWidth);
    EXPECT_LE(std::abs(burst.y), meta::EffectCoinClaim::kBurstHalfHeight);
    EXPECT_TRUE(last.ActiveSelf());
    Step(18);  // 1.05 s: a frame before it lands, all but there
    // Compared as world positions, because the coin and the counter do not share a parent or
    // anchors.
    const engine::Vec2 landing = view::WorldCentre(last);
    const engine::Vec2 counter = view::WorldCentre(*effect->coinDes);
    EXPECT_NEAR(landing.x, counter.x, 3);
    EXPECT_NEAR(landing.y, counter.y, 3);
    EXPECT_TRUE(last.ActiveSelf());
    // This is frame 64, or 1.067 s, just past the landing at 0.74 + 0.325 = 1.065 s.
    Step(1);
    EXPECT_FALSE(last.ActiveSelf());
}

TEST_F(CoinClaim, StoppingOrRestartingCutsTheRunningFlightShort) {
    effect->SpawnEffect(10, 110);
    Seconds(0.4);
    effect->StopEffect();
    // Counted after the stop, so any later text would have to come from a flight that is still
    // running.
    const std::size_t sent = texts->values.size();
    EXPECT_EQ(CoinsFlying(), 0);
    EXPECT_FALSE(effect->EffectCoins->ActiveSelf());
    Seconds(2);
    EXPECT_EQ(texts->values.size(), sent) << "a stopped flight sends nothing more";

    texts->values.clear();
    effect->SpawnEffect(5, 50);
    Seconds(0.3);
    // This flight starts from 52 - 2 = 50, which is also where the first would have ended. A
    // single 50 in the list therefore proves that the first was cut off.
    effect->SpawnEffect(2, 52);
    Seconds(2);
    EXPECT_EQ(texts->values.back(), 52);
    EXPECT_EQ(std::count(texts->values.begin(), texts->values.end(), 50), 1) << "the first flight never finished";
}

}  // namespace
