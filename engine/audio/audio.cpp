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
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    m_Open = true;
}

Audio::~Audio() {
    if (!m_Open) return;
    Mix_HaltChannel(-1);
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
    const int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) return 0;  // every channel busy: drop this one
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
