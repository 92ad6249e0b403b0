#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Sound playback over SDL_mixer: one-shot and looped clips, stop one or
// all. Without an audio device (or when asked for silence) every call
// still works and plays nothing, after one warning.
class Audio {
public:
    // enabled false gives the silent player (headless runs and tests).
    Audio(std::filesystem::path assetsDir, bool enabled);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool Silent() const { return !m_Open; }

    // Handles are > 0; 0 means nothing plays (silent, or the clip is bad).
    int PlayOnce(const std::string& clip, float volume = 1);
    int PlayLooped(const std::string& clip, float volume = 1);
    // Samples made at run time (mono, 16-bit, at OutputRate()), played once.
    // They are kept until their play has ended.
    int PlayPcm(const std::vector<std::int16_t>& mono, float volume = 1);
    // The device's sample rate; 44100 when silent.
    int OutputRate() const { return m_Rate; }
    void Stop(int handle);
    void StopAll();
    // 0..1 for everything that plays.
    void SetMasterVolume(float volume);

private:
    int Play(const std::string& clip, float volume, int loops);
    int PlayChunk(Mix_Chunk* chunk, float volume, int loops);
    Mix_Chunk* Load(const std::string& clip);
    // Frees the made samples whose play has ended.
    void ForgetEndedPcm();

    struct Pcm {
        std::vector<std::int16_t> frames;  // interleaved for the device's channels
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
    };

    std::filesystem::path m_AssetsDir;
    bool m_Open = false;
    std::map<std::string, Mix_Chunk*> m_Chunks;
    std::list<Pcm> m_Pcm;
    int m_Rate = 44100;
    int m_Channels = 2;
};

}  // namespace engine
