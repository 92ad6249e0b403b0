#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/dispatcher.h"
#include "services/analytics/analytics_settings.h"
#include "services/analytics/collector_uploader.h"
#include "services/analytics/json_lines_file.h"
#include "services/sdk/app_analytics_sdk.h"
#include "services/sdk/attribution_sdk.h"
#include "services/sdk/social_sdk.h"

namespace engine {
class HttpClient;
}

namespace services {

// The file names the desktop SDKs write under their folder of the data
// directory.
inline constexpr const char* kAppEventsFile = "app_events.jsonl";
inline constexpr const char* kSocialEventsFile = "social_events.jsonl";
inline constexpr const char* kAttributionFile = "attribution.jsonl";
inline constexpr const char* kOutboxFile = "outbox.jsonl";
inline constexpr const char* kUserIdFile = "user_id";

// Who and when, on every line the SDKs write.
struct AnalyticsIdentity {
    std::string user;
    std::string session;
    // Unix milliseconds.
    std::function<std::int64_t()> nowMs;
};

// The install's id, kept in `folder`: made once at random, read after.
std::string InstallUserId(const std::filesystem::path& folder);
// A fresh random id for one run.
std::string NewSessionId();

// The app-analytics SDK of the desktop: every event and user property is a
// JSON line in app_events.jsonl and, when a collector is set, goes there
// through the outbox.
class DesktopAppAnalyticsSdk final : public IAppAnalyticsSdk {
public:
    DesktopAppAnalyticsSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder,
                           AnalyticsIdentity identity, engine::Dispatcher& mainThread, engine::HttpClient* http);

    void CheckAndFixDependencies(std::function<void(const std::string& status)> answer) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void Poll(double realSeconds) override { m_Uploader.Poll(realSeconds); }

    const JsonLinesFile& File() const { return m_File; }
    const CollectorUploader& Uploader() const { return m_Uploader; }

private:
    void Record(const std::string& kind, const std::string& name, engine::Json params);

    AnalyticsIdentity m_Identity;
    engine::Dispatcher& m_MainThread;
    JsonLinesFile m_File;
    CollectorUploader m_Uploader;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// The social-network SDK of the desktop: app events in social_events.jsonl.
class DesktopSocialSdk final : public ISocialSdk {
public:
    DesktopSocialSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder,
                     AnalyticsIdentity identity);

    bool IsInitialized() const override { return m_IsInitialized; }
    void Init(std::function<void()> onDone) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, float valueToSum, const AnalyticParams& parameters) override;
    std::string SdkVersion() const override { return "desktop-1"; }

private:
    AnalyticsIdentity m_Identity;
    JsonLinesFile m_File;
    bool m_IsInitialized = false;
};

// The attribution SDK of the desktop: its start in attribution.jsonl.
class DesktopAttributionSdk final : public IAttributionSdk {
public:
    DesktopAttributionSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder,
                          AnalyticsIdentity identity);

    void SetAppId(const std::string& appId) override { m_AppId = appId; }
    void SetLogLevel(LogLevel level) override { m_Level = level; }
    void RetrieveAttribution() override { m_Retrieve = true; }
    void Start() override;
    std::string Version() const override { return "desktop-1"; }

private:
    AnalyticsIdentity m_Identity;
    JsonLinesFile m_File;
    std::string m_AppId;
    LogLevel m_Level = LogLevel::Warning;
    bool m_Retrieve = false;
};

}  // namespace services
