/*
 * Turns linear progress into eased progress. Evaluate clamps its input, pins both ends and picks a
 * formula. For many curves only the In form is written out, and Out and InOut derive the other two
 * by mirroring it; the sine curves, InOutBack and OutBounce have formulas of their own.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// With this value InBack dips to about -0.1, near t = 0.42, before it climbs to 1.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1, with low points at 0, 0.75, 0.9375 and 0.984375. They join
// without a gap because n equals d squared. At t = 0.5 the second applies: 7.5625 * 0.04545^2 +
// 0.75 is about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The first half plays the curve at double speed and half height, the second half is its mirror
// image. InPow2 at 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float (*in)(float), float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float InPow2(float t) { return t * t; }
float InPow3(float t) { return t * t * t; }
float InPow4(float t) { return t * t * t * t; }
float InPow5(float t) { return t * t * t * t * t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
// Rounding near t = 1 must not hand the square root a negative number.
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // The amplitude doubles every 0.1 of t while the sine repeats every 0.3, so the swings grow
    // toward the end.
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
// Turns the curve half a turn about its middle: InPow3 at 0.5 gives 1 - 0.125 = 0.875.
float Out(float (*in)(float), float t) { return 1 - in(1 - t); }

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Every curve is pinned at its ends so that a finished tween lands
    // exactly on its target despite rounding inside the formulas.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InPow2(t);
        case Ease::OutQuad: return Out(InPow2, t);
        case Ease::InOutQuad: return InOut(InPow2, t);
        case Ease::InCubic: return InPow3(t);
        case Ease::OutCubic: return Out(InPow3, t);
        case Ease::InOutCubic: return InOut(InPow3, t);
        case Ease::InQuart: return InPow4(t);
        case Ease::OutQuart: return Out(InPow4, t);
        case Ease::InOutQuart: return InOut(InPow4, t);
        case Ease::InQuint: return InPow5(t);
        case Ease::OutQuint: return Out(InPow5, t);
        case Ease::InOutQuint: return InOut(InPow5, t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return Out(InExpo, t);
        case Ease::InOutExpo: return InOut(InExpo, t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return Out(InCirc, t);
        case Ease::InOutCirc: return InOut(InCirc, t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return Out(InElastic, t);
        case Ease::InOutElastic: return InOut(InElastic, t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return Out(InBack, t);
        case Ease::InOutBack: {
            constexpr float c = kBackInOut;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(InBounce, t);
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    // Indexed by the enum's value, so the order here must follow the order of Ease.
    static constexpr std::string_view names[] = {
        "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
        "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
    };
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? names[i] : "Linear";
}

}  // namespace engine
