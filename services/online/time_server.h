#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/routine.h"
#include "game/core/record/date_time.h"
#include "services/time/time_check_type.h"

namespace engine {
class Component;
class HttpClient;
}  // namespace engine

namespace services {

// The server clock.
class ITimeServer {
public:
    using Callback = std::function<void(bool isSuccess)>;
    virtual ~ITimeServer() = default;
    virtual void SetCheckType(TimeCheckType checkType) = 0;
    // From the next frame on, asks the server whenever no request has begun
    // yet or `delayTime` seconds of real time have passed since the last.
    virtual void RequestTimeAuto(float delayTime, Callback callback) = 0;
    // Asks now, unless a request is in flight (then the callback is not
    // called). The callback learns of a failure only with AllOnline.
    virtual void RequestTimeNow(Callback callback) = 0;
    virtual bool IsHaveTimeNow() const = 0;
    // The instant of the last answer (it does not advance by itself), or
    // the device's local time without one.
    virtual game::core::DateTime GetTimeNowToLocal() const = 0;
    virtual game::core::DateTime GetTimeNow() const = 0;
    virtual void SetServerURL(const std::string& url) = 0;
};

// The server clock over HTTP: GET of the time endpoint, whose body is Unix
// seconds. Its waiting routines run on the coroutiner component, and real
// time is read from the coroutiner's scene clock. Without an HTTP client
// every request fails as if there were no network.
class TimeServerModule final : public ITimeServer {
public:
    static constexpr const char* PATH = "/helper/get_time_utc";

    TimeServerModule(engine::HttpClient* http, engine::Component& coroutiner, std::string serverUrl);
    ~TimeServerModule() override;
    TimeServerModule(const TimeServerModule&) = delete;
    TimeServerModule& operator=(const TimeServerModule&) = delete;

    void SetCheckType(TimeCheckType checkType) override { m_TimeCheckType = checkType; }
    void RequestTimeAuto(float delayTime, Callback callback) override;
    void RequestTimeNow(Callback callback) override;
    bool IsHaveTimeNow() const override { return m_IsHaveServerResult; }
    game::core::DateTime GetTimeNowToLocal() const override;
    game::core::DateTime GetTimeNow() const override;
    void SetServerURL(const std::string& url) override;

    const std::string& ServerURL() const { return serverURL; }
    TimeCheckType CheckType() const { return m_TimeCheckType; }
    bool IsRequesting() const { return m_RequestId != 0; }

private:
    engine::Routine AutoRequest(Callback callback);
    void OnAnswer(bool isOk, const std::string& body, const std::string& error, const Callback& callback);
    double RealTime() const;

    std::string serverURL;
    engine::HttpClient* m_Http;
    engine::Component& m_Coroutiner;
    bool m_IsHaveServerResult = false;
    game::core::DateTime m_NowToLocal;
    game::core::DateTime m_Now;
    int m_RequestId = 0;
    // Empty before the first request (a request at real time 0 counts).
    std::optional<double> m_LastRequestTime;
    float m_TimeDelayRequest = 60;
    TimeCheckType m_TimeCheckType = TimeCheckType::AllOffline;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace services
