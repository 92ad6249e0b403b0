#pragma once

#include <cstdint>
#include <vector>

// The pour sound's pitch follows the receiving tube's fill: the emptier the
// tube the lower the note, as the air above the liquid shortens while it
// fills. One recorded clip serves every height: it is read faster or slower
// at play time.
namespace view {

// A pour heard from the fill at its start to the fill at its end (shares of
// the tube's capacity, 0 empty to 1 full, the arriving layers counted), over
// `seconds`.
struct PourPitchGlide {
    float fromFill = 0;
    float toFill = 0;
    double seconds = 0;

    bool operator==(const PourPitchGlide&) const = default;
};

// How much deeper the tube's air column gets than it sounds when full:
// the playback rate is 1 for an empty tube and 1 / (1 - kPourPitchDepth)
// for a full one.
inline constexpr float kPourPitchDepth = 0.45f;
// The fade at each end of a rendered pour, so it never starts or stops
// with a click.
inline constexpr double kPourFadeSeconds = 0.006;

// The playback rate for a fill (clamped to 0..1); rises with the fill.
float PourPitchForFill(float fill);

// The mono clip `source` (at `sourceRate`) played through the glide and
// rendered at `outputRate`: the read position moves on by the rate of the
// moment, so the wave stays continuous as the pitch rises; linear
// interpolation between samples; faded in and out over kPourFadeSeconds.
// It ends when the glide does or when the clip runs out, whichever is first.
std::vector<std::int16_t> RenderPitchedPour(const std::vector<std::int16_t>& source, int sourceRate,
                                            const PourPitchGlide& glide, int outputRate);

}  // namespace view
