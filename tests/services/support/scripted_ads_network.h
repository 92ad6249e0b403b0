#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dispatcher.h"
#include "services/ads/ads_network.h"
#include "services/ads/safe_invoke.h"

namespace fizzwell::testing {

using services::AdsEnum;
using services::AdsEventArgs;

inline std::string KindName(AdsEnum kind) {
    switch (kind) {
        case AdsEnum::BANNER_TOP: return "BANNER_TOP";
        case AdsEnum::BANNER_BOTTOM: return "BANNER_BOTTOM";
        case AdsEnum::INTERSTITIAL: return "INTERSTITIAL";
        case AdsEnum::REWARD: return "REWARD";
    }
    return "?";
}

// What the scripted network answers, and what it was asked. Owned by the
// test, so it outlives the network the controller owns.
struct AdsScript {
    // Whether Init reports at all, and what.
    bool initAnswers = true;
    bool initSucceeds = true;
    std::map<AdsEnum, bool> loaded;
    // What a show of that kind reports; a kind not listed reports a full
    // watch, an empty entry reports nothing (the ad was closed early).
    std::map<AdsEnum, std::optional<AdsEventArgs>> showResult;

    std::vector<std::string> calls;
    services::IAdsService::ClickCallback bannerClick;
};

// An ad network that answers as its script says, through the main-thread
// queue like a real one.
class ScriptedAdsNetwork final : public services::IAdsNetwork {
public:
    ScriptedAdsNetwork(engine::Dispatcher& mainThread, AdsScript& script)
        : m_MainThread(mainThread), m_Script(script) {}

    void Init(const services::AdsConfig&, bool, bool, std::function<void(bool)> afterInit) override {
        m_Script.calls.push_back("Init");
        if (!m_Script.initAnswers) return;
        m_MainThread.Post([afterInit, ok = m_Script.initSucceeds] { afterInit(ok); });
    }
    std::string GetInfo(AdsEnum) const override { return "Scripted"; }
    bool IsAcceptGDPR() const override { return true; }
    void Load(AdsEnum kind, services::AdsCallback callback) override {
        m_Script.calls.push_back("Load " + KindName(kind));
        services::SafeInvoke(m_MainThread, std::move(callback),
                             IsLoaded(kind) ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
    }
    void Show(AdsEnum kind, services::AdsCallback callback) override {
        m_Script.calls.push_back("Show " + KindName(kind));
        const auto scripted = m_Script.showResult.find(kind);
        if (scripted == m_Script.showResult.end()) {
            services::SafeInvoke(m_MainThread, std::move(callback), AdsEventArgs::DONE_NO_SKIP);
        } else if (scripted->second) {
            services::SafeInvoke(m_MainThread, std::move(callback), *scripted->second);
        }
    }
    void SetOnClick(AdsEnum kind, ClickCallback callback) override {
        if (kind == AdsEnum::BANNER_BOTTOM) m_Script.bannerClick = std::move(callback);
    }
    bool IsLoaded(AdsEnum kind) const override {
        const auto found = m_Script.loaded.find(kind);
        return found != m_Script.loaded.end() && found->second;
    }
    void Hide(AdsEnum kind) override { m_Script.calls.push_back("Hide " + KindName(kind)); }
    double GetEcpm(AdsEnum) const override { return 0; }
    float GetBannerHeight() const override { return 50; }

private:
    engine::Dispatcher& m_MainThread;
    AdsScript& m_Script;
};

}  // namespace fizzwell::testing
