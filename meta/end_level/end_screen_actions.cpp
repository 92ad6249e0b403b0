/*
 * Gives the end-of-level screens short calls for money, analytics, sound, ads and confetti.
 * Controllers are looked up at each call instead of being kept, so a screen holds no pointer that
 * could go stale, and a missing services or sound controller turns the call into a no-op. Coins
 * won are announced by an event for others to add, while a price is taken from the player record
 * right here.
 */
#include "meta/end_level/end_screen_actions.h"

#include "game/core/config/game.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "puzzle/random_utils.h"
#include "services/controller/services_controller.h"
#include "view/effects/confetti.h"
#include "view/playfield/game_play_group.h"
#include "view/sound/sound_controller.h"

namespace meta::end_screen {

using game::core::Controllers;
using game::core::EventController;
using game::core::EventList;
using game::core::EventParam;
using game::core::Pool;

game::play::GameController* Controller() { return Controllers::Get<game::play::GameController>(); }
services::ServicesController* Services() { return Controllers::Get<services::ServicesController>(); }
view::SoundController* Sound() { return Controllers::Get<view::SoundController>(); }

void AddMoney(std::int64_t coins) {
    // Zero raises no event, so a reward of nothing starts no fly-in.
    if (coins == 0) return;
    EventController::RaiseEvent(EventList::GamePlay::ADD_MONEY, EventParam(nullptr, coins));
}

void ChargeMoney(std::int64_t price) {
    auto& player = Pool::Get<game::core::PlayerSecret>();
    // The balance is not compared with the price here; the caller must have checked that the
    // player can pay.
    player.money -= price;
    // Read after the subtraction and used for both events, so the purse and the coin texts are
    // told the same balance.
    const std::int64_t left = player.money;
    EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY, EventParam(nullptr, left));
    EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY_TEXT, EventParam(nullptr, left));
}

void PushAnalytics(const std::string& name) {
    if (services::ServicesController* services = Services()) services->PushTrackingEvent(name);
}

void PushAnalytics(const services::AnalyticEvent& event) {
    if (services::ServicesController* services = Services()) services->PushEvent(event);
}

void PlayClick() {
    if (view::SoundController* sound = Sound()) sound->PlayClick();
}

int DrawInt(int min, int maxExclusive) { return puzzle::RandomHelper::Range(min, maxExclusive); }

void RequestRewardAd(std::function<void()> onReward) {
    if (services::ServicesController* services = Services()) services->ShowRewardAds(std::move(onReward));
}

void RequestInterstitial() {
    services::ServicesController* services = Services();
    if (!services) return;
    const float delay = Pool::Get<game::core::Tarn::Game>().DelayInterstitial();
    // The count goes up in this callback, not at the request, and the setting is read again when
    // it runs.
    services->ShowFullAdsWithTime(delay, {}, [] {
        if (Pool::Get<game::core::Tarn::Game>().ishaveDynamicInter)
            Pool::Get<game::core::PlayerSecret>().IncreaseNumberInterShow(1);
    });
}

void StopConfetti() {
    // The play field may not be registered in the pool, so its presence is tested before Get.
    if (!Pool::Has<view::GamePlayGroup>()) return;
    if (view::Confetti* confetti = Pool::Get<view::GamePlayGroup>().confetti) confetti->StopEffect(false);
}

std::function<void()> Guarded(const std::shared_ptr<bool>& alive, std::function<void()> action) {
    // The weak pointer does not keep the token alive, so the owner must hold the shared one for as
    // long as its callbacks may run. The test is made at call time; a null token counts as expired
    // and the action is skipped.
    return [token = std::weak_ptr<bool>(alive), action = std::move(action)] {
        if (!token.expired() && action) action();
    };
}

}  // namespace meta::end_screen
