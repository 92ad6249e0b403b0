#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/widgets.h"
#include "engine/scene/component.h"
#include "game/core/events/consent_gate.h"
#include "services/consent/consent_service.h"

namespace services {

// The consent screen in front of everything: the event bus wakes nothing
// until the player has accepted the notice (or the ad network said none is
// needed), so no outside SDK starts before. There is no decline: the game
// goes on only through acceptance. Not a registered controller.
class ConsentController : public engine::ComponentOf<ConsentController>, public game::core::IConsentGate {
public:
    static constexpr float kSpinnerDegreesPerSecond = 150;

    engine::Node* canvasConsent = nullptr;  // the whole screen
    engine::Node* loadingObj = nullptr;     // the spinner
    engine::Node* panelConsent = nullptr;   // the notice with its buttons
    engine::Button* btnConsentURL = nullptr;
    engine::Button* btnAccept = nullptr;

    // The privacy-policy page and how to open it.
    std::string privacyPolicyUrl;
    std::function<bool(const std::string&)> openUrl;
    // Chooses the consent service: the device one or the placeholder.
    std::function<std::unique_ptr<IConsentService>()> makeConsentService;

    void ObtainConsent(std::function<void()> onDone) override { StartGetConsent(std::move(onDone)); }
    void StartGetConsent(std::function<void()> onGetDone);

    // The screen shows (spinner or notice).
    bool IsShowing() const;
    bool IsNoticeShowing() const;

    void Update(double deltaSeconds) override;

private:
    void OnConsentState(bool isHaveConsent);
    void OnAcceptClick();
    void OnPrivacyClick();
    void Finish();
    void WireButtons();

    // Shared by a copy made from a template; a copy starts its own check.
    std::shared_ptr<IConsentService> m_ConsentService;
    std::function<void()> m_OnGetDone;
    double m_LastRealTime = -1;
    bool m_IsWired = false;
};

}  // namespace services
