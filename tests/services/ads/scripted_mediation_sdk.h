/*
 * Stands in for the ad SDK: requests are written down as short texts and questions are answered
 * from values the test sets. Both sides meet in a State which the test owns and the SDK only
 * refers to, so the test can read and change it after the SDK has gone to the code under test.
 * Nothing finishes by itself. Initialize only keeps its callback and a load only adds a text, so
 * the test itself runs onInitialized or the stored callbacks, and sets ready, to move things on.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/ads/mediation_sdk.h"

namespace fizzwell::testing {

// A mediation SDK whose reports the test sends by hand (Fire*), recording
// what it was asked.
class ScriptedMediationSdk final : public services::IMediationSdk {
public:
    // Must outlive the SDK, which holds a reference to it.
    struct State {
        std::vector<std::string> calls;
        // Empty until Initialize is called; running it before then throws std::bad_function_call.
        std::function<void()> onInitialized;
        services::MediationCallbacks callbacks;
        std::map<std::string, bool> ready;
        bool network = true;
        bool tablet = false;
        float dpi = 160;
        bool consent = false;
        bool verbose = false;
    };

    explicit ScriptedMediationSdk(State& state) : m_State(state) {}

    void SetSdkKey(const std::string& key) override { m_State.calls.push_back("key " + key); }
    void SetVerboseLogging(bool isOn) override { m_State.verbose = isOn; }
    void Initialize(std::function<void()> onInitialized) override {
        m_State.calls.push_back("init");
        m_State.onInitialized = std::move(onInitialized);
    }
    void SetCallbacks(services::MediationCallbacks callbacks) override { m_State.callbacks = std::move(callbacks); }
    // Consent, like verbose logging, leaves no text in calls; only the latest value can be
    // checked.
    void SetHasUserConsent(bool hasConsent) override { m_State.consent = hasConsent; }
    void CreateBanner(const std::string& unitId, services::BannerPosition position, unsigned color) override {
        // Gives for example "banner b1 top white". Any position but TopCenter reads as bottom, and
        // any value other than exactly 0xFFFFFF, such as one with alpha bits set, reads as
        // coloured.
        m_State.calls.push_back("banner " + unitId +
                                (position == services::BannerPosition::TopCenter ? " top" : " bottom") +
                                (color == 0xFFFFFF ? " white" : " coloured"));
    }
    void ShowBanner(const std::string& unitId) override { m_State.calls.push_back("show banner " + unitId); }
    void HideBanner(const std::string& unitId) override { m_State.calls.push_back("hide banner " + unitId); }
    void LoadInterstitial(const std::string& unitId) override { m_State.calls.push_back("load " + unitId); }
    bool IsInterstitialReady(const std::string& unitId) const override { return Ready(unitId); }
    void ShowInterstitial(const std::string& unitId) override { m_State.calls.push_back("show " + unitId); }
    // Same text as for an interstitial, so only the unit id tells the two kinds apart in calls.
    void LoadRewardedAd(const std::string& unitId) override { m_State.calls.push_back("load " + unitId); }
    bool IsRewardedAdReady(const std::string& unitId) const override { return Ready(unitId); }
    void ShowRewardedAd(const std::string& unitId) override { m_State.calls.push_back("show " + unitId); }
    bool IsTablet() const override { return m_State.tablet; }
    float ScreenDpi() const override { return m_State.dpi; }
    bool HasNetworkConnection() const override { return m_State.network; }

private:
    bool Ready(const std::string& unitId) const {
        // Looked up with find because operator[] would insert and cannot be used in a const
        // method; a unit the test did not mention is not ready.
        const auto found = m_State.ready.find(unitId);
        return found != m_State.ready.end() && found->second;
    }
    State& m_State;
};

}  // namespace fizzwell::testing
