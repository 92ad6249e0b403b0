#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "view/shell/base_popup.h"

namespace meta {

// The continue offer after a lost level: first a title ("Time up!" or
// "out of move!"), then the offer to buy ten more seconds or five more
// moves with coins. Closing it ends the level as lost.
class PopupFirstEndGame : public engine::ComponentOf<PopupFirstEndGame, view::BasePopup> {
public:
    static constexpr double kTitleSeconds = 2;
    static constexpr float kTitleDim = 100;  // alpha out of 255
    static constexpr float kOfferDim = 200;
    static constexpr double kDimSeconds = 0.1;
    static constexpr float kAddedSeconds = 10;
    static constexpr int kAddedMoves = 5;
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    static constexpr engine::Color kRed{1, 0.32f, 0.32f, 1};

    engine::Button* btnBuyTimer = nullptr;
    engine::Button* btnBuyMove = nullptr;
    engine::Text* txtCoinTime = nullptr;
    engine::Text* txtCoinMove = nullptr;
    engine::Text* txttitle = nullptr;
    engine::Node* formAddTime = nullptr;
    engine::Node* formAddMove = nullptr;
    engine::Node* formTitle = nullptr;
    engine::Image* blur = nullptr;  // the full-screen dim
    int coinAddTime = 150;
    int coinAddMove = 150;
    // The buy buttons' sprites when the purse holds the price, and when not.
    std::string spriteBuy;
    std::string spriteCannotBuy;

    // The compact shop, running onClose when the player leaves it.
    std::function<void(std::function<void()> onClose)> showCompactShop;

    // Connects the buttons; the builder calls it once.
    void Init();
    void Show() override;
    void InitTimer();
    void InitMoves();
    void BuyAddTime();
    void BuyAddMove();
    void ChangeBlur(float alpha);
    void OnClose();
    void OnClickClose() override { OnClose(); }
    void Hide() override;

private:
    engine::Routine ShowOffer();
    void SetBuyLook(engine::Button* button, engine::Text* price, bool canBuy);

    bool m_IsDone = false;
    engine::RoutineHandle m_ShowOffer;
    engine::TweenPtr m_BlurTween;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace meta
