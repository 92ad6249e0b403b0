#pragma once

#include <functional>
#include <string>

#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/config/economy_config.h"
#include "game/core/events/base_controller.h"
#include "game/core/events/event_behaviour.h"
#include "game/core/events/event_listener.h"
#include "game/core/events/locators.h"
#include "game/play/play_types.h"
#include "view/shell/base_popup.h"

namespace game::core {
struct LiveData;
}

namespace meta {

// The live bar at the top of the screen (the live-bar mode): the lives, or
// the infinity mark during an infinite period, and the countdown.
class LiveBarUI : public engine::ComponentOf<LiveBarUI> {
public:
    engine::Button* btnBar = nullptr;
    engine::Text* txtLive = nullptr;
    engine::Text* txtCountdown = nullptr;
    engine::Node* infiniteIcon = nullptr;

    void UpdateBar(const game::core::LiveData& data, const game::core::LiveConfig& config);
    void SetActive(bool isActive);
    void SetTextCountdown(const std::string& text);
};

// The live bar's popup in three forms: the restart that costs a life, the
// full bar, and the refill for coins (or the running infinite period).
class PopupLive : public engine::ComponentOf<PopupLive, view::BasePopup> {
public:
    using Callback = std::function<void()>;

    engine::Node* restartGroup = nullptr;
    engine::Button* btnRestart = nullptr;
    engine::Node* fullLiveGroup = nullptr;
    engine::Button* btnOk = nullptr;
    engine::Node* buyLiveGroup = nullptr;
    engine::Text* txtBuyLiveTitle = nullptr;
    engine::Text* txtLive = nullptr;
    engine::Node* infiniteIcon = nullptr;
    engine::Text* txtCountdown = nullptr;
    engine::Text* txtDescription = nullptr;
    engine::Button* btnBuy = nullptr;
    engine::Button* btnBuyLiveOK = nullptr;
    engine::Text* txtCoin = nullptr;
    bool IsShowing = false;
    // The countdown's colour outside an infinite period: the bar's colour is
    // for the dark top bar, this one for the light panel.
    engine::Color countdownInk{0.23f, 0.27f, 0.44f, 1};

    // The refill for coins (the game controller's buy).
    std::function<void()> onBuy;

    // Wires the buttons; once, when built.
    void Init();
    void Show() override;
    void Show(game::play::LivePopupShowType type);
    void Hide() override;
    void ClearGroup();
    void ShowRestartGroup();
    void ShowBuyGroup();
    void SetButtonCloseToGroup(engine::Node& group);
    void UpdateBuyGroup();
    void SetTextCountdown(const std::string& text);
    void AddEventRestart(Callback onClick);
    // A restart during a level: it costs a life, so it asks first; with no
    // life left it is refused and the refill form opens instead.
    void OfferRestart(Callback restart);
};

// Before each level of the live-bar mode: the level's number and a start
// button that commits a life to the level.
class PopupLevelPreview : public engine::ComponentOf<PopupLevelPreview, view::BasePopup> {
public:
    engine::Text* txtTitle = nullptr;
    engine::Button* btnStart = nullptr;

    // The game controller's preview start.
    std::function<void()> onStart;

    void Init();
    void Show() override;
    void Hide() override;
    void SetTitle();
};

// The live bar's once-a-second tick on "Service.COUNT_ONE_SEC": the
// countdown texts, a life when the refill countdown is done, the end of an
// infinite period.
class CountdownController : public engine::ComponentOf<CountdownController, game::core::BaseController>,
                            public game::core::IController,
                            public game::core::IEventListener {
public:
    LiveBarUI* liveBar = nullptr;
    PopupLive* popupLive = nullptr;

    bool IsActive() const override { return engine::Component::IsActive(); }
    void LocateController() override;
    void OnDestroy() override;
    void OnEventRaise(const std::string& gameEvent, game::core::EventParam param) override;
    void SetLiveCountdown();

private:
    void ShowCountdown(const std::string& text);
    void RefreshBar();
};

}  // namespace meta
