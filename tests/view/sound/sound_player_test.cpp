/*
 * Tests the engine-backed player and the audio source without the sound controller. The engine
 * player runs on silent audio and on SDL's dummy driver, so real plays get handles without any
 * hardware. The source runs on the recording player, which shows what is still sounding after each
 * stop. A handle of zero stands for no play.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/audio.h"
#include "tests/engine/scene_fixture.h"
#include "tests/game/support/engine_log_capture.h"
#include "tests/view/sound/recording_sound_player.h"
#include "view/sound/audio_source.h"
#include "view/sound/sound_player.h"
#include "view/sound/wav_file.h"

namespace {

TEST(EngineSoundPlayer, SilentAudioPlaysNothingButKnowsClipLengths) {
    engine::Audio audio(FIZZWELL_ASSETS_DIR, false);
    view::EngineSoundPlayer player(audio, FIZZWELL_ASSETS_DIR);
    EXPECT_EQ(player.PlayOnce("sounds/click.wav"), 0u);
    EXPECT_EQ(player.PlayLooped("sounds/shake.wav"), 0u);
    EXPECT_FALSE(player.IsPlaying(0));
    player.Stop(0);
    player.Stop(12345);

    const view::WavFile pour = view::ReadWav(std::string(FIZZWELL_ASSETS_DIR) + "/sounds/pour_water.wav", false);
    ASSERT_TRUE(pour.ok) << pour.error;
    EXPECT_NEAR(player.Length("sounds/pour_water.wav"), pour.info.Seconds(), 1e-4);

    fizzwell::testing::EngineLogCapture log;
    EXPECT_EQ(player.Length("sounds/no_such_clip.wav"), 0.0f);
    EXPECT_EQ(player.Length("sounds/no_such_clip.wav"), 0.0f);
    const std::string text = log.Text();
    EXPECT_NE(text.find("sounds/no_such_clip.wav"), std::string::npos) << text;
    // Equal first and last positions mean the text does not occur twice, although the length was
    // asked for twice.
    EXPECT_EQ(text.find("no such"), text.rfind("no such")) << "reported once";
}

TEST(EngineSoundPlayer, APitchedPourPlaysTheClipRenderedForItsGlideOnADevice) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied now, because the pointer from `getenv` may not stay valid once `setenv` changes the
    // variable.
    const std::string kept = old ? old : "";
    // Must come before the audio is built, which picks the driver from it; the inner block ends
    // the audio before the variable is put back.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        engine::Audio audio(FIZZWELL_ASSETS_DIR, true);
        ASSERT_FALSE(audio.Silent());
        view::EngineSoundPlayer player(audio, FIZZWELL_ASSETS_DIR);
        const view::SoundHandle pour = player.PlayPitched("sounds/pour_water_v2.wav", {0.25f, 0.75f, 1.5});
        EXPECT_NE(pour, 0u);
        EXPECT_TRUE(player.IsPlaying(pour));
        player.Stop(pour);
        EXPECT_FALSE(player.IsPlaying(pour));
        fizzwell::testing::EngineLogCapture log;
        EXPECT_EQ(player.PlayPitched("sounds/no_such_clip.wav", {0, 1, 1}), 0u);
    }
    if (old)
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioSource, StopsOnlyItsOwnPlaysAndFallsSilentWhenDisabled) {
    // Declared before the scene so that it outlives the sources, which are given its address.
    fizzwell::testing::RecordingSoundPlayer player;
    engine::testing::SceneFixture f;
    auto& a = f.scene.Root().AddChild("A").AddComponent<view::AudioSource>(&player);
    auto& b = f.scene.Root().AddChild("B").AddComponent<view::AudioSource>(&player);
    const view::SoundHandle first = a.PlayOneShot("a1");
    a.PlayOneShot("a2");
    b.clip = "b";
    b.loop = true;
    b.Play();

    a.Stop(first);
    EXPECT_EQ(player.Playing(), (std::vector<std::string>{"a2", "b"}));
    // Ends `a2`, the one play left on `a`; `b` shares the player and must keep sounding.
    a.Stop();
    EXPECT_EQ(player.Playing(), std::vector<std::string>{"b"});
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_FALSE(a.IsPlaying());

    b.GetNode().SetActive(false);
    EXPECT_EQ(player.Playing(), std::vector<std::string>{});

    // With no player the calls below are quiet: handle zero, not playing, length zero.
    b.SetPlayer(nullptr);
    b.Play();
    EXPECT_EQ(b.PlayOneShot("x"), 0u);
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_EQ(b.ClipLength("b"), 0.0f);
}

}  // namespace
