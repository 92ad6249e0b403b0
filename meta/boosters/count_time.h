#pragma once

#include <functional>
#include <string>

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"

namespace meta {

// The time-mode level clock: counts the level's seconds down once a second
// while the level is played, pulses red under ten seconds, holds under ice
// while frozen, and ends the level as lost at zero.
class CountTime : public engine::ComponentOf<CountTime> {
public:
    static constexpr float kWarningSeconds = 10;

    engine::Text* txtTime = nullptr;
    engine::Image* imgIceBox = nullptr;
    float time = 0;
    float timeFreeze = 0;

    struct Hooks {
        // The level is being played (not paused, not over).
        std::function<bool()> isPlaying;
        // The clock ran out: the level is lost.
        std::function<void()> timeUp;

        template <class Visit>
        void ForEach(Visit&& visit) const {
            visit("isPlaying", isPlaying);
            visit("timeUp", timeUp);
        }
    } hooks;

    CountTime& InitTime(float seconds);
    // (Re)starts the one-second loop from the current time; only while the
    // clock shows.
    void StartDownTime();
    void StopCountTime();
    void BonusTime(float seconds);
    // Holds the shown time for `seconds` more steps.
    void FreezeTime(float seconds);
    void StartEff(float seconds);
    void StopEff();
    bool IsRunning() const { return static_cast<bool>(m_timeCoroutine) && IsRoutineRunning(m_timeCoroutine); }

    // Seconds as the clock shows them.
    static std::string Format(float seconds);

private:
    engine::Routine CountDown();
    void FadeIce(float alpha, double seconds);
    bool Playing() const { return !hooks.isPlaying || hooks.isPlaying(); }

    engine::RoutineHandle m_timeCoroutine;
    engine::TweenPtr twEffectText;
    engine::TweenPtr m_IceTween;
    bool m_IceFadingOut = false;
};

}  // namespace meta
