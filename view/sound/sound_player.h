#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "view/sound/pour_pitch.h"

namespace engine {
class Audio;
}

namespace view {

// Identifies one play; 0 is a play that never started (silence, a bad clip).
using SoundHandle = std::uint64_t;

// What the sound layer plays through: the engine's audio in the game, a
// recording fake in tests. Clips are paths under assets/.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual SoundHandle PlayOnce(const std::string& clip) = 0;
    virtual SoundHandle PlayLooped(const std::string& clip) = 0;
    // The clip read through a pour's pitch glide, for the glide's seconds at
    // most. A player that cannot change pitch plays the clip as it is.
    virtual SoundHandle PlayPitched(const std::string& clip, const PourPitchGlide& /*glide*/) { return PlayOnce(clip); }
    // Stopping a play that already ended, or 0, does nothing.
    virtual void Stop(SoundHandle handle) = 0;
    // May still answer true for a few milliseconds after a clip ran out.
    virtual bool IsPlaying(SoundHandle handle) const = 0;
    // Seconds; 0 for a clip that cannot be read.
    virtual float Length(const std::string& clip) = 0;
};

// Plays through engine::Audio. The engine names plays by mixer channel and
// reuses a channel once its clip ends, so every play gets its own handle
// here: stopping an old handle never silences a newer clip that happens to
// have the same channel. Silent audio gives 0 handles and plays nothing.
class EngineSoundPlayer final : public ISoundPlayer {
public:
    EngineSoundPlayer(engine::Audio& audio, std::filesystem::path assetsDir);

    SoundHandle PlayOnce(const std::string& clip) override;
    SoundHandle PlayLooped(const std::string& clip) override;
    SoundHandle PlayPitched(const std::string& clip, const PourPitchGlide& glide) override;
    void Stop(SoundHandle handle) override;
    bool IsPlaying(SoundHandle handle) const override;
    float Length(const std::string& clip) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Play {
        int channel;
        Clock::time_point endsAt;  // max() for a loop
    };
    SoundHandle Track(int channel, Clock::time_point endsAt);
    bool Current(SoundHandle handle, const Play& play) const;
    struct MonoClip {
        std::vector<std::int16_t> samples;
        int rate = 0;
    };
    // The clip's samples mixed down to one channel, read once; empty when
    // the clip is not 16-bit PCM.
    const MonoClip& Mono(const std::string& clip);

    engine::Audio& m_Audio;
    std::filesystem::path m_AssetsDir;
    SoundHandle m_Next = 1;
    std::map<SoundHandle, Play> m_Plays;
    std::map<int, SoundHandle> m_ChannelOwner;
    std::map<std::string, float> m_Lengths;
    std::map<std::string, MonoClip> m_Mono;
};

}  // namespace view
