/*
 * Starts clips on the engine's mixer and gives each tracked play a handle of its own. Starts that
 * get a channel go through Track, which records the channel, the expected end and the channel's
 * newest owner. Stop and IsPlaying then ask Current whether a handle still holds its channel. Clip
 * lengths and mono samples are read from disk on first use and kept as long as the player lives.
 */
#include "view/sound/sound_player.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "view/sound/wav_file.h"

namespace view {

EngineSoundPlayer::EngineSoundPlayer(engine::Audio& audio, std::filesystem::path assetsDir)
    : m_Audio(audio), m_AssetsDir(std::move(assetsDir)) {}

// Taking a channel over makes its earlier handle stale at once. If handle 5 holds channel 2 and a
// new play gets channel 2 as handle 6, Current is false for 5, and Stop(5) leaves the channel
// alone.
SoundHandle EngineSoundPlayer::Track(int channel, Clock::time_point endsAt) {
    if (channel <= 0) return 0;
    // Forget plays that ended or lost their channel, so the table stays as
    // small as the mixer.
    std::erase_if(m_Plays, [this](const auto& entry) { return !Current(entry.first, entry.second); });
    // Counting up from 1 keeps 0 free to mean a play that never started.
    const SoundHandle handle = m_Next++;
    m_Plays[handle] = {channel, endsAt};
    m_ChannelOwner[channel] = handle;
    return handle;
}

bool EngineSoundPlayer::Current(SoundHandle handle, const Play& play) const {
    const auto owner = m_ChannelOwner.find(play.channel);
    return owner != m_ChannelOwner.end() && owner->second == handle && Clock::now() < play.endsAt;
}

SoundHandle EngineSoundPlayer::PlayOnce(const std::string& clip) {
    const int channel = m_Audio.PlayOnce(clip);
    if (channel <= 0) return 0;
    // A clip of unknown length counts as playing until stopped or replaced.
    const float seconds = Length(clip);
    const auto endsAt = seconds > 0
                            ? Clock::now() +
                                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds))
                            : Clock::time_point::max();
    return Track(channel, endsAt);
}

SoundHandle EngineSoundPlayer::PlayPitched(const std::string& clip, const PourPitchGlide& glide) {
    // Leaves before Mono, so silent audio costs no file read and no rendering.
    if (m_Audio.Silent()) return 0;
    const MonoClip& mono = Mono(clip);
    if (mono.samples.empty()) return PlayOnce(clip);
    const std::vector<std::int16_t> pcm = RenderPitchedPour(mono.samples, mono.rate, glide, m_Audio.OutputRate());
    // The glide changes how long the clip lasts, so the end comes from the rendered samples: 22050
    // of them at an output rate of 44100 last 0.5 seconds.
    const double seconds = static_cast<double>(pcm.size()) / m_Audio.OutputRate();
    const int channel = m_Audio.PlayPcm(pcm);
    if (channel <= 0) return 0;
    return Track(channel,
                 Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

const EngineSoundPlayer::MonoClip& EngineSoundPlayer::Mono(const std::string& clip) {
    if (const auto it = m_Mono.find(clip); it != m_Mono.end()) return it->second;
    // The entry goes in before the file is read, so a clip that fails stays cached as empty: it
    // warns once, and later plays go straight to the PlayOnce fallback.
    MonoClip& mono = m_Mono[clip];
    const WavFile file = ReadWav(m_AssetsDir / clip, true);
    if (!file.ok || file.info.channels <= 0 || file.samples.empty()) {
        engine::log::Warn("sound {} cannot change pitch: {}", clip, file.ok ? "not 16-bit PCM" : file.error);
        return mono;
    }
    const auto channels = static_cast<std::size_t>(file.info.channels);
    mono.rate = file.info.sampleRate;
    mono.samples.reserve(file.samples.size() / channels);
    for (std::size_t i = 0; i + channels <= file.samples.size(); i += channels) {
        // The sum needs an int: 30000 and 20000 make 50000, too large for 16 bits, while their
        // mean of 25000 fits again.
        int sum = 0;
        for (std::size_t c = 0; c < channels; ++c) sum += file.samples[i + c];
        mono.samples.push_back(static_cast<std::int16_t>(sum / static_cast<int>(channels)));
    }
    return mono;
}

SoundHandle EngineSoundPlayer::PlayLooped(const std::string& clip) {
    return Track(m_Audio.PlayLooped(clip), Clock::time_point::max());
}

void EngineSoundPlayer::Stop(SoundHandle handle) {
    const auto it = m_Plays.find(handle);
    if (it == m_Plays.end()) return;
    if (Current(handle, it->second)) {
        m_Audio.Stop(it->second.channel);
        m_ChannelOwner.erase(it->second.channel);
    }
    m_Plays.erase(it);
}

bool EngineSoundPlayer::IsPlaying(SoundHandle handle) const {
    const auto it = m_Plays.find(handle);
    return it != m_Plays.end() && Current(handle, it->second);
}

// A file that cannot be read is cached as 0 as well, so its error is logged once, and PlayOnce
// then gives the clip an open end.
float EngineSoundPlayer::Length(const std::string& clip) {
    if (const auto it = m_Lengths.find(clip); it != m_Lengths.end()) return it->second;
    const WavFile file = ReadWav(m_AssetsDir / clip, false);
    if (!file.ok) engine::log::Error("no length for sound {}: {}", clip, file.error);
    const float seconds = file.ok ? static_cast<float>(file.info.Seconds()) : 0.0f;
    m_Lengths[clip] = seconds;  // asked again on every play: read the file once
    return seconds;
}

}  // namespace view
