/*
 * Plays clips from files and samples made at run time on SDL_mixer channels. The constructor sets
 * m_Open only once the device is ready, and the playing, stopping and volume calls do nothing
 * without it. Clips are loaded on first use and cached until the destructor, while made samples
 * live in a list that is swept each time PlayPcm adds to it. Both kinds start in PlayChunk, whose
 * handle is the channel number plus one, leaving 0 for failure.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.h"

#ifdef FIZZWELL_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace engine {

namespace {

#ifdef FIZZWELL_HAVE_ALSA
// ALSA prints its own lines to the terminal for every device it fails to
// open; the one warning below says all a player needs.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

void SilenceSoundLibraryNoise() {
#ifdef FIZZWELL_HAVE_ALSA
    snd_lib_error_set_handler(&QuietAlsa);
#endif
}

}  // namespace

Audio::Audio(std::filesystem::path assetsDir, bool enabled) : m_AssetsDir(std::move(assetsDir)) {
    if (!enabled) return;
    SilenceSoundLibraryNoise();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warn("no audio device ({}); playing in silence", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::Warn("no audio device ({}); playing in silence", Mix_GetError());
        // The destructor returns early when m_Open is false, so the subsystem started above has to
        // be closed here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // PlayPcm lays out its frames for this channel count, and callers make samples at this rate,
    // so the values in use replace the defaults.
    if (Mix_QuerySpec(&rate, &format, &channels) && rate > 0 && channels > 0) {
        m_Rate = rate;
        m_Channels = channels;
    }
    m_Open = true;
}

Audio::~Audio() {
    if (!m_Open) return;
    // Playback stops before the chunks are freed, and the chunks are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (Pcm& pcm : m_Pcm) Mix_FreeChunk(pcm.chunk);
    for (auto& [name, chunk] : m_Chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Audio::Load(const std::string& clip) {
    if (auto it = m_Chunks.find(clip); it != m_Chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV((m_AssetsDir / clip).c_str());
    if (!chunk) log::Error("cannot load sound {}: {}", (m_AssetsDir / clip).string(), Mix_GetError());
    m_Chunks[clip] = chunk;  // a bad clip is reported once, then stays silent
    return chunk;
}

int Audio::Play(const std::string& clip, float volume, int loops) {
    if (!m_Open) return 0;
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return 0;
    return PlayChunk(chunk, volume, loops);
}

int Audio::PlayPcm(const std::vector<std::int16_t>& mono, float volume) {
    if (!m_Open || mono.empty()) return 0;
    ForgetEndedPcm();
    Pcm& pcm = m_Pcm.emplace_back();
    pcm.frames.reserve(mono.size() * static_cast<std::size_t>(m_Channels));
    // Each mono sample is repeated once per channel: with two channels, 5, 7 becomes 5, 5, 7, 7.
    for (const std::int16_t sample : mono)
        pcm.frames.insert(pcm.frames.end(), static_cast<std::size_t>(m_Channels), sample);
    // The chunk only points at the frames, which stay put in the list.
    pcm.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.frames.data()),
                                  static_cast<Uint32>(pcm.frames.size() * sizeof(std::int16_t)));
    const int handle = pcm.chunk ? PlayChunk(pcm.chunk, volume, 0) : 0;
    // Nothing is playing the new entry, so it is taken off again at once; no entry stays in the
    // list without a channel.
    if (handle <= 0) {
        if (pcm.chunk) Mix_FreeChunk(pcm.chunk);
        m_Pcm.pop_back();
        return 0;
    }
    // ForgetEndedPcm finds the end of the play through this channel. Left at -1, Mix_Playing would
    // count all channels instead of this one.
    pcm.channel = handle - 1;
    return handle;
}

void Audio::ForgetEndedPcm() {
    for (auto it = m_Pcm.begin(); it != m_Pcm.end();) {
        // Ended, or its channel already plays something else.
        if (!Mix_Playing(it->channel) || Mix_GetChunk(it->channel) != it->chunk) {
            Mix_FreeChunk(it->chunk);
            it = m_Pcm.erase(it);
        } else {
            ++it;
        }
    }
}

int Audio::PlayChunk(Mix_Chunk* chunk, float volume, int loops) {
    const int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) return 0;  // every channel busy: drop this one
    // The channel is known only once the chunk has started, and it keeps its volume from the sound
    // before, so the volume is set for each play. With a maximum of 128, 0.5 gives 64.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return channel + 1;
}

int Audio::PlayOnce(const std::string& clip, float volume) { return Play(clip, volume, 0); }

int Audio::PlayLooped(const std::string& clip, float volume) { return Play(clip, volume, -1); }

void Audio::Stop(int handle) {
    if (m_Open && handle > 0) Mix_HaltChannel(handle - 1);
}

void Audio::StopAll() {
    if (m_Open) Mix_HaltChannel(-1);
}

void Audio::SetMasterVolume(float volume) {
    if (m_Open) Mix_MasterVolume(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace engine
