#pragma once

#include "services/analytics/analytic_event.h"
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "game/core/config/att_config.h"
#include "game/core/events/base_controller.h"
#include "game/core/events/event_behaviour.h"
#include "game/core/events/event_listener.h"
#include "game/core/events/locators.h"
#include "services/consent/device_platform.h"

namespace services {

// The texts the pre-permission dialog shows when a prompt asks for the
// defaults.
std::string AttDefaultMainText(const std::string& appName);
std::string AttDefaultSubText();

// The game's own pre-permission dialog, as the controller drives it.
class IATTPopup {
public:
    using Callback = std::function<void()>;
    virtual ~IATTPopup() = default;
    // Shows or hides it; the texts are the defaults or the configuration's.
    virtual void Show(bool isShow, bool isDefaultTxt) = 0;
    // What the OK and later buttons do; empty callbacks clear them.
    virtual void SetButtons(Callback onOk, Callback onLater) = 0;
};

// The tracking-permission prompts (iOS only): at the configured moment
// (launch count, displayed level, interstitials or rewarded ads) the game's
// own dialog comes first, then the system request. Once the request has
// been made the controller stays silent for the life of the install.
class ATTController : public engine::ComponentOf<ATTController, game::core::BaseController>,
                      public game::core::IController,
                      public game::core::IEventListener,
                      public game::core::IEventStart {
public:
    using Callback = std::function<void()>;

    DevicePlatform platform = DevicePlatform::Desktop;
    IATTPopup* popup = nullptr;
    std::string appName = "Fizzwell";

    ~ATTController() override;

    // True when it showed the dialog or made the request; the continuations
    // run after the dialog's OK and later buttons (OK at once when the
    // configuration makes the request without the dialog).
    bool ShowIosATT(game::core::TypeATT type, int count, int condition, Callback onClickOK = {},
                    Callback onClickCancel = {}, bool isDefaultTxt = false);
    // The system request: recorded, never repeated (this build has no
    // system dialog to call).
    void ShowAttNative();
    // The counters of one run: interstitials, rewarded ads, last dialog.
    void ResetData();

    bool IsActive() const override { return engine::Component::IsActive(); }
    void LocateController() override;
    void OnEventRaise(const std::string& gameEvent, game::core::EventParam param) override;
    void BehaviourStart() override;

private:
    const game::core::ATTConfig* Config() const;
    int Condition() const;
    void Push(const AnalyticEvent& event);
};

}  // namespace services
