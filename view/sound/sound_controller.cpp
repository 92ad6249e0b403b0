/*
 * Turns pour and completed-tube events, and direct requests from other code, into plays on the
 * AudioSource of the same object. A timed play is a routine that starts its clip, waits, and then
 * stops the handles gathered in m_TimedSounds; the other plays go straight to the source. The
 * run's isHaveSound is checked for events only, the player's own setting at the start of every
 * play.
 */
#include "view/sound/sound_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"

namespace view {

using game::core::EventList;

void SoundController::BehaviourStart() {
    m_Audio = GetNode().GetComponent<AudioSource>();
    // Source() hands out the raw pointer only while this reference is alive, so other methods go
    // through Source() rather than m_Audio.
    m_AudioRef = game::core::ComponentRef(m_Audio);
    if (!m_Audio) engine::log::Warn("SoundController without an AudioSource on its object: sounds stay silent");
}

const SoundData& SoundController::Sounds() const { return game::core::Pool::Get<SoundData>(); }

bool SoundController::IsSoundOn() const { return PlayerData().isSoundOn; }

void SoundController::OnEventRaise(const std::string& gameEvent, game::core::EventParam param) {
    if (!Game().isHaveSound) return;
    if (gameEvent == EventList::Sound::POUR_WATER) {
        const float* time = param.Get<float>(0);
        if (!time) {
            engine::log::Warn("{} without its duration (p0, float): no sound", gameEvent);
            return;
        }
        // The receiving tube's fill before and after the pour (p1, p2), when
        // the sender gives them.
        const float* fromFill = param.Get<float>(1);
        const float* toFill = param.Get<float>(2);
        std::optional<PourPitchGlide> pitch;
        // The glide needs both fills; with only one of them the pour plays at the clip's own
        // pitch.
        if (fromFill && toFill) pitch = PourPitchGlide{*fromFill, *toFill, *time};
        PlayPourWaterSound(*time, pitch);
    } else if (gameEvent == EventList::Sound::COMPLETE_TUBE) {
        PlayCompleteTubeSound();
    }
}

void SoundController::PlayPourWaterSound(float time, std::optional<PourPitchGlide> pitch) {
    const auto& game = Game();
    if (game.soundVer == 2) {
        pitch ? PlayAudio(Sounds().pourWaterV2, time, *pitch) : PlayAudio(Sounds().pourWaterV2, time);
    } else if (game.soundVer == 1) {
        // The splash is an untimed one-shot, so the pour's duration does not cut it.
        if (game.isSplitItRightSound)
            PlayAudio(Sounds().waterInSound);
        else
            pitch ? PlayAudio(Sounds().pourWater, time, *pitch) : PlayAudio(Sounds().pourWater, time);
    }
}

void SoundController::PlayCompleteTubeSound() {
    if (Game().soundVer == 2) PlayAudio(Sounds().completeTube);
}

void SoundController::PlayAudio(const std::string& clip) {
    engine::log::Info("Play audio");
    if (!IsSoundOn()) return;
    if (AudioSource* source = Source()) source->PlayOneShot(clip);
}

void SoundController::PlayAudio(const std::string& clip, float time) { StartTimed(clip, time, std::nullopt); }

void SoundController::PlayAudio(const std::string& clip, float time, const PourPitchGlide& pitch) {
    StartTimed(clip, time, pitch);
}

void SoundController::StartTimed(std::string clip, float time, std::optional<PourPitchGlide> pitch) {
    if (!IsSoundOn()) return;
    // The stopped routine never reaches its own cut, so its handle stays in m_TimedSounds for the
    // next one. A 2 s pour begun at 0 and a 1 s pour begun at 0.5 are both cut at 1.5.
    if (m_WaterSoundCorou) StopRoutine(m_WaterSoundCorou);
    m_WaterSoundCorou = StartRoutine(IE_PlayAudio(std::move(clip), time, pitch));
}

// The clip and the glide are taken by value because the routine outlives the call that started it.
// The source is looked up again after the wait, as it may have gone by then.
engine::Routine SoundController::IE_PlayAudio(std::string clip, float time, std::optional<PourPitchGlide> pitch) {
    if (AudioSource* source = Source()) {
        // Drops clips that ended by themselves, so only sounding ones are carried over to the
        // coming cut.
        std::erase_if(m_TimedSounds, [source](SoundHandle h) { return !source->IsPlaying(h); });
        const SoundHandle handle = pitch ? source->PlayOneShotPitched(clip, *pitch) : source->PlayOneShot(clip);
        if (handle) m_TimedSounds.push_back(handle);
    }
    // A broken duration must not leave the pour running for good.
    co_await engine::Seconds{std::isfinite(time) ? std::max(time, 0.0f) : 0.0};
    // Only the timed clips are cut: a chime or a click that started during
    // the pour (a tube completed by it ends at this very moment) plays out.
    if (AudioSource* source = Source())
        for (SoundHandle handle : m_TimedSounds) source->Stop(handle);
    m_TimedSounds.clear();
}

void SoundController::PlayAudio(const std::string& clip, bool isLoop) {
    engine::log::Info("Play audio");
    if (!IsSoundOn()) return;
    AudioSource* source = Source();
    if (!source) return;
    // Play() reads clip and loop when it starts, so both are set first.
    source->clip = clip;
    source->loop = isLoop;
    source->Play();
}

void SoundController::StopLoop() {
    AudioSource* source = Source();
    if (!source) return;
    source->loop = false;
    // Stop() without a handle ends the source's one-shots as well, so a pour or a click still
    // sounding goes silent with the loop.
    source->Stop();
}

float SoundController::GetSoundLength(const std::string& clip) const {
    const AudioSource* source = Source();
    return source ? source->ClipLength(clip) : 0.0f;
}

}  // namespace view
