/*
 * Implements the analytics, social and attribution SDK interfaces by appending JSON lines to local
 * files. Each record is built by Line, which adds user, session and time, and turned into text by
 * Text, so the files share one layout. App analytics also hands the same text to an uploader when
 * that is enabled. Two helpers supply random ids, one kept across runs and one new at each call.
 */
#include "services/sdk/desktop_sdks.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/util/crypto.h"

namespace services {

namespace {

// The braces become a JSON object because each inner pair starts with a text key. Without a clock
// function the time is written as 0.
engine::Json Line(const AnalyticsIdentity& who, const std::string& kind, const std::string& name, engine::Json params) {
    return {{"name", name},     {"params", std::move(params)}, {"time_ms", who.nowMs ? who.nowMs() : 0},
            {"user", who.user}, {"session", who.session},      {"kind", kind}};
}

// Indent -1 keeps a record on one line, which a file of JSON lines needs, and `replace` swaps
// invalid UTF-8 for U+FFFD where the default handler would throw.
std::string Text(const engine::Json& json) { return json.dump(-1, ' ', false, engine::Json::error_handler_t::replace); }

}  // namespace

std::string NewSessionId() { return engine::crypto::ToHex(engine::crypto::RandomBytes(8)); }

std::string InstallUserId(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kUserIdFile;
    {
        // A missing, shortened or altered id, say one of 31 characters, falls through to a new
        // one. The block closes the file before it is opened again for writing.
        std::ifstream in(file);
        std::string id;
        if (in >> id && id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) return id;
    }
    // 16 bytes give 32 hex digits, the length the check above demands on the next run.
    std::string id = engine::crypto::ToHex(engine::crypto::RandomBytes(16));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    // Unwritable: the id holds for this run only.
    if (!out) engine::log::Warn("{} cannot be written", file.string());
    return id;
}

// --- app analytics ---

DesktopAppAnalyticsSdk::DesktopAppAnalyticsSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder,
                                               AnalyticsIdentity identity, engine::Dispatcher& mainThread,
                                               engine::HttpClient* http)
    : m_Identity(std::move(identity)),
      m_MainThread(mainThread),
      m_File(folder / kAppEventsFile, settings.maxFileBytes, settings.keepFiles),
      m_Uploader(settings.collector, folder / kOutboxFile, http) {}

void DesktopAppAnalyticsSdk::CheckAndFixDependencies(std::function<void(const std::string& status)> answer) {
    // Nothing to fetch on the desktop: a file that cannot be written only
    // loses its lines.
    m_MainThread.Post([alive = std::weak_ptr<bool>(m_Alive), answer = std::move(answer)] {
        if (!alive.expired() && answer) answer(kAvailable);
    });
}

void DesktopAppAnalyticsSdk::Record(const std::string& kind, const std::string& name, engine::Json params) {
    const std::string text = Text(Line(m_Identity, kind, name, std::move(params)));
    m_File.Append(text);
    if (m_Uploader.IsEnabled()) m_Uploader.Add(text);
}

void DesktopAppAnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    engine::Json params = engine::Json::object();
    // visit keeps the stored type, so an int64 3 is written as 3 and a double 3 as 3.0. A repeated
    // name keeps its last value.
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
    Record("event", name, std::move(params));
}

void DesktopAppAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    Record("user_property", name, {{"value", value}});
}

// --- social ---

DesktopSocialSdk::DesktopSocialSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder,
                                   AnalyticsIdentity identity)
    : m_Identity(std::move(identity)), m_File(folder / kSocialEventsFile, settings.maxFileBytes, settings.keepFiles) {}

void DesktopSocialSdk::Init(std::function<void()> onDone) {
    // Set before the callback, which may ask IsInitialized at once.
    m_IsInitialized = true;
    if (onDone) onDone();
}

void DesktopSocialSdk::ActivateApp() {
    m_File.Append(Text(Line(m_Identity, "activate_app", "activate_app", engine::Json::object())));
}

void DesktopSocialSdk::LogAppEvent(const std::string& name, float valueToSum, const AnalyticParams& parameters) {
    engine::Json params = ToJson(parameters);
    // Assigned after the conversion, so it overrides a parameter of the same name.
    params["_valueToSum"] = valueToSum;
    m_File.Append(Text(Line(m_Identity, "event", name, std::move(params))));
}

// --- attribution ---

DesktopAttributionSdk::DesktopAttributionSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder,
                                             AnalyticsIdentity identity)
    : m_Identity(std::move(identity)), m_File(folder / kAttributionFile, settings.maxFileBytes, settings.keepFiles) {}

void DesktopAttributionSdk::Start() {
    // Indexed by LogLevel, so the order must follow the enum: Warning is 2 and gives "warning".
    static constexpr const char* kLevels[] = {"verbose", "info", "warning", "error"};
    m_File.Append(Text(Line(
        m_Identity, "start", "start",
        {{"appId", m_AppId}, {"logLevel", kLevels[static_cast<int>(m_Level)]}, {"retrieveAttribution", m_Retrieve}})));
}

}  // namespace services
