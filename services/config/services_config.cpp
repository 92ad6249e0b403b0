#include "services/config/services_config.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "puzzle/io/json_fields.h"

namespace services {

using engine::Json;
using puzzle::io::JsonFields;

namespace {

constexpr std::string_view kHttps = "https://";

bool HasSpace(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool IsLoopbackHttp(const std::string& url) {
    return url.rfind("http://127.0.0.1:", 0) == 0 || url.rfind("http://localhost:", 0) == 0 ||
           url.rfind("http://[::1]:", 0) == 0;
}

// Plain http is refused but to this machine (a local run of the game's own
// server): the time answer decides what the player is owed.
std::string ReadHost(const JsonFields& f, const Json& parent, std::string_view field, const std::string& path) {
    std::string host = f.String(parent, field, path);
    const std::string at = JsonFields::Join(path, field);
    const bool https = host.rfind(kHttps, 0) == 0 && host.size() > kHttps.size();
    if (!https && !IsLoopbackHttp(host))
        f.Fail(at, "must be an https address (\"https://name\") or http to this machine, got \"" + host + "\"");
    if (HasSpace(host)) f.Fail(at, "must not hold white space");
    if (host.back() == '/') f.Fail(at, "must not end with \"/\"");
    return host;
}

std::string ReadEmail(const JsonFields& f, const Json& parent, std::string_view field, const std::string& path) {
    std::string address = f.String(parent, field, path);
    const std::size_t at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string::npos || HasSpace(address))
        f.Fail(JsonFields::Join(path, field), "must be one e-mail address, got \"" + address + "\"");
    return address;
}

// Optional; https, or plain http to this machine (a local server).
std::string ReadDocumentUrl(const JsonFields& f, const Json& parent, std::string_view field) {
    std::string url = f.StringOr(parent, field, "", "");
    if (url.empty()) return url;
    const std::string at(field);
    if ((url.rfind(kHttps, 0) != 0 || url.size() == kHttps.size()) && !IsLoopbackHttp(url))
        f.Fail(at, "must be an https address, or http to this machine, got \"" + url + "\"");
    if (HasSpace(url)) f.Fail(at, "must not hold white space");
    return url;
}

AdsPlatformConfig ReadAdsPlatform(const JsonFields& f, const Json& parent, std::string_view field,
                                  const std::string& base) {
    const std::string path = JsonFields::Join(base, field);
    const Json& v = f.ObjectField(parent, field, base);
    return {f.String(v, "appID", path), f.String(v, "interstitialID", path), f.String(v, "bannerID", path),
            f.String(v, "rewardID", path)};
}

std::optional<RemoteConfigData> ReadRemoteSwitch(const JsonFields& f, const Json& parent, std::string_view field) {
    if (!f.Has(parent, field)) return std::nullopt;
    const std::string path(field);
    const Json& v = f.ObjectField(parent, field, "");
    RemoteConfigData data{f.String(v, "keyName", path), f.StringOr(v, "remoteKeyAndroid", path, ""),
                          f.StringOr(v, "remoteKeyIOS", path, ""), f.StringOr(v, "testValue", path, "")};
    if (data.keyName.empty()) return std::nullopt;
    return data;
}

// A delay or duration of the house network: at most an hour.
double Seconds(const JsonFields& f, const Json& parent, std::string_view field, const std::string& path,
               double fallback) {
    return f.FloatOr(parent, field, path, static_cast<float>(fallback), 0.0f, 3600.0f);
}

HouseAdsFailMode ReadFailMode(const JsonFields& f, const Json& parent, const std::string& path) {
    const std::string mode = f.StringOr(parent, "failMode", path, "none");
    if (mode == "none") return HouseAdsFailMode::None;
    if (mode == "init") return HouseAdsFailMode::Init;
    if (mode == "load") return HouseAdsFailMode::Load;
    if (mode == "display") return HouseAdsFailMode::Display;
    if (mode == "offline") return HouseAdsFailMode::Offline;
    f.Fail(JsonFields::Join(path, "failMode"),
           "must be one of none, init, load, display, offline, got \"" + mode + "\"");
    return HouseAdsFailMode::None;
}

HouseAdsSettings ReadHouseAds(const JsonFields& f, const Json& document) {
    HouseAdsSettings settings;
    if (!f.Has(document, "houseAds")) return settings;
    const std::string path = "houseAds";
    const Json& v = f.ObjectField(document, "houseAds", "");
    settings.initDelaySeconds = Seconds(f, v, "initDelaySeconds", path, settings.initDelaySeconds);
    settings.loadDelaySeconds = Seconds(f, v, "loadDelaySeconds", path, settings.loadDelaySeconds);
    settings.fillRate = f.FloatOr(v, "fillRate", path, static_cast<float>(settings.fillRate), 0.0f, 1.0f);
    settings.interstitialSeconds = Seconds(f, v, "interstitialSeconds", path, settings.interstitialSeconds);
    settings.rewardSeconds = Seconds(f, v, "rewardSeconds", path, settings.rewardSeconds);
    settings.rewardCloseDelaySeconds = Seconds(f, v, "rewardCloseDelaySeconds", path, settings.rewardCloseDelaySeconds);
    settings.dpi = f.FloatOr(v, "dpi", path, settings.dpi, 1.0f, 2000.0f);
    if (f.Has(v, "isTablet")) settings.isTablet = f.Bool(v, "isTablet", path);
    settings.failMode = ReadFailMode(f, v, path);
    if (f.Has(v, "cards")) {
        const Json& cards = f.Array(v, "cards", path);
        const std::string cardsPath = JsonFields::Join(path, "cards");
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const std::string at = JsonFields::Index(cardsPath, i);
            const Json& card = f.Object(cards[i], at);
            settings.cards.push_back(
                {f.String(card, "title", at), f.String(card, "text", at), f.String(card, "art", at)});
        }
    }
    return settings;
}

// The collector: https, or plain http to this machine only (a local
// collector for development and tests). Empty: nothing is sent.
// The host of an address after its scheme: "[::1]", "localhost"...
std::string HostAfter(const std::string& url, std::size_t schemeLength) {
    const std::string rest = url.substr(schemeLength);
    if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find_first_of(":/"));
}

// The collector: https, or plain http to this machine only (a local
// collector for development and tests). Empty: nothing is sent.
std::string ReadCollectorUrl(const JsonFields& f, const Json& parent, const std::string& path) {
    std::string url = f.StringOr(parent, "collectorUrl", path, "");
    if (url.empty()) return url;
    const std::string at = JsonFields::Join(path, "collectorUrl");
    constexpr std::string_view kHttp = "http://";
    const bool https = url.rfind(kHttps, 0) == 0 && !HostAfter(url, kHttps.size()).empty();
    const std::string localHost = url.rfind(kHttp, 0) == 0 ? HostAfter(url, kHttp.size()) : "";
    const bool local = localHost == "127.0.0.1" || localHost == "localhost" || localHost == "[::1]";
    if (!https && !local)
        f.Fail(at, "must be an https address, or http on this machine (127.0.0.1, localhost), got \"" + url + "\"");
    if (HasSpace(url)) f.Fail(at, "must not hold white space");
    if (url.back() == '/') f.Fail(at, "must not end with \"/\"");
    return url;
}

AnalyticsSettings ReadAnalytics(const JsonFields& f, const Json& document) {
    AnalyticsSettings settings;
    if (!f.Has(document, "analytics")) return settings;
    const std::string path = "analytics";
    const Json& v = f.ObjectField(document, "analytics", "");
    constexpr int kMaxBytes = 256 << 20;
    settings.maxFileBytes = static_cast<std::size_t>(
        f.IntOr(v, "maxFileBytes", path, static_cast<int>(settings.maxFileBytes), 1024, kMaxBytes));
    settings.keepFiles = f.IntOr(v, "keepFiles", path, settings.keepFiles, 0, 100);
    CollectorSettings& c = settings.collector;
    c.url = ReadCollectorUrl(f, v, path);
    c.batchSize = f.IntOr(v, "batchSize", path, c.batchSize, 1, 10000);
    c.flushSeconds = f.FloatOr(v, "flushSeconds", path, static_cast<float>(c.flushSeconds), 0.0f, 3600.0f);
    c.retryBaseSeconds = f.FloatOr(v, "retryBaseSeconds", path, static_cast<float>(c.retryBaseSeconds), 0.0f, 3600.0f);
    c.retryMaxSeconds = f.FloatOr(v, "retryMaxSeconds", path, static_cast<float>(c.retryMaxSeconds), 0.0f, 86400.0f);
    c.maxOutboxBytes = static_cast<std::size_t>(
        f.IntOr(v, "maxOutboxBytes", path, static_cast<int>(c.maxOutboxBytes), 1024, kMaxBytes));
    c.timeoutSeconds = f.FloatOr(v, "timeoutSeconds", path, static_cast<float>(c.timeoutSeconds), 1.0f, 600.0f);
    return settings;
}

}  // namespace

bool IsServiceHost(const std::string& host) {
    const bool https = host.rfind(kHttps, 0) == 0 && host.size() > kHttps.size();
    return (https || IsLoopbackHttp(host)) && !HasSpace(host) && host.back() != '/';
}

ServicesConfig ServicesConfigFromJson(const Json& document, const std::string& source) {
    const JsonFields f(source);
    f.Object(document, "");
    ServicesConfig config;
    config.bundleVersion = f.Int(document, "bundleVersion", "");
    if (config.bundleVersion < 0) f.Fail("bundleVersion", "must not be negative");
    config.IsTestNoAnalytic = f.Bool(document, "IsTestNoAnalytic", "");
    config.IsNoAds = f.Bool(document, "IsNoAds", "");
    config.IsEditorAdsLoaded = f.Bool(document, "IsEditorAdsLoaded", "");

    const Json& mediation = f.ObjectField(document, "MediationConfig", "");
    config.MediationConfig.android = ReadAdsPlatform(f, mediation, "android", "MediationConfig");
    config.MediationConfig.ios = ReadAdsPlatform(f, mediation, "ios", "MediationConfig");

    const Json& attribution = f.ObjectField(document, "attributionConfig", "");
    config.attributionConfig = {f.String(attribution, "androidID", "attributionConfig"),
                                f.String(attribution, "iosID", "attributionConfig")};

    config.remoteCustomEventAnalytics = ReadRemoteSwitch(f, document, "remoteCustomEventAnalytics");
    config.analyticsSdkVersion = f.String(document, "analyticsSdkVersion", "");

    const Json& hosts = f.ObjectField(document, "hosts", "");
    config.hosts.gameApiHost = ReadHost(f, hosts, "gameApiHost", "hosts");
    config.hosts.leaderboardHost = ReadHost(f, hosts, "leaderboardHost", "hosts");
    config.hosts.geoIpHost = ReadHost(f, hosts, "geoIpHost", "hosts");
    config.hosts.attStatisticsHost = ReadHost(f, hosts, "attStatisticsHost", "hosts");
    config.supportEmail = ReadEmail(f, document, "supportEmail", "");
    config.houseAds = ReadHouseAds(f, document);
    config.remoteConfigUrl = ReadDocumentUrl(f, document, "remoteConfigUrl");
    config.analytics = ReadAnalytics(f, document);
    config.privacyPolicyUrl = f.StringOr(document, "privacyPolicyUrl", "", "");
    if (!config.privacyPolicyUrl.empty() &&
        (config.privacyPolicyUrl.rfind(kHttps, 0) != 0 || HasSpace(config.privacyPolicyUrl)))
        f.Fail("privacyPolicyUrl", "must be an https address, got \"" + config.privacyPolicyUrl + "\"");
    return config;
}

std::string ServicesConfigFile(const std::string& assetsDir) {
    return (std::filesystem::path(assetsDir) / "config" / "services_config.json").string();
}

std::string RemoteConfigDocumentText(const std::string& assetsDir) {
    const std::string file = (std::filesystem::path(assetsDir) / "config" / "remote_config.json").string();
    // Read through the checked reader, so a broken shipped file stops the
    // assembly instead of silently giving no values.
    return puzzle::io::ReadJsonFile(file).dump();
}

ServicesConfig LoadServicesConfig(const std::string& assetsDir) {
    const std::string file = ServicesConfigFile(assetsDir);
    ServicesConfig config = ServicesConfigFromJson(puzzle::io::ReadJsonFile(file), file);
    config.abTestConfigs = LoadABTestConfigs(assetsDir);
    config.remoteConfigDocument = RemoteConfigDocumentText(assetsDir);
    return config;
}

}  // namespace services
