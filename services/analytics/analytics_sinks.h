#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/analytics/analytic_event_data.h"
#include "services/analytics/analytic_event_sink.h"
#include "services/sdk/app_analytics_sdk.h"
#include "services/sdk/attribution_sdk.h"
#include "services/sdk/set_up_sdk_service.h"
#include "services/sdk/social_sdk.h"

namespace services {

// App events to the social-network SDK. Until the SDK is up, events wait
// in memory and go out, in order, with the next push or its ready event.
class SocialAnalyticEvent final : public IAnalyticEvent {
public:
    explicit SocialAnalyticEvent(ISocialSdk& sdk) : m_Sdk(sdk) {}

    void Init() override {}
    void PushCachedEvents() override;
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& params) override;
    void SetUserProperty(const std::string&, const std::string&) override {}

    std::size_t Cached() const { return m_ListCachedEvents.size(); }

private:
    ISocialSdk& m_Sdk;
    std::vector<AnalyticEventData> m_ListCachedEvents;
};

// Events and user properties to the app-analytics SDK, whose set-up module
// says when it is ready. Event names lose their spaces and hyphens (the
// SDK takes neither); parameters of other types than numbers and text are
// left out.
class AppAnalyticModule final : public IAnalyticEvent {
public:
    AppAnalyticModule(const ISetUpSdkService& setUp, IAppAnalyticsSdk& sdk) : m_SetUp(setUp), m_Sdk(sdk) {}

    void Init() override {}
    void PushCachedEvents() override;
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // The SDK's form of an event name.
    static std::string SdkEventName(const std::string& eventName);
    std::size_t Cached() const { return m_ListCachedEvents.size() + m_CacheSetProperty.size(); }

private:
    const ISetUpSdkService& m_SetUp;
    IAppAnalyticsSdk& m_Sdk;
    std::vector<AnalyticEventData> m_ListCachedEvents;
    std::map<std::string, std::string> m_CacheSetProperty;
};

// Starts the attribution SDK with the platform's app id; it reports no
// events of the game.
class AttributionAnalyticModule final : public IAnalyticEvent {
public:
    AttributionAnalyticModule(IAttributionSdk& sdk, const std::string& androidID, const std::string& iosID,
                              bool isAndroid);

    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(const std::string&, float, const AnalyticParams&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    // After a shown interstitial and a shown rewarded ad; nothing is sent.
    void PushEventFullAd() {}
    void PushEventRewardAd() {}
};

}  // namespace services
