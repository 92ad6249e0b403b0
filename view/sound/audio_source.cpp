/*
 * Passes a source's plays on to its player and keeps the handles, m_Main for the clip and
 * m_OneShots for the rest, so that Stop() ends just the sounds this source started.
 */
#include "view/sound/audio_source.h"

#include <algorithm>

namespace view {

void AudioSource::SetPlayer(ISoundPlayer* player) {
    // The handles belong to the old player, so they are stopped while m_Player still points to it.
    Stop();
    m_Player = player;
}

void AudioSource::Play() {
    if (!m_Player) return;
    // Cuts only the clip's previous run; one-shots play on.
    m_Player->Stop(m_Main);
    m_Main = loop ? m_Player->PlayLooped(clip) : m_Player->PlayOnce(clip);
}

SoundHandle AudioSource::PlayOneShot(const std::string& oneShot) {
    if (!m_Player) return 0;
    ForgetEnded();
    const SoundHandle handle = m_Player->PlayOnce(oneShot);
    if (handle) m_OneShots.push_back(handle);
    return handle;
}

SoundHandle AudioSource::PlayOneShotPitched(const std::string& oneShot, const PourPitchGlide& glide) {
    if (!m_Player) return 0;
    ForgetEnded();
    const SoundHandle handle = m_Player->PlayPitched(oneShot, glide);
    if (handle) m_OneShots.push_back(handle);
    return handle;
}

void AudioSource::Stop(SoundHandle handle) {
    if (!m_Player || !handle) return;
    m_Player->Stop(handle);
    if (handle == m_Main) m_Main = 0;
    std::erase(m_OneShots, handle);
}

void AudioSource::Stop() {
    if (!m_Player) return;
    m_Player->Stop(m_Main);
    m_Main = 0;
    for (SoundHandle handle : m_OneShots) m_Player->Stop(handle);
    m_OneShots.clear();
}

bool AudioSource::IsPlaying() const {
    if (!m_Player) return false;
    if (m_Main && m_Player->IsPlaying(m_Main)) return true;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(), [this](SoundHandle h) { return m_Player->IsPlaying(h); });
}

// Called before each new one-shot, so ended handles don't pile up. Callers check m_Player first.
void AudioSource::ForgetEnded() {
    std::erase_if(m_OneShots, [this](SoundHandle h) { return !m_Player->IsPlaying(h); });
}

}  // namespace view
