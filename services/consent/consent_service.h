#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/preference_store.h"
#include "services/ads/ads_config.h"
#include "services/consent/device_platform.h"

namespace services {

// The data-processing consent: asked once per install; the key's presence
// in the engine's preferences alone counts as consent.
class IConsentService {
public:
    static constexpr const char* kConsentKey = "IS_ACCEPT_CONSENT";

    virtual ~IConsentService() = default;
    // Answers whether the game may go on without showing the notice.
    virtual void CheckConsent(std::function<void(bool)> onConsentState) = 0;
    virtual bool IsHaveConsent() = 0;
    // Stores the consent and writes the preferences at once.
    virtual void SetAcceptConsent() = 0;
};

// Stores and reads the consent key; shared by both services.
class StoredConsent : public IConsentService {
public:
    explicit StoredConsent(engine::PreferenceStore& prefs) : m_Prefs(prefs) {}
    bool IsHaveConsent() override { return m_Prefs.HasKey(kConsentKey); }
    void SetAcceptConsent() override;

protected:
    engine::PreferenceStore& m_Prefs;
};

// The placeholder run's service: consent is what was stored.
class ConsentMock final : public StoredConsent {
public:
    using StoredConsent::StoredConsent;
    void CheckConsent(std::function<void(bool)> onConsentState) override;
};

// Where the ad network says consent applies.
enum class ConsentDialogState { NotDetermined = 0, Applies = 1, DoesNotApply = 2 };

// What the consent check needs of the ad-mediation SDK. Initialize's
// callback comes on the main thread.
class IConsentSdk {
public:
    virtual ~IConsentSdk() = default;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual ConsentDialogState GetConsentDialogState() const = 0;
};

// The device service: stored consent, or the ad network's word that none is
// needed where the player is. Without an app id for the platform, or
// without an SDK, the notice is shown.
class MediationConsentModule final : public StoredConsent {
public:
    MediationConsentModule(engine::PreferenceStore& prefs, AdsConfig mediationConfig, DevicePlatform platform,
                           std::shared_ptr<IConsentSdk> sdk);
    void CheckConsent(std::function<void(bool)> onConsentState) override;

private:
    void OnSdkInitialized();

    AdsConfig m_MediationConfig;
    DevicePlatform m_Platform;
    std::shared_ptr<IConsentSdk> m_Sdk;
    std::function<void(bool)> m_OnConsentState;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace services
