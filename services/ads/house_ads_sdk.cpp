/*
 * Simulates an ad network on a clock of its own. After queues work with a due time, and Poll
 * advances m_Now and runs what is due, so without Poll no start or load ever answers. A
 * full-screen unit goes from loading to ready to showing and, once closed, back to empty; m_Units
 * keeps that state under the unit id. Results leave through m_Callbacks, and drawing goes to
 * m_View.
 */
#include "services/ads/house_ads_sdk.h"

#include <algorithm>

#include "engine/core/log.h"

namespace services {

HouseAdsSdk::HouseAdsSdk(HouseAdsSettings settings, std::shared_ptr<IHouseAdsView> view, std::uint32_t seed)
    : m_Settings(std::move(settings)), m_View(std::move(view)), m_Random(seed) {}

void HouseAdsSdk::After(double seconds, std::function<void()> action) {
    m_Timers.push_back({m_Now + std::max(0.0, seconds), std::move(action)});
}

void HouseAdsSdk::Poll(double realSeconds) {
    // Negative steps count as zero, so the clock never runs backwards.
    m_Now += std::max(0.0, realSeconds);
    // Due timers run in the order they were set; an action may set new ones,
    // which wait for a later poll.
    std::vector<Timer> due;
    // Due timers are moved out before any runs, because an action may call After, and growing
    // m_Timers during this loop would invalidate the iterator.
    for (auto it = m_Timers.begin(); it != m_Timers.end();) {
        // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0, yet a
        // timer due at 1.0 must still fire.
        if (it->due <= m_Now + 1e-9) {
            due.push_back(std::move(*it));
            it = m_Timers.erase(it);
        } else {
            ++it;
        }
    }
    for (const Timer& timer : due) timer.action();
}

void HouseAdsSdk::Initialize(std::function<void()> onInitialized) {
    if (m_Settings.failMode == HouseAdsFailMode::Init) {
        engine::log::Warn("house ads: the network does not start (fail mode)");
        return;
    }
    After(m_Settings.initDelaySeconds, [this, onInitialized = std::move(onInitialized)] {
        m_IsInitialized = true;
        engine::log::Info("house ads: started with key {}", m_Key);
        Call(onInitialized);
    });
}

HouseAdCard HouseAdsSdk::Card(std::size_t index) const {
    if (m_Settings.cards.empty()) return {"Fizzwell", "Sort every colour!", ""};
    // The index wraps round: with 3 cards, index 4 picks card 1. The empty list is handled above,
    // as the modulo would divide by zero.
    return m_Settings.cards[index % m_Settings.cards.size()];
}

// --- banner ---

void HouseAdsSdk::CreateBanner(const std::string& unitId, BannerPosition position, unsigned backgroundColor) {
    m_BannerUnit = unitId;
    m_BannerPosition = position;
    m_BannerColor = backgroundColor;
    // Even a zero delay waits for a Poll, so the callback never runs inside this call.
    After(0, [this] { Call(m_Callbacks.onBannerLoaded); });
}

void HouseAdsSdk::ShowBanner(const std::string& unitId) {
    if (!m_View || unitId.empty() || unitId != m_BannerUnit) return;
    // A phone at 320 dpi gets 320 / 160 * 50 = 100 pixels, a tablet 180.
    const float height = m_Settings.dpi / 160 * (m_Settings.isTablet ? 90.0f : 50.0f);
    m_View->ShowBanner(Card(m_NextCard++), m_BannerPosition, m_BannerColor, height,
                       [this, alive = std::weak_ptr<bool>(m_Alive)] {
                           if (!alive.expired()) Call(m_Callbacks.onBannerClicked);
                       });
}

void HouseAdsSdk::HideBanner(const std::string& unitId) {
    if (m_View && unitId == m_BannerUnit) m_View->HideBanner();
}

// --- full-screen ads ---

bool HouseAdsSdk::IsReady(const std::string& unitId) const {
    const auto found = m_Units.find(unitId);
    return found != m_Units.end() && found->second.isReady;
}

void HouseAdsSdk::LoadFullScreen(const std::string& unitId, bool isRewarded) {
    Unit& unit = m_Units[unitId];
    // A unit already loading or ready ignores the request, and no callback follows for it.
    if (unit.isLoading || unit.isReady) return;
    unit.isLoading = true;
    After(m_Settings.loadDelaySeconds, [this, unitId, isRewarded] {
        Unit& loading = m_Units[unitId];
        loading.isLoading = false;
        const auto& failed = isRewarded ? m_Callbacks.onRewardedLoadFailed : m_Callbacks.onInterstitialLoadFailed;
        // The fail mode is read when the timer fires, so a switch made during the delay still
        // counts.
        if (m_Settings.failMode == HouseAdsFailMode::Offline) {
            Call(failed, kErrorNoNetwork);
            return;
        }
        // The draw lies in [0, 1), so a fill rate of 1 always finds an ad and 0 never does.
        const bool filled = m_Settings.failMode != HouseAdsFailMode::Load &&
                            std::uniform_real_distribution<double>(0, 1)(m_Random) < m_Settings.fillRate;
        if (!filled) {
            Call(failed, kErrorNoFill);
            return;
        }
        loading.isReady = true;
        loading.card = m_NextCard++;
        Call(isRewarded ? m_Callbacks.onRewardedLoaded : m_Callbacks.onInterstitialLoaded);
    });
}

void HouseAdsSdk::ShowFullScreen(const std::string& unitId, bool isRewarded) {
    Unit& unit = m_Units[unitId];
    // A refused show leaves isReady as it was, so a loaded ad can be shown later.
    if (!unit.isReady || unit.isShowing || !m_View || m_View->IsShowingFullScreen() ||
        m_Settings.failMode == HouseAdsFailMode::Display) {
        // Reported a moment later, as a real network would.
        After(0, [this, isRewarded] {
            Call(isRewarded ? m_Callbacks.onRewardedDisplayFailed : m_Callbacks.onInterstitialDisplayFailed,
                 kErrorDisplay);
        });
        return;
    }
    unit.isShowing = true;
    HouseFullScreenAd ad;
    ad.isRewarded = isRewarded;
    ad.card = Card(unit.card);
    ad.countdownSeconds = isRewarded ? m_Settings.rewardSeconds : m_Settings.interstitialSeconds;
    ad.closeDelaySeconds = isRewarded ? m_Settings.rewardCloseDelaySeconds : m_Settings.interstitialSeconds;
    const std::weak_ptr<bool> alive = m_Alive;
    m_View->ShowFullScreen(
        ad,
        [this, alive, isRewarded] {
            if (!alive.expired() && isRewarded) Call(m_Callbacks.onRewardReceived);
        },
        [this, alive, unitId, isRewarded] {
            if (alive.expired()) return;
            Unit& shown = m_Units[unitId];
            // Both flags are cleared before the hidden callback, because a handler that reloads at
            // once would be turned away while isReady was still set.
            shown.isShowing = false;
            shown.isReady = false;
            Call(isRewarded ? m_Callbacks.onRewardedHidden : m_Callbacks.onInterstitialHidden);
        });
}

}  // namespace services
