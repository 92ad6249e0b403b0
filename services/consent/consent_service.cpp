/*
 * Answers whether the notice can be skipped, from the stored key first and, in
 * MediationConsentModule, from the ad SDK after that. That module keeps the caller's callback
 * while the SDK starts, and OnSdkInitialized reads the dialog state and answers. A DoesNotApply
 * result is stored as consent, so later checks can answer without the SDK.
 */
#include "services/consent/consent_service.h"

#include "engine/core/log.h"

namespace services {

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void StoredConsent::SetAcceptConsent() {
    // IsHaveConsent looks for the key alone, so writing 0 here would count as consent too.
    m_Prefs.SetInt(kConsentKey, 1);
    if (!m_Prefs.Save()) engine::log::Error("the consent could not be written: {}", m_Prefs.SaveError());
}

void ConsentMock::CheckConsent(std::function<void(bool)> onConsentState) {
    if (onConsentState) onConsentState(IsHaveConsent());
}

MediationConsentModule::MediationConsentModule(engine::PreferenceStore& prefs, AdsConfig mediationConfig,
                                               DevicePlatform platform, std::shared_ptr<IConsentSdk> sdk)
    : StoredConsent(prefs),
      m_MediationConfig(std::move(mediationConfig)),
      m_Platform(platform),
      m_Sdk(std::move(sdk)) {}

void MediationConsentModule::CheckConsent(std::function<void(bool)> onConsentState) {
    if (IsHaveConsent()) {
        if (onConsentState) onConsentState(true);
        return;
    }
    // Desktop takes the Android ids, as every platform but IOS does.
    const AdsPlatformConfig& ids = m_Platform == DevicePlatform::IOS ? m_MediationConfig.ios
                                                                     : m_MediationConfig.android;
    const std::string appId = Trim(ids.appID);
    m_OnConsentState = std::move(onConsentState);
    if (appId.empty() || !m_Sdk) {
        if (appId.empty())
            engine::log::Error("consent: no ad-mediation app id for this platform; the notice is shown");
        else
            engine::log::Info(
                "consent: this build's ad network cannot tell where consent applies; the notice is shown");
        if (auto report = std::exchange(m_OnConsentState, {})) report(false);
        return;
    }
    m_Sdk->SetSdkKey(appId);
    // The weak pointer expires with the module, so a late SDK callback does not touch a destroyed
    // object.
    m_Sdk->Initialize([this, alive = std::weak_ptr<bool>(m_Alive)] {
        if (!alive.expired()) OnSdkInitialized();
    });
}

void MediationConsentModule::OnSdkInitialized() {
    // Taking the callback out leaves a repeated initialization callback with nothing to answer.
    auto report = std::exchange(m_OnConsentState, {});
    if (!report) return;  // answered already
    // NotDetermined counts like Applies and leads to the notice.
    const bool notNeeded = m_Sdk->GetConsentDialogState() == ConsentDialogState::DoesNotApply;
    if (notNeeded) SetAcceptConsent();
    report(notNeeded);
}

}  // namespace services
