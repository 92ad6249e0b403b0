#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "game/core/events/base_controller.h"
#include "game/core/events/component_ref.h"
#include "game/core/events/event_behaviour.h"
#include "game/core/events/event_listener.h"
#include "game/core/events/locators.h"
#include "view/sound/audio_source.h"
#include "view/sound/sound_data.h"

namespace view {

// Plays the game's sounds through the AudioSource on its own object. The
// two sounds raised on the bus (a pour, a completed tube) play only when the
// run has sound (Game::isHaveSound); every sound, those two included, plays
// only while the player has sound on (PlayerSecret::isSoundOn). The clips
// come from the SoundData in the Pool.
class SoundController : public engine::ComponentOf<SoundController, game::core::BaseController>,
                        public game::core::IController,
                        public game::core::IEventListener,
                        public game::core::IEventStart {
public:
    SoundController() = default;
    // A copy finds its own source at its own start.
    SoundController(const SoundController& other)
        : engine::ComponentOf<SoundController, game::core::BaseController>(other) {}

    bool IsActive() const override { return engine::Component::IsActive(); }
    void LocateController() override { game::core::Controllers::Add(this); }
    void OnEventRaise(const std::string& gameEvent, game::core::EventParam param) override;
    // Takes the object's audio source.
    void BehaviourStart() override;
    void OnDestroy() override { game::core::Controllers::Remove(this); }

    // By Game::soundVer: 2 the second pour timed to the pour; 1 the first
    // pour timed, or the split-it-right splash once; others nothing. With a
    // pitch glide the timed pour rises with the receiving tube's fill.
    void PlayPourWaterSound(float time, std::optional<PourPitchGlide> pitch = std::nullopt);
    // The chime, in sound set 2 only.
    void PlayCompleteTubeSound();

    // Once, over whatever plays.
    void PlayAudio(const std::string& clip);
    // Once, cut after time seconds of game time. A new timed play takes over
    // the running one; its cut then ends both.
    void PlayAudio(const std::string& clip, float time);
    // The same, read through the pitch glide.
    void PlayAudio(const std::string& clip, float time, const PourPitchGlide& pitch);
    // As the source's own clip, looping when isLoop.
    void PlayAudio(const std::string& clip, bool isLoop);
    // Looping off; the source falls silent.
    void StopLoop();
    float GetSoundLength(const std::string& clip) const;

    // The clips of the screens and boosters.
    void PlayClick() { PlayAudio(Sounds().audioClick); }
    void PlaySelect() { PlayAudio(Sounds().audioSelect); }
    void PlaySkill() { PlayAudio(Sounds().audioSkill); }
    void PlayClickSkill() { PlayAudio(Sounds().audioClickSkill); }
    void PlayBuy() { PlayAudio(Sounds().audioBuy); }
    void PlayWin() { PlayAudio(Sounds().audioWin); }
    void PlayLose() { PlayAudio(Sounds().audioLose); }
    void PlayCorrect() { PlayAudio(Sounds().audioCorrect); }
    // Looped until StopLoop (the shuffle).
    void PlayShake() { PlayAudio(Sounds().audioShake, true); }

    const SoundData& Sounds() const;
    // Null before the start call, or when the object has no source.
    AudioSource* Source() const { return m_AudioRef.Alive() ? m_Audio : nullptr; }
    bool IsTimedSoundRunning() const { return m_WaterSoundCorou && IsRoutineRunning(m_WaterSoundCorou); }

private:
    bool IsSoundOn() const;
    void StartTimed(std::string clip, float time, std::optional<PourPitchGlide> pitch);
    engine::Routine IE_PlayAudio(std::string clip, float time, std::optional<PourPitchGlide> pitch);

    AudioSource* m_Audio = nullptr;
    game::core::ComponentRef m_AudioRef;
    engine::RoutineHandle m_WaterSoundCorou;
    // The clips the timed plays started, cut together when the last one's
    // time is up.
    std::vector<SoundHandle> m_TimedSounds;
};

}  // namespace view
