#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game::play {
class GameController;
}
namespace services {
class AnalyticEvent;
class ServicesController;
}  // namespace services
namespace view {
class SoundController;
}

// What the end-of-level screens ask of the controllers around them. Every
// call is safe when the controller it needs is not in the scene.
namespace meta::end_screen {

game::play::GameController* Controller();
services::ServicesController* Services();
view::SoundController* Sound();

// Coins for the player: the game controller adds them to the purse and
// starts the fly-in.
void AddMoney(std::int64_t coins);
// The purse after a price was taken here: the record and every coin text.
void ChargeMoney(std::int64_t price);
// An analytics event named by its class ("GameOver"), or one built here.
void PushAnalytics(const std::string& name);
void PushAnalytics(const services::AnalyticEvent& event);
void PlayClick();
// A whole number in [min, maxExclusive), from the game's uniform source
// (the one tests replace to pin the draws).
int DrawInt(int min, int maxExclusive);
// A rewarded ad; onReward runs only when it pays. Nothing happens without
// the services controller.
void RequestRewardAd(std::function<void()> onReward);
// The interstitial after a level start, with the run's pacing delay.
void RequestInterstitial();
// Stops the win confetti of the play field, when there is one.
void StopConfetti();

// A callback that does nothing once the token's owner is gone.
std::function<void()> Guarded(const std::shared_ptr<bool>& alive, std::function<void()> action);

}  // namespace meta::end_screen
