#pragma once

#include <optional>
#include <string>

#include "engine/util/json.h"
#include "services/abtest/ab_test_config.h"
#include "services/ads/ads_config.h"
#include "services/ads/house_ads_settings.h"
#include "services/analytics/analytics_settings.h"

namespace services {

// One id per mobile platform.
struct PlatformConfig {
    std::string androidID;
    std::string iosID;
};

// A switch read from the remote store by keyName.
struct RemoteConfigData {
    std::string keyName;
    std::string remoteKeyAndroid;
    std::string remoteKeyIOS;
    std::string testValue;
};

// Where the online helpers go. Each is an https base address without a
// trailing "/", so the helpers append their paths ("/helper/get_time_utc").
struct ServiceHosts {
    std::string gameApiHost;  // the game's own API: the server clock
    std::string leaderboardHost;
    std::string geoIpHost;          // the country lookup
    std::string attStatisticsHost;  // tracking-permission statistics
};

// The services settings the project ships in assets/config/services_config.json.
struct ServicesConfig {
    // The version code every A/B test set-up is given.
    int bundleVersion = 0;
    // Analytics go to the log only.
    bool IsTestNoAnalytic = false;
    // Interstitials are skipped and rewards paid without an ad; the banner
    // is not affected.
    bool IsNoAds = false;
    // In the placeholder run, whether the placeholder network reports its
    // ads as loaded.
    bool IsEditorAdsLoaded = false;
    AdsConfig MediationConfig;
    PlatformConfig attributionConfig;
    // Absent when the file gives none or an empty keyName.
    std::optional<RemoteConfigData> remoteCustomEventAnalytics;
    std::string analyticsSdkVersion;
    ServiceHosts hosts;
    std::string supportEmail;
    // The maker's privacy-policy page, opened from the consent notice.
    std::string privacyPolicyUrl;
    // Where the remote configuration document is fetched from (https, or
    // http on this machine for a local server); empty: none, the shipped
    // document is used.
    std::string remoteConfigUrl;
    // The text of the shipped remote configuration document
    // (assets/config/remote_config.json).
    std::string remoteConfigDocument;
    // The A/B tests in list order (assets/config/ab_tests.json); the list
    // must hold one test more than the handler table.
    std::vector<ABTestConfig> abTestConfigs;
    // The desktop ad network; every field has a default.
    HouseAdsSettings houseAds;
    // The desktop analytics SDKs' files and the collector; every field has
    // a default.
    AnalyticsSettings analytics;
};

// An https base address, or plain http to this machine with a port (a local
// run of the game's own server); no white space, no trailing "/".
bool IsServiceHost(const std::string& host);

// Throws puzzle::io::ConfigError naming the source and the field.
ServicesConfig ServicesConfigFromJson(const engine::Json& document, const std::string& source);
// With the A/B tests of ab_tests.json beside it.
ServicesConfig LoadServicesConfig(const std::string& assetsDir);
std::string ServicesConfigFile(const std::string& assetsDir);
// The shipped remote configuration document as text; throws
// puzzle::io::ConfigError when it is missing or not JSON.
std::string RemoteConfigDocumentText(const std::string& assetsDir);

}  // namespace services
