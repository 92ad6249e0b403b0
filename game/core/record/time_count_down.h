#pragma once

#include <string>

#include "game/core/record/date_time.h"

namespace game::core {

// A countdown to a moment; a looping one restarts itself when it is read
// past its end (GetCountDoneTimes), so regeneration keeps its rhythm across
// an absence.
struct TimeCountDown {
    DateTime timeDone;
    bool isCountLoop = false;

    TimeCountDown() = default;
    explicit TimeCountDown(bool countLoop) : isCountLoop(countLoop) {}

    // Seconds from now to the end; negative past it.
    double Delta() const;
    // "mm:ss" under an hour left, "hh:mm:ss" under a day, otherwise empty.
    std::string TimeShow() const;
    bool IsCountDone() const { return Delta() <= 0; }
    void SetTimeDone(double seconds);
    // Periods completed since the end: 0 while running, 1 for a finished
    // one-shot; a looping one counts every period and restarts itself in step.
    int GetCountDoneTimes(double period);
    void SetCountLoop(bool countLoop) { isCountLoop = countLoop; }
};

// Seconds as a countdown text: "mm:ss" under an hour, "hh:mm:ss" under a
// day, otherwise empty; negative spans show as zero.
std::string FormatCountdown(double seconds);
// A span as "[-][d.]hh:mm:ss[.fffffff]", the form stored records use.
std::string FormatTimeSpan(double seconds);

}  // namespace game::core
