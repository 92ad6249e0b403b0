#pragma once

#include <functional>
#include <memory>

#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "engine/scene/routine.h"
#include "meta/lives/lives_stock.h"
#include "view/shell/base_popup.h"

namespace meta {

// More lives: a full refill for coins (the compact shop when the purse is
// short) or one life for a rewarded ad, with the time to the next life. It
// brings the stock up to date when it opens and once a second while it
// shows, so lives refilled meanwhile are counted here as on the menu.
class PopupMoreLives : public engine::ComponentOf<PopupMoreLives, view::BasePopup> {
public:
    engine::Button* btnBuyLives = nullptr;
    engine::Button* btnFreeLives = nullptr;
    engine::Text* txtLives = nullptr;
    engine::Text* txtTimeLives = nullptr;
    engine::Text* txtContentLives = nullptr;
    engine::Text* txtCoinBuy = nullptr;
    int priceBuy = 0;
    long long time = 0;

    // What the popup asks of the game around it.
    struct Hooks {
        // The compact coin shop; `onClosed` runs when it closes.
        std::function<void(std::function<void()> onClosed)> openCompactShop;
        // A rewarded ad; `onReward` runs only when it pays.
        std::function<void(std::function<void()> onReward)> requestRewardAd;
        // The menu again (its lives counter re-runs), after the popup hid.
        std::function<void()> showMenu;
        std::function<void()> playClick;
        std::function<void(const char*)> pushAnalytics;
    } hooks;

    // Wires the buttons; once, when built.
    void Init();
    // A one-shot action run when the popup closes next.
    PopupMoreLives& AddAction(std::function<void()> action);
    void Show() override;
    void Hide() override;
    void InitContent();
    // "Your lives:" / "Full" at the maximum; "Next Lives in:" below it.
    bool StateLivesFull();
    void BuyLives();
    void VideoFreeLives();

private:
    engine::Routine countTime();
    // Shows the stock; answers whether it is full.
    bool ShowStatus(const lives::LivesStatus& status);
    void SetButtonsInteractable(bool interactable);
    void StopLoop();

    std::function<void()> actionCallBack;
    engine::RoutineHandle m_timeCoroutine;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace meta
