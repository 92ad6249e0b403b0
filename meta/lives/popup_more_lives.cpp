/*
 * Runs the popup that sells or gives lives while the stock refills. Show draws the current status
 * and starts a routine that redraws it each second until the stock is full or the popup hides.
 * Buying and the reward video both change the stock and then leave through Hide, which stops the
 * routine, calls the menu hook and runs the pending action. Each step takes a fresh LivesStock, so
 * the player record remains the one source of the count.
 */
#include "meta/lives/popup_more_lives.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/lives/lives_settings.h"

namespace meta {

namespace {

game::core::PlayerSecret& Player() { return game::core::Pool::Get<game::core::PlayerSecret>(); }

void Dim(engine::Button* button, bool interactable) {
    if (!button) return;
    button->interactable = interactable;
    if (auto* image = button->GetNode().GetComponent<engine::Image>())
        image->color = interactable ? engine::Color{1, 1, 1, 1} : engine::Color{0.55f, 0.55f, 0.6f, 1};
}

}  // namespace

void PopupMoreLives::Init() {
    if (btnBuyLives) btnBuyLives->AddListener([this] { BuyLives(); });
    if (btnFreeLives) btnFreeLives->AddListener([this] { VideoFreeLives(); });
}

PopupMoreLives& PopupMoreLives::AddAction(std::function<void()> action) {
    actionCallBack = std::move(action);
    return *this;
}

bool PopupMoreLives::ShowStatus(const lives::LivesStatus& status) {
    time = status.secondsLeft;
    if (txtLives) txtLives->text = std::to_string(status.lives);
    if (status.isFull) {
        if (txtContentLives) txtContentLives->text = "Your lives:";
        if (txtTimeLives) txtTimeLives->text = "Full";
    } else {
        if (txtContentLives) txtContentLives->text = "Next Lives in:";
        if (txtTimeLives) txtTimeLives->text = lives::FormatRefill(time);
    }
    return status.isFull;
}

// Reads the price again at each redraw; BuyLives charges the stored priceBuy, so the player pays
// the amount last shown.
void PopupMoreLives::InitContent() {
    priceBuy = game::core::Pool::Get<game::core::GameConfig>().shopData.livesData.priceBuyFull;
    if (txtCoinBuy) txtCoinBuy->text = "<sprite name=coin> " + std::to_string(priceBuy);
    ShowStatus(lives::CurrentStock().Refresh(lives::Now()));
}

bool PopupMoreLives::StateLivesFull() {
    InitContent();
    return lives::CurrentStock().Refresh(lives::Now()).isFull;
}

void PopupMoreLives::Show() {
    InitContent();
    view::BasePopup::Show();
    const bool full = lives::CurrentStock().Refresh(lives::Now()).isFull;
    SetButtonsInteractable(!full);
    // Stops a loop left from an earlier Show, so that showing the popup twice does not leave two
    // routines redrawing it.
    StopLoop();
    if (!full) m_timeCoroutine = StartRoutine(countTime());
}

void PopupMoreLives::Hide() {
    StopLoop();
    view::BasePopup::Hide();
    if (hooks.showMenu) hooks.showMenu();
    // The action is emptied before it is called, so it runs once and may register a new one for
    // the next closing.
    if (auto action = std::exchange(actionCallBack, {})) action();
}

void PopupMoreLives::SetButtonsInteractable(bool interactable) {
    Dim(btnBuyLives, interactable);
    Dim(btnFreeLives, interactable);
}

void PopupMoreLives::StopLoop() {
    if (m_timeCoroutine) StopRoutine(m_timeCoroutine);
    m_timeCoroutine = {};
}

engine::Routine PopupMoreLives::countTime() {
    for (;;) {
        // Waits first because Show has just drawn the content.
        co_await engine::Seconds{1};
        InitContent();
        if (lives::CurrentStock().Refresh(lives::Now()).isFull) {
            SetButtonsInteractable(false);
            co_return;
        }
    }
}

void PopupMoreLives::BuyLives() {
    if (hooks.playClick) hooks.playClick();
    auto& player = Player();
    lives::LivesStock stock = lives::CurrentStock();
    // Elapsed time is credited before the check, so a stock that has filled up since the last
    // redraw is not charged for. Having exactly the price is enough: 100 coins buy a refill at
    // 100.
    const bool full = stock.Refresh(lives::Now()).isFull;
    if (player.money >= priceBuy && !full) {
        stock.Refill();
        end_screen::ChargeMoney(priceBuy);
        if (hooks.pushAnalytics) hooks.pushAnalytics("ClickRefillGold");
        Hide();
        return;
    }
    if (full) return;
    // Short of coins: the compact shop, then this popup again.
    if (hooks.openCompactShop) {
        // The countdown rests while the shop is open; Show starts it again on the way back.
        StopLoop();
        hooks.openCompactShop([this] {
            if (!IsShown()) Show();
        });
    }
}

void PopupMoreLives::VideoFreeLives() {
    if (hooks.playClick) hooks.playClick();
    if (!hooks.requestRewardAd) return;
    // The ad can finish after the popup is gone. The weak pointer is tested before any member is
    // touched, because the captured this would then dangle.
    hooks.requestRewardAd([this, alive = std::weak_ptr<bool>(m_Alive)] {
        if (alive.expired()) return;
        StopLoop();
        lives::CurrentStock().AddOne();
        InitContent();
        if (hooks.pushAnalytics) hooks.pushAnalytics("ClickRefillWatchAds");
        Hide();
    });
}

}  // namespace meta
