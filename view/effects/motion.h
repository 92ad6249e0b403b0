#pragma once

// What the player's motion settings (the player record) ask of the
// animations: the screen's effects read them at the moment they start, so a
// change in the settings takes effect with the next animation.
namespace view::motion {

// No shakes, no confetti, no endless pulses, and slides cut short.
bool IsReduced();
// How many times as fast the pour animations play (1, 1.5 or 2).
float PourSpeed();
// A slide, scale-in or fly-in of `seconds`, as long as the settings let it
// last: a fraction of it, and never more than kReducedSlideSeconds, with
// reduced motion.
inline constexpr double kReducedSlideShare = 0.3;
inline constexpr double kReducedSlideSeconds = 0.15;
double SlideSeconds(double seconds);

}  // namespace view::motion
