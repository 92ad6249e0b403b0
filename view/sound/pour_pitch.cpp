/*
 * Maps a tube's fill to a playback rate and resamples a clip by moving a read position through it
 * at that changing rate.
 */
#include "view/sound/pour_pitch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace view {

// A fill that is not finite counts as empty. Half full gives 1 / (1 - 0.225), about 1.29, and full
// gives 1 / 0.55, about 1.82.
float PourPitchForFill(float fill) {
    const float f = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f;
    return 1.0f / (1.0f - kPourPitchDepth * f);
}

std::vector<std::int16_t> RenderPitchedPour(const std::vector<std::int16_t>& source, int sourceRate,
                                            const PourPitchGlide& glide, int outputRate) {
    std::vector<std::int16_t> out;
    // Written as !(seconds > 0) so that NaN is turned away too.
    if (source.size() < 2 || sourceRate <= 0 || outputRate <= 0 || !(glide.seconds > 0)) return out;
    const double total = std::floor(glide.seconds * outputRate);
    // A 22050 Hz clip rendered at 44100 Hz steps 0.5 source samples per output sample at rate 1.
    const double step = static_cast<double>(sourceRate) / outputRate;
    const double last = static_cast<double>(source.size() - 1);
    out.reserve(static_cast<std::size_t>(total));
    double position = 0;
    for (double i = 0; i < total && position < last; ++i) {
        const auto at = static_cast<std::size_t>(position);
        const double share = position - static_cast<double>(at);
        out.push_back(static_cast<std::int16_t>(
            std::lround((1 - share) * source[at] + share * source[std::min(at + 1, source.size() - 1)])));
        const float fill = glide.fromFill + (glide.toFill - glide.fromFill) * static_cast<float>(i / total);
        position += step * PourPitchForFill(fill);
    }
    // Fades over the ends of what was rendered: the first and the last sample
    // are silent, and the gain in between never jumps.
    if (out.empty()) return out;
    // At 44100 Hz the fade is 264 + 1 samples. Capping it at half the output keeps the two fades
    // from overlapping: 100 samples fade over 50 at each end.
    const std::size_t fade = std::min(std::max<std::size_t>(1, out.size() / 2),
                                      static_cast<std::size_t>(kPourFadeSeconds * outputRate) + 1);
    for (std::size_t i = 0; i < fade; ++i) {
        const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fade));
        out[i] = static_cast<std::int16_t>(std::lround(out[i] * gain));
        out[out.size() - 1 - i] = static_cast<std::int16_t>(std::lround(out[out.size() - 1 - i] * gain));
    }
    return out;
}

}  // namespace view
