#pragma once

#include <functional>

#include "engine/core/dispatcher.h"
#include "services/sdk/app_analytics_sdk.h"
#include "services/sdk/set_up_sdk_service.h"
#include "services/sdk/social_sdk.h"

namespace services {

// Starts the app-analytics SDK: its dependency check decides whether it is
// usable. A second Init answers from the state reached, or not at all while
// the check runs.
class SetUpAnalyticsSdkModule final : public ISetUpSdkService {
public:
    explicit SetUpAnalyticsSdkModule(IAppAnalyticsSdk& sdk) : m_Sdk(sdk) {}

    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() const override { return m_State; }

private:
    IAppAnalyticsSdk& m_Sdk;
    SdkState m_State = SdkState::NotInit;
    std::function<void(bool)> m_Callback;
};

// Starts the social-network SDK and reports app activation; its answer
// reaches the game through the main-thread queue.
class SetUpSocialSdkModule final : public ISetUpSdkService {
public:
    SetUpSocialSdkModule(ISocialSdk& sdk, engine::Dispatcher& mainThread) : m_Sdk(sdk), m_MainThread(mainThread) {}

    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() const override { return m_State; }

private:
    ISocialSdk& m_Sdk;
    engine::Dispatcher& m_MainThread;
    SdkState m_State = SdkState::NotInit;
    std::function<void(bool)> m_Callback;
};

}  // namespace services
