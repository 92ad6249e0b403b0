#include "meta/end_level/popup_first_end_game.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/core/config/game.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "meta/end_level/end_screen_actions.h"

namespace meta {

using game::core::Pool;

namespace {

std::int64_t Purse() { return Pool::Get<game::core::PlayerSecret>().money; }

bool IsTimeMode() {
    const game::play::GameController* controller = end_screen::Controller();
    return controller && controller->modeGame == game::core::ModeGame::Time;
}

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void PopupFirstEndGame::Init() {
    if (btnBuyTimer) btnBuyTimer->AddListener([this] { BuyAddTime(); });
    if (btnBuyMove) btnBuyMove->AddListener([this] { BuyAddMove(); });
    if (txtCoinTime) txtCoinTime->text = std::to_string(coinAddTime);
    if (txtCoinMove) txtCoinMove->text = std::to_string(coinAddMove);
}

void PopupFirstEndGame::Show() {
    m_IsDone = false;
    ChangeBlur(kTitleDim);
    view::BasePopup::Show();
    SetActive(formTitle, true);
    SetActive(formAddTime, false);
    SetActive(formAddMove, false);
    // The way out comes with the offer, not with the announcement.
    if (buttonClose) buttonClose->GetNode().SetActive(false);
    if (txttitle) txttitle->text = IsTimeMode() ? "Time up!" : "out of move!";
    if (m_ShowOffer) StopRoutine(m_ShowOffer);
    m_ShowOffer = StartRoutine(ShowOffer());
}

engine::Routine PopupFirstEndGame::ShowOffer() {
    co_await engine::Seconds{kTitleSeconds};
    SetActive(formTitle, false);
    if (IsTimeMode()) {
        InitTimer();
        SetActive(formAddTime, true);
    } else {
        InitMoves();
        SetActive(formAddMove, true);
    }
    if (buttonClose) buttonClose->GetNode().SetActive(true);
    ChangeBlur(kOfferDim);
}

void PopupFirstEndGame::SetBuyLook(engine::Button* button, engine::Text* price, bool canBuy) {
    if (price) {
        price->text = std::to_string(price == txtCoinTime ? coinAddTime : coinAddMove);
        price->color = canBuy ? kWhite : kRed;
    }
    if (!button) return;
    if (auto* image = button->GetNode().GetComponent<engine::Image>()) {
        const std::string& sprite = canBuy ? spriteBuy : spriteCannotBuy;
        if (!sprite.empty()) image->sprite = sprite;
    }
}

void PopupFirstEndGame::InitTimer() { SetBuyLook(btnBuyTimer, txtCoinTime, Purse() >= coinAddTime); }

void PopupFirstEndGame::InitMoves() {
    const bool canBuy = Purse() >= coinAddMove;
    SetBuyLook(btnBuyMove, txtCoinMove, canBuy);
    if (btnBuyMove) btnBuyMove->interactable = canBuy;
}

void PopupFirstEndGame::BuyAddTime() {
    if (m_IsDone) return;
    end_screen::PlayClick();
    if (Purse() < coinAddTime) {
        // Coins bought in the shop show on the offer when the player is back.
        if (showCompactShop) showCompactShop(end_screen::Guarded(m_Alive, [this] { InitTimer(); }));
        return;
    }
    m_IsDone = true;
    end_screen::ChargeMoney(coinAddTime);
    game::play::GameController* controller = end_screen::Controller();
    if (controller) controller->stateGame = game::core::StateGame::Playing;
    Hide();
    end_screen::PushAnalytics("BuyTimeEndGame");
    if (!controller) return;
    // The clock can run out while the last pour is still flowing.
    if (controller->IsWin())
        controller->ShowEndGame(true);
    else
        game::play::CallHook(controller->hooks.clock.startCountdown, kAddedSeconds);
}

void PopupFirstEndGame::BuyAddMove() {
    if (m_IsDone || Purse() < coinAddMove) return;
    m_IsDone = true;
    end_screen::PlayClick();
    game::play::GameController* controller = end_screen::Controller();
    if (controller) controller->stateGame = game::core::StateGame::Playing;
    end_screen::ChargeMoney(coinAddMove);
    Pool::Get<game::core::Tarn::Game>().countMove -= kAddedMoves;
    if (controller) game::play::CallHook(controller->hooks.hud.refreshMoveText);
    Hide();
}

void PopupFirstEndGame::OnClose() {
    if (m_IsDone) return;
    m_IsDone = true;
    end_screen::PlayClick();
    if (game::play::GameController* controller = end_screen::Controller()) controller->ShowGameOver(false);
    Hide();
}

void PopupFirstEndGame::Hide() {
    if (m_ShowOffer) StopRoutine(m_ShowOffer);
    view::BasePopup::Hide();
}

void PopupFirstEndGame::ChangeBlur(float alpha) {
    if (m_BlurTween) m_BlurTween->Kill(false);
    m_BlurTween.reset();
    if (!blur) return;
    blur->color = {0, 0, 0, 0};
    if (!GetScene()) return;
    m_BlurTween = GetScene()->Tweens().Fade(*blur, alpha / 255.0f, kDimSeconds);
}

}  // namespace meta
