/*
 * Turns the shipped services JSON into a ServicesConfig, checking values as it goes.
 * LoadServicesConfig reads the file, hands the parsed document to ServicesConfigFromJson, then
 * adds the A/B test configs and the remote config text from the same assets directory. One helper
 * reads each group or kind of address, starting from a default-made struct and returning it as it
 * is when the group is absent. Problems are reported through JsonFields with the path of the
 * field, so the paths passed along must match the document's nesting.
 */
#include "services/config/services_config.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "puzzle/io/json_fields.h"

namespace services {

using engine::Json;
using puzzle::io::JsonFields;

namespace {

constexpr std::string_view kHttps = "https://";

bool HasSpace(const std::string& text) {
    // Taken as unsigned char because std::isspace is undefined for negative values, which the
    // bytes of non-ASCII text can give where char is signed.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The colon is part of each prefix, so a port must follow: localhost:8080 passes, while plain
// localhost does not. It also keeps out longer names such as localhost.example, which merely begin
// the same way.
bool IsLoopbackHttp(const std::string& url) {
    return url.rfind("http://127.0.0.1:", 0) == 0 || url.rfind("http://localhost:", 0) == 0 ||
           url.rfind("http://[::1]:", 0) == 0;
}

// Plain http is refused but to this machine (a local run of the game's own
// server): the time answer decides what the player is owed.
// Missing: no host, and what needs it stays offline.
std::string ReadHost(const JsonFields& f, const Json& parent, std::string_view field, const std::string& path) {
    if (!f.Present(parent, field, path)) return {};
    std::string host = f.String(parent, field, path);
    const std::string at = JsonFields::Join(path, field);
    // The length test refuses the scheme alone, with nothing after it.
    const bool https = host.rfind(kHttps, 0) == 0 && host.size() > kHttps.size();
    if (!https && !IsLoopbackHttp(host))
        f.Fail(at, "must be an https address (\"https://name\") or http to this machine, got \"" + host + "\"");
    if (HasSpace(host)) f.Fail(at, "must not hold white space");
    // IsServiceHost below repeats these rules for a host that does not come from this file; change
    // both together.
    if (host.back() == '/') f.Fail(at, "must not end with \"/\"");
    return host;
}

// Absent gives an empty address. Otherwise there must be exactly one @, with at least one
// character on each side and no white space; the second find, from just after the first @, catches
// another one. Nothing more of the address's form is checked.
std::string ReadEmail(const JsonFields& f, const Json& parent, std::string_view field, const std::string& path) {
    if (!f.Present(parent, field, path)) return {};
    std::string address = f.String(parent, field, path);
    const std::size_t at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string::npos || HasSpace(address))
        f.Fail(JsonFields::Join(path, field), "must be one e-mail address, got \"" + address + "\"");
    return address;
}

// Optional; https, or plain http to this machine (a local server).
std::string ReadDocumentUrl(const JsonFields& f, const Json& parent, std::string_view field) {
    std::string url;
    f.Read(parent, field, "", url);
    if (url.empty()) return url;
    // The field sits at the top of the document, so its name is already its full path. Unlike a
    // host, this address may end with a slash, since it names a document.
    const std::string at(field);
    if ((url.rfind(kHttps, 0) != 0 || url.size() == kHttps.size()) && !IsLoopbackHttp(url))
        f.Fail(at, "must be an https address, or http to this machine, got \"" + url + "\"");
    if (HasSpace(url)) f.Fail(at, "must not hold white space");
    return url;
}

// An absent platform gives the struct's defaults, so a document may carry just one of android and
// ios.
AdsPlatformConfig ReadAdsPlatform(const JsonFields& f, const Json& parent, std::string_view field,
                                  const std::string& base) {
    const std::string path = JsonFields::Join(base, field);
    AdsPlatformConfig c;
    if (!f.Present(parent, field, base)) return c;
    const Json& v = f.ObjectField(parent, field, base);
    f.Read(v, "appID", path, c.appID);
    f.Read(v, "interstitialID", path, c.interstitialID);
    f.Read(v, "bannerID", path, c.bannerID);
    f.Read(v, "rewardID", path, c.rewardID);
    return c;
}

// There are two ways to get no switch: the group is absent, or its keyName is empty. A caller that
// gets a value can therefore count on a non-empty keyName; the other fields may still be empty.
std::optional<RemoteConfigData> ReadRemoteSwitch(const JsonFields& f, const Json& parent, std::string_view field) {
    if (!f.Present(parent, field, "")) return std::nullopt;
    const std::string path(field);
    const Json& v = f.ObjectField(parent, field, "");
    RemoteConfigData data;
    f.Read(v, "keyName", path, data.keyName);
    f.Read(v, "remoteKeyAndroid", path, data.remoteKeyAndroid);
    f.Read(v, "remoteKeyIOS", path, data.remoteKeyIOS);
    f.Read(v, "testValue", path, data.testValue);
    if (data.keyName.empty()) return std::nullopt;
    return data;
}

// A delay or duration of the house network: at most an hour.
void Seconds(const JsonFields& f, const Json& parent, std::string_view field, const std::string& path, double& value) {
    f.Read(parent, field, path, value, 0, 3600);
}

HouseAdsFailMode ReadFailMode(const JsonFields& f, const Json& parent, const std::string& path) {
    // Set before the read so that an absent field means no simulated failure. The names below are
    // matched exactly, case included, and a new mode needs its own line here as well as a place in
    // the message.
    std::string mode = "none";
    f.Read(parent, "failMode", path, mode);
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
    if (!f.Present(document, "houseAds", "")) return settings;
    const std::string path = "houseAds";
    const Json& v = f.ObjectField(document, "houseAds", "");
    Seconds(f, v, "initDelaySeconds", path, settings.initDelaySeconds);
    Seconds(f, v, "loadDelaySeconds", path, settings.loadDelaySeconds);
    // A share, from 0 for no fill to 1 for always.
    f.Read(v, "fillRate", path, settings.fillRate, 0, 1);
    Seconds(f, v, "interstitialSeconds", path, settings.interstitialSeconds);
    Seconds(f, v, "rewardSeconds", path, settings.rewardSeconds);
    Seconds(f, v, "rewardCloseDelaySeconds", path, settings.rewardCloseDelaySeconds);
    // The lower bound of 1 keeps zero and negative densities out of later arithmetic.
    f.Read(v, "dpi", path, settings.dpi, 1.0f, 2000.0f);
    f.Read(v, "isTablet", path, settings.isTablet);
    settings.failMode = ReadFailMode(f, v, path);
    if (f.Present(v, "cards", path)) {
        const Json& cards = f.Array(v, "cards", path);
        const std::string cardsPath = JsonFields::Join(path, "cards");
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const std::string at = JsonFields::Index(cardsPath, i);
            const Json& card = f.Object(cards[i], at);
            // The reference is good until the next emplace_back may move the vector's storage, so
            // it is used within this pass alone. Cards keep the order of the document, and an
            // empty object still adds a card with default texts.
            auto& added = settings.cards.emplace_back();
            f.Read(card, "title", at, added.title);
            f.Read(card, "text", at, added.text);
            f.Read(card, "art", at, added.art);
        }
    }
    return settings;
}

// The collector: https, or plain http to this machine only (a local
// collector for development and tests). Empty: nothing is sent.
// The host of an address after its scheme: "[::1]", "localhost"...
std::string HostAfter(const std::string& url, std::size_t schemeLength) {
    const std::string rest = url.substr(schemeLength);
    // Brackets are handled first because an IPv6 address has colons of its own: "[::1]:80" gives
    // "[::1]", where the general rule below would stop at the first colon. With no closing
    // bracket, find returns npos, adding 1 wraps to 0, and the host comes back empty, which the
    // caller refuses.
    if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);
    // Stops at the port or the path: "localhost:8080/events" gives "localhost". With neither, the
    // whole rest is the host.
    return rest.substr(0, rest.find_first_of(":/"));
}

// The collector: https, or plain http to this machine only (a local
// collector for development and tests). Empty: nothing is sent.
std::string ReadCollectorUrl(const JsonFields& f, const Json& parent, const std::string& path) {
    std::string url;
    f.Read(parent, "collectorUrl", path, url);
    if (url.empty()) return url;
    const std::string at = JsonFields::Join(path, "collectorUrl");
    constexpr std::string_view kHttp = "http://";
    // Asks for a real host, not just more text: the scheme followed directly by ":443" or "/" has
    // an empty one and fails.
    const bool https = url.rfind(kHttps, 0) == 0 && !HostAfter(url, kHttps.size()).empty();
    const std::string localHost = url.rfind(kHttp, 0) == 0 ? HostAfter(url, kHttp.size()) : "";
    // Compares the whole host, so the port is optional here, unlike in IsLoopbackHttp, and a
    // longer name that starts with localhost does not match.
    const bool local = localHost == "127.0.0.1" || localHost == "localhost" || localHost == "[::1]";
    if (!https && !local)
        f.Fail(at, "must be an https address, or http on this machine (127.0.0.1, localhost), got \"" + url + "\"");
    if (HasSpace(url)) f.Fail(at, "must not hold white space");
    if (url.back() == '/') f.Fail(at, "must not end with \"/\"");
    return url;
}

AnalyticsSettings ReadAnalytics(const JsonFields& f, const Json& document) {
    AnalyticsSettings settings;
    if (!f.Present(document, "analytics", "")) return settings;
    const std::string path = "analytics";
    const Json& v = f.ObjectField(document, "analytics", "");
    // 256 MiB, or 268435456 bytes, which fits in an int; readBytes depends on that.
    constexpr int kMaxBytes = 256 << 20;
    auto readBytes = [&](std::string_view field, std::size_t& bytes) {
        // The value passes through an int for the range check, so the default already in the
        // settings must fit one too. Handing that default in lets it stand when the field is
        // absent.
        int value = static_cast<int>(bytes);
        f.Read(v, field, path, value, 1024, kMaxBytes);
        bytes = static_cast<std::size_t>(value);
    };
    readBytes("maxFileBytes", settings.maxFileBytes);
    f.Read(v, "keepFiles", path, settings.keepFiles, 0, 100);
    CollectorSettings& c = settings.collector;
    c.url = ReadCollectorUrl(f, v, path);
    f.Read(v, "batchSize", path, c.batchSize, 1, 10000);
    f.Read(v, "flushSeconds", path, c.flushSeconds, 0, 3600);
    f.Read(v, "retryBaseSeconds", path, c.retryBaseSeconds, 0, 3600);
    // The longest wait may reach a day (86400 seconds), while the base wait above stops at an
    // hour.
    f.Read(v, "retryMaxSeconds", path, c.retryMaxSeconds, 0, 86400);
    readBytes("maxOutboxBytes", c.maxOutboxBytes);
    // At least one second, so a request cannot be set up with no time to finish.
    f.Read(v, "timeoutSeconds", path, c.timeoutSeconds, 1, 600);
    return settings;
}

}  // namespace

// Tests a host by the rules of ReadHost, but answers false instead of reporting. The order
// matters: a host that passes the first test is not empty, so back() has a character to read.
bool IsServiceHost(const std::string& host) {
    const bool https = host.rfind(kHttps, 0) == 0 && host.size() > kHttps.size();
    return (https || IsLoopbackHttp(host)) && !HasSpace(host) && host.back() != '/';
}

ServicesConfig ServicesConfigFromJson(const Json& document, const std::string& source) {
    const JsonFields f(source);
    // Checks that the root is an object before any field is looked up in it.
    f.Object(document, "");
    ServicesConfig config;
    // The read accepts the full int range so that a negative number reaches the check below and
    // gets its own message.
    f.Read(document, "bundleVersion", "", config.bundleVersion, std::numeric_limits<int>::min(),
           std::numeric_limits<int>::max());
    if (config.bundleVersion < 0) f.Fail("bundleVersion", "must not be negative");
    f.Read(document, "IsTestNoAnalytic", "", config.IsTestNoAnalytic);
    f.Read(document, "IsNoAds", "", config.IsNoAds);
    f.Read(document, "IsEditorAdsLoaded", "", config.IsEditorAdsLoaded);

    // An absent group logs once; its fields keep their defaults.
    if (f.Present(document, "MediationConfig", "")) {
        const Json& mediation = f.ObjectField(document, "MediationConfig", "");
        config.MediationConfig.android = ReadAdsPlatform(f, mediation, "android", "MediationConfig");
        config.MediationConfig.ios = ReadAdsPlatform(f, mediation, "ios", "MediationConfig");
    }
    if (f.Present(document, "attributionConfig", "")) {
        const Json& attribution = f.ObjectField(document, "attributionConfig", "");
        f.Read(attribution, "androidID", "attributionConfig", config.attributionConfig.androidID);
        f.Read(attribution, "iosID", "attributionConfig", config.attributionConfig.iosID);
    }

    // Stays without a value when the switch is absent or unnamed, so readers must test it before
    // use.
    config.remoteCustomEventAnalytics = ReadRemoteSwitch(f, document, "remoteCustomEventAnalytics");
    f.Read(document, "analyticsSdkVersion", "", config.analyticsSdkVersion);

    if (f.Present(document, "hosts", "")) {
        const Json& hosts = f.ObjectField(document, "hosts", "");
        // Each host is optional by itself: a missing one stays empty without affecting the others.
        config.hosts.gameApiHost = ReadHost(f, hosts, "gameApiHost", "hosts");
        config.hosts.leaderboardHost = ReadHost(f, hosts, "leaderboardHost", "hosts");
        config.hosts.geoIpHost = ReadHost(f, hosts, "geoIpHost", "hosts");
        config.hosts.attStatisticsHost = ReadHost(f, hosts, "attStatisticsHost", "hosts");
    }
    config.supportEmail = ReadEmail(f, document, "supportEmail", "");
    config.houseAds = ReadHouseAds(f, document);
    config.remoteConfigUrl = ReadDocumentUrl(f, document, "remoteConfigUrl");
    config.analytics = ReadAnalytics(f, document);
    f.Read(document, "privacyPolicyUrl", "", config.privacyPolicyUrl);
    // Empty is allowed and means no address. Plain http is refused here even to this machine,
    // unlike for the hosts and the remote config document.
    if (!config.privacyPolicyUrl.empty() &&
        (config.privacyPolicyUrl.rfind(kHttps, 0) != 0 || HasSpace(config.privacyPolicyUrl)))
        f.Fail("privacyPolicyUrl", "must be an https address, got \"" + config.privacyPolicyUrl + "\"");
    return config;
}

std::string ServicesConfigFile(const std::string& assetsDir) {
    return (std::filesystem::path(assetsDir) / "config" / "services_config.json").string();
}

// Returns the parsed document written out again, not the bytes of the file, so spacing may differ
// from what was shipped.
std::string RemoteConfigDocumentText(const std::string& assetsDir) {
    const std::string file = (std::filesystem::path(assetsDir) / "config" / "remote_config.json").string();
    // Read through the checked reader, so a broken shipped file stops the
    // assembly instead of silently giving no values.
    return puzzle::io::ReadJsonFile(file).dump();
}

// The file name is passed along as the source, for use in messages. The A/B tests and the remote
// document are filled in here, so a config made directly with ServicesConfigFromJson has neither.
ServicesConfig LoadServicesConfig(const std::string& assetsDir) {
    const std::string file = ServicesConfigFile(assetsDir);
    ServicesConfig config = ServicesConfigFromJson(puzzle::io::ReadJsonFile(file), file);
    config.abTestConfigs = LoadABTestConfigs(assetsDir);
    config.remoteConfigDocument = RemoteConfigDocumentText(assetsDir);
    return config;
}

}  // namespace services
