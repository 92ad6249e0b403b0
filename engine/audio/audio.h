#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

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
    void Stop(int handle);
    void StopAll();
    // 0..1 for everything that plays.
    void SetMasterVolume(float volume);

private:
    int Play(const std::string& clip, float volume, int loops);
    Mix_Chunk* Load(const std::string& clip);

    std::filesystem::path m_AssetsDir;
    bool m_Open = false;
    std::map<std::string, Mix_Chunk*> m_Chunks;
};

}  // namespace engine
