/*
 * Runs the consent screen from spinner to notice to hand-over. StartGetConsent stores the
 * continuation, shows the spinner and asks a newly made service; OnConsentState then either
 * finishes or swaps the spinner for the notice, where OnAcceptClick is the way on. Both paths end
 * in Finish, which hides the screen and releases the continuation.
 */
#include "services/consent/consent_controller.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace services {

void ConsentController::WireButtons() {
    // Builders set the buttons after the component exists.
    if (m_IsWired) return;
    // Set even when a button is still null, so both buttons must be assigned before the first
    // StartGetConsent.
    m_IsWired = true;
    if (btnAccept) btnAccept->AddListener([this] { OnAcceptClick(); });
    if (btnConsentURL) btnConsentURL->AddListener([this] { OnPrivacyClick(); });
}

bool ConsentController::IsShowing() const { return canvasConsent && canvasConsent->ActiveSelf(); }

bool ConsentController::IsNoticeShowing() const { return IsShowing() && panelConsent && panelConsent->ActiveSelf(); }

void ConsentController::StartGetConsent(std::function<void()> onGetDone) {
    WireButtons();
    // Must be stored before CheckConsent, which may answer inside the call, as ConsentMock does.
    m_OnGetDone = std::move(onGetDone);
    if (canvasConsent) canvasConsent->SetActive(true);
    if (loadingObj) loadingObj->SetActive(true);
    if (panelConsent) panelConsent->SetActive(false);
    m_ConsentService = makeConsentService ? makeConsentService() : nullptr;
    if (!m_ConsentService) {
        engine::log::Error("consent: no consent service; the notice is shown");
        OnConsentState(false);
        return;
    }
    m_ConsentService->CheckConsent([this](bool isHaveConsent) { OnConsentState(isHaveConsent); });
}

void ConsentController::OnConsentState(bool isHaveConsent) {
    if (isHaveConsent) {
        if (m_ConsentService) m_ConsentService->SetAcceptConsent();
        Finish();
        return;
    }
    if (panelConsent) panelConsent->SetActive(true);
    if (loadingObj) loadingObj->SetActive(false);
}

void ConsentController::OnAcceptClick() {
    if (!IsNoticeShowing()) return;
    if (m_ConsentService) m_ConsentService->SetAcceptConsent();
    Finish();
}

void ConsentController::OnPrivacyClick() {
    if (!openUrl || !openUrl(privacyPolicyUrl)) engine::log::Warn("the privacy policy could not be opened");
}

void ConsentController::Finish() {
    if (canvasConsent) canvasConsent->SetActive(false);
    // Emptied before the call, so a second Finish runs nothing, and a continuation that starts a
    // new check keeps the callback it sets.
    if (auto done = std::exchange(m_OnGetDone, {})) done();
}

void ConsentController::Update(double) {
    engine::Scene* scene = GetScene();
    if (!scene) return;
    // Unscaled: a game paused at time scale 0 still shows a turning spinner.
    const double now = scene->GetClock().RealTime();
    // The first frame has no earlier time and counts as 0; after that 0.1 s turns the spinner 15
    // degrees.
    const double step = m_LastRealTime < 0 ? 0 : now - m_LastRealTime;
    m_LastRealTime = now;
    if (IsShowing() && loadingObj && loadingObj->ActiveSelf())
        loadingObj->transform.rotation += static_cast<float>(step) * kSpinnerDegreesPerSecond;
}

}  // namespace services
