#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "view/sound/sound_player.h"

namespace view {

// A scene object's voice: its own clip (played from the start, looped or
// not) plus any number of overlapping one-shots. Stop() silences all of
// them, and so does disabling the source.
class AudioSource : public engine::ComponentOf<AudioSource> {
public:
    explicit AudioSource(ISoundPlayer* player = nullptr) : m_Player(player) {}
    // A copy keeps the settings and the player, never the plays.
    AudioSource(const AudioSource& other)
        : engine::ComponentOf<AudioSource>(other), clip(other.clip), loop(other.loop), m_Player(other.m_Player) {}

    std::string clip;
    bool loop = false;

    // Without a player every call is silent.
    void SetPlayer(ISoundPlayer* player);
    ISoundPlayer* Player() const { return m_Player; }

    // Starts clip over, looping when loop is set.
    void Play();
    // The handle stops just this one-shot (Stop(handle)).
    SoundHandle PlayOneShot(const std::string& oneShot);
    // A one-shot read through a pour's pitch glide.
    SoundHandle PlayOneShotPitched(const std::string& oneShot, const PourPitchGlide& glide);
    void Stop(SoundHandle handle);
    void Stop();
    // Anything of this source still sounding.
    bool IsPlaying() const;
    bool IsPlaying(SoundHandle handle) const { return m_Player && handle && m_Player->IsPlaying(handle); }
    float ClipLength(const std::string& name) const { return m_Player ? m_Player->Length(name) : 0.0f; }

    void OnDisable() override { Stop(); }
    // A removed source lingers until the frame ends; it plays nothing more.
    void OnDestroy() override {
        Stop();
        m_Player = nullptr;
    }

private:
    void ForgetEnded();

    ISoundPlayer* m_Player = nullptr;
    SoundHandle m_Main = 0;
    std::vector<SoundHandle> m_OneShots;
};

}  // namespace view
