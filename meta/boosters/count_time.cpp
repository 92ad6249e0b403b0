/*
 * Runs a level countdown as a coroutine that wakes once a second, refreshes the text, sets the
 * warning colour and takes one second off. InitTime sets the starting value and StartDownTime
 * starts the loop. A freeze does not stop the loop: it adds steps to the time and holds the text
 * while they are used up. The loop ends by itself when play stops or the time runs out, so it has
 * to be started again after a pause.
 */
#include "meta/boosters/count_time.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "view/effects/motion.h"

namespace meta {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kWarning{1, 0.2f, 0.2f, 1};

}  // namespace

std::string CountTime::Format(float seconds) {
    // Rounds up, so 59.2 shows as 01:00, while the small offset keeps float noise such as 59.00005
    // at 00:59. Negative time shows as 00:00.
    const long long whole = std::max(0LL, static_cast<long long>(std::ceil(seconds - 1e-4f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    return text;
}

CountTime& CountTime::InitTime(float seconds) {
    time = seconds;
    timeFreeze = 0;
    if (txtTime) txtTime->text = Format(seconds);
    FadeIce(0, 0.1);
    return *this;
}

void CountTime::FadeIce(float alpha, double seconds) {
    // Set before the null check, so CountDown reads a correct flag even without an ice image.
    m_IceFadingOut = alpha <= 0;
    if (!imgIceBox) return;
    if (m_IceTween) m_IceTween->Kill(false);
    if (engine::Scene* scene = GetScene()) {
        m_IceTween = scene->Tweens().Fade(*imgIceBox, alpha, seconds);
    } else {
        imgIceBox->color.a = alpha;
    }
}

void CountTime::StartDownTime() {
    if (!GetNode().ActiveInHierarchy()) return;
    // Stopping the old loop first keeps two loops from each taking a second off.
    if (m_timeCoroutine) StopRoutine(m_timeCoroutine);
    m_timeCoroutine = StartRoutine(CountDown());
}

void CountTime::StopCountTime() {
    if (m_timeCoroutine) {
        StopRoutine(m_timeCoroutine);
        m_timeCoroutine = {};
    }
    StopEff();
}

engine::Routine CountTime::CountDown() {
    for (;;) {
        // The wait comes first, so a clock started at 3 shows 3, 2, 1 and 0 on successive steps
        // and calls timeUp on the fourth.
        co_await engine::Seconds{1};
        // A frozen clock keeps what it shows.
        if (timeFreeze <= 0 && txtTime) txtTime->text = Format(time);
        bool keepGoing = false;
        if (time > 0) {
            StartEff(time);
            keepGoing = Playing();
        } else if (Playing()) {
            StopEff();
            if (hooks.timeUp) hooks.timeUp();
            co_return;
        }
        if (timeFreeze > 0) {
            timeFreeze -= 1;
            // The ice starts to go one step before the freeze ends; a freeze
            // of a second or less fades at once.
            if (timeFreeze <= 1 && !m_IceFadingOut) FadeIce(0, 0.5);
        }
        time -= 1;
        if (!keepGoing) co_return;
    }
}

void CountTime::StartEff(float seconds) {
    if (seconds >= kWarningSeconds) {
        StopEff();
        return;
    }
    // CountDown calls this on each step under ten seconds; a live pulse is left to run on.
    if (twEffectText && twEffectText->IsAlive()) return;
    if (!txtTime || !GetScene()) return;
    if (view::motion::IsReduced()) {
        // The warning without the pulse.
        txtTime->color = kWarning;
        return;
    }
    twEffectText = GetScene()->Tweens().ColorTo(*txtTime, kWarning, 0.2);
    twEffectText->SetEase(engine::Ease::InBack).SetLoops(-1, engine::LoopType::Yoyo);
}

void CountTime::StopEff() {
    if (twEffectText) {
        // The pulse loops without end, so it must be killed before the colour is put back.
        twEffectText->Kill(false);
        twEffectText.reset();
    }
    if (txtTime) txtTime->color = kWhite;
}

void CountTime::BonusTime(float seconds) { time += seconds; }

void CountTime::FreezeTime(float seconds) {
    timeFreeze += seconds;
    FadeIce(1, 0.5);
    // Freezing an unfrozen clock at 50 for 10 makes the time 60; ten hidden steps bring it back to
    // 50, which the next step shows.
    time += timeFreeze;
}

}  // namespace meta
