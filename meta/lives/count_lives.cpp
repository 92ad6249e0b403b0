/*
 * Keeps the lives counter in step with the current stock. InitLives refreshes and shows the stock,
 * then starts countTime, which repeats this each second until Show answers that nothing is left to
 * count. Each pass works from the present time rather than from counted ticks, so a late tick adds
 * no drift.
 */
#include "meta/lives/count_lives.h"

#include "engine/scene/node.h"
#include "meta/lives/lives_settings.h"

namespace meta {

void CountLives::Init() {
    // A second listener would make one tap run everything twice.
    if (m_Wired) return;
    m_Wired = true;
    if (btnBuyLives)
        btnBuyLives->AddListener([this] {
            if (pushAnalytics) pushAnalytics("ClickAddlives");
            if (playClick) playClick();
            StopCountLives();
            if (openMoreLives) openMoreLives();
        });
}

bool CountLives::isFreeLives() const { return lives::CurrentStock().IsFreeLives(lives::Now()); }

bool CountLives::StateLivesFull() {
    const lives::LivesStatus status = lives::CurrentStock().Refresh(lives::Now());
    if (!status.isFull) return false;
    // During a free window this text holds the time left, so "Full" must not replace it.
    if (txtStatusLives && !status.isFree) txtStatusLives->text = "Full";
    return true;
}

bool CountLives::Show(const lives::LivesStatus& status) {
    freeLives = status.isFree;
    time = status.isFree ? status.freeSecondsLeft : status.secondsLeft;
    // The count and the infinity mark always follow the window, so a window
    // that ended while the menu was hidden brings the count back.
    if (iconInfinity) iconInfinity->SetActive(status.isFree);
    if (txtLives) {
        txtLives->GetNode().SetActive(!status.isFree);
        txtLives->text = std::to_string(status.lives);
    }
    if (txtStatusLives) txtStatusLives->text = lives::StatusText(status);
    // A free window has to count down even when the stock is full; outside one, only a stock that
    // is not full needs the loop.
    return status.isFree || !status.isFull;
}

void CountLives::InitLives() {
    // Calling InitLives again would otherwise leave two loops running side by side.
    StopCountLives();
    const bool keepCounting = Show(lives::CurrentStock().Refresh(lives::Now()));
    if (keepCounting && GetNode().ActiveInHierarchy()) m_timeCoroutine = StartRoutine(countTime());
}

void CountLives::StopCountLives() {
    if (m_timeCoroutine) StopRoutine(m_timeCoroutine);
    // An empty handle makes a repeated stop harmless and IsCounting answer false.
    m_timeCoroutine = {};
}

engine::Routine CountLives::countTime() {
    for (;;) {
        // Waits first, because InitLives has just shown the current state.
        co_await engine::Seconds{1};
        if (!Show(lives::CurrentStock().Refresh(lives::Now()))) co_return;
    }
}

}  // namespace meta
