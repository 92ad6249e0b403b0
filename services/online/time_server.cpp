/*
 * Asks a server for the time over HTTP and falls back to the device clock while no answer is held.
 * Requests, made by hand or by the repeating routine, go through RequestTimeNow, and a server
 * result ends in OnAnswer, which stores the instant and tells the callback. A non-zero request id
 * marks one in flight, so requests do not overlap. The shared alive flag lets the routine and late
 * answers notice that the module is gone.
 */
#include "services/online/time_server.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "services/online/online_answers.h"

namespace services {

using game::core::DateTime;
using game::core::DateTimeKind;

TimeServerModule::TimeServerModule(engine::HttpClient* http, engine::Component& coroutiner, std::string serverUrl)
    : serverURL(std::move(serverUrl)), m_Http(http), m_Coroutiner(coroutiner) {}

TimeServerModule::~TimeServerModule() {
    if (m_Http && m_RequestId) m_Http->Cancel(m_RequestId);
}

double TimeServerModule::RealTime() const {
    engine::Scene* scene = m_Coroutiner.GetScene();
    return scene ? scene->GetClock().RealTime() : 0.0;
}

void TimeServerModule::RequestTimeAuto(float delayTime, Callback callback) {
    m_TimeDelayRequest = delayTime;
    m_Coroutiner.StartRoutine(AutoRequest(std::move(callback)));
}

engine::Routine TimeServerModule::AutoRequest(Callback callback) {
    // The routine belongs to the coroutiner, which may outlive this module.
    const std::weak_ptr<bool> alive = m_Alive;
    for (;;) {
        co_await engine::NextFrame{};
        // Tested right after each resume, before a member is touched.
        if (alive.expired()) co_return;
        // The delay counts from the start of a request. With a delay of 5, a request begun at 10
        // and answered at 18 is due again from 15 on; the calls made each frame until 18 return
        // early, and the next request starts once the answer is in.
        if (!m_LastRequestTime || RealTime() - *m_LastRequestTime >= m_TimeDelayRequest) RequestTimeNow(callback);
    }
}

void TimeServerModule::RequestTimeNow(Callback callback) {
    if (m_RequestId != 0) return;
    m_LastRequestTime = RealTime();
    // The former answer is dropped at once, so the getters give device time until a new one
    // arrives.
    m_IsHaveServerResult = false;
    if (m_TimeCheckType == TimeCheckType::AllOffline) {
        if (callback) callback(true);
        return;
    }
    if (!m_Http) {
        // Here the callback runs inside this call, not in a later Poll.
        OnAnswer(false, {}, "no network", callback);
        return;
    }
    engine::HttpOptions options;
    options.maxBodyBytes = AnswerLimits::kTimeBodyBytes;
    options.timeoutSeconds = 10;
    // The answer always comes in a later Poll, never inside Get.
    m_RequestId = m_Http->Get(
        serverURL,
        [this, alive = std::weak_ptr<bool>(m_Alive), callback](const engine::HttpResponse& res) {
            if (alive.expired()) return;
            // Cleared before the callback runs, so that the callback may start the next request
            // itself.
            m_RequestId = 0;
            OnAnswer(res.ok, res.body, res.error, callback);
        },
        options);
}

void TimeServerModule::OnAnswer(bool isOk, const std::string& body, const std::string& error,
                                const Callback& callback) {
    bool isSuccess = false;
    if (!isOk) {
        engine::log::Warn("Error get time server: {}", error);
    } else {
        engine::log::Info("TimeServer: {}", body.substr(0, AnswerLimits::kTimeBodyBytes));
        std::string why;
        if (const auto seconds = ParseServerTime(body, why)) {
            // One instant is kept in two forms: 86400 is the start of 2 January 1970 in UTC, and
            // m_NowToLocal holds the same moment as local time.
            const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(*seconds));
            m_Now = DateTime::FromTimePoint(at, DateTimeKind::Utc);
            m_NowToLocal = DateTime::FromTimePoint(at, DateTimeKind::Local);
            engine::log::Info("Time Server now: {}", m_Now.ToIso8601());
            engine::log::Info("Time Server to Local now: {}", m_NowToLocal.ToIso8601());
            m_IsHaveServerResult = true;
            isSuccess = true;
        } else {
            engine::log::Warn("error to long: {}", why);
        }
    }
    if (callback) callback(isSuccess || m_TimeCheckType != TimeCheckType::AllOnline);
}

DateTime TimeServerModule::GetTimeNowToLocal() const { return m_IsHaveServerResult ? m_NowToLocal : DateTime::Now(); }

DateTime TimeServerModule::GetTimeNow() const { return m_IsHaveServerResult ? m_Now : DateTime::Now(); }

void TimeServerModule::SetServerURL(const std::string& url) {
    engine::log::Info("Set server url: {}", url);
    serverURL = url;
}

}  // namespace services
