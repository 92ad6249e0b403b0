/*
 * Starts the analytics and social SDKs, each behind a small state machine that keeps a second Init
 * from reaching the SDK's start while one is under way or done. Both store the caller's callback
 * and call it once the outcome is known; the social module first moves that step to the main
 * thread.
 */
#include "services/sdk/set_up_sdk_modules.h"

#include "engine/core/log.h"

namespace services {

void SetUpAnalyticsSdkModule::Init(std::function<void(bool)> callback) {
    switch (m_State) {
        case SdkState::FailInit:
            engine::log::Error("app analytics: its start failed before");
            if (callback) callback(false);
            return;
        case SdkState::Initialized:
            engine::log::Error("app analytics: already started");
            if (callback) callback(true);
            return;
        // This caller's callback is not called; the one stored by the first Init still gets its
        // answer.
        case SdkState::Initializing: engine::log::Error("app analytics: still starting"); return;
        case SdkState::NotInit: break;
    }
    // Set before the SDK is asked, so a repeated Init during the wait is turned away above.
    m_State = SdkState::Initializing;
    m_Callback = std::move(callback);
    m_Sdk.CheckAndFixDependencies([this](const std::string& status) {
        const bool available = status == IAppAnalyticsSdk::kAvailable;
        m_State = available ? SdkState::Initialized : SdkState::FailInit;
        if (!available) engine::log::Error("app analytics: could not resolve all dependencies: {}", status);
        if (m_Callback) m_Callback(available);
    });
}

void SetUpSocialSdkModule::Init(std::function<void(bool)> callback) {
    if (m_State == SdkState::Initialized || m_State == SdkState::Initializing) {
        engine::log::Error("social SDK: already {}", m_State == SdkState::Initialized ? "started" : "starting");
        return;
    }
    m_Callback = std::move(callback);
    // The SDK already runs, so only activation is left; posting keeps the callback from running
    // inside Init.
    if (m_Sdk.IsInitialized()) {
        m_State = SdkState::Initialized;
        m_Sdk.ActivateApp();
        m_MainThread.Post([this] {
            if (m_Callback) m_Callback(true);
        });
        return;
    }
    m_State = SdkState::Initializing;
    m_Sdk.Init([this] {
        // May come from the SDK's own thread: the state is read on the main
        // thread only after the queued answer.
        const bool started = m_Sdk.IsInitialized();
        m_MainThread.Post([this, started] {
            if (started) {
                m_State = SdkState::Initialized;
                m_Sdk.ActivateApp();
            } else {
                // Back to NotInit, so a later Init can try again, whereas the analytics module
                // stays at FailInit and answers false.
                m_State = SdkState::NotInit;
                engine::log::Error("social SDK: failed to start");
            }
            engine::log::Info("social SDK version {}", m_Sdk.SdkVersion());
            if (m_Callback) m_Callback(started);
        });
    });
}

}  // namespace services
