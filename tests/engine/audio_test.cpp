#include "engine/audio/audio.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace {

// SDL reads the driver from the environment when audio starts.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        if (old) m_Old = old;
        m_Had = old != nullptr;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (m_Had)
            setenv("SDL_AUDIODRIVER", m_Old.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string m_Old;
    bool m_Had = false;
};

TEST(Audio, PlaysOnceLoopsAndStopsOnADevice) {
    AudioDriver driver("dummy");
    engine::Audio audio(FIZZWELL_ASSETS_DIR, true);
    ASSERT_FALSE(audio.Silent());
    const int once = audio.PlayOnce("engine/sounds/pour.wav");
    const int loop = audio.PlayLooped("engine/sounds/pour.wav", 0.5f);
    EXPECT_GT(once, 0);
    EXPECT_GT(loop, 0);
    EXPECT_NE(once, loop);
    audio.Stop(loop);
    audio.StopAll();
    EXPECT_EQ(audio.PlayOnce("engine/sounds/missing.wav"), 0);  // logged, nothing plays
}

TEST(Audio, MadeSamplesPlayOnAChannelOfTheirOwnAndTheirEndedPlaysAreFreed) {
    AudioDriver driver("dummy");
    engine::Audio audio(FIZZWELL_ASSETS_DIR, true);
    ASSERT_FALSE(audio.Silent());
    EXPECT_GT(audio.OutputRate(), 0);
    std::vector<std::int16_t> tone(static_cast<std::size_t>(audio.OutputRate() / 10), 1000);
    const int first = audio.PlayPcm(tone);
    const int second = audio.PlayPcm(tone, 0.5f);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio.PlayPcm({}), 0) << "nothing to play";
    audio.Stop(first);
    // Many more than the mixer's channels: the ended ones make room.
    for (int i = 0; i < 40; ++i) {
        const int handle = audio.PlayPcm(tone);
        EXPECT_GT(handle, 0) << i;
        audio.Stop(handle);
    }
}

TEST(Audio, WithoutADeviceEverythingStillWorksInSilence) {
    for (bool enabled : {false, true}) {
        AudioDriver driver("no-such-driver");
        engine::Audio audio(FIZZWELL_ASSETS_DIR, enabled);
        EXPECT_TRUE(audio.Silent());
        EXPECT_EQ(audio.PlayOnce("engine/sounds/pour.wav"), 0);
        EXPECT_EQ(audio.PlayLooped("engine/sounds/pour.wav"), 0);
        EXPECT_EQ(audio.PlayPcm({1, 2, 3}), 0);
        audio.Stop(1);
        audio.StopAll();
        audio.SetMasterVolume(0.3f);
    }
}

// The sound library prints its own lines for every device it fails to
// open; only our one warning may reach the terminal. (On a machine with a
// sound card the device opens and nothing is printed either.)
TEST(Audio, AFailingSoundLibraryPrintsNothingOfItsOwn) {
    AudioDriver driver("alsa");
    ::testing::internal::CaptureStderr();
    {
        const char* old = std::getenv("ALSA_CONFIG_PATH");
        // A configuration without devices, so that opening one fails here too.
        setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
        engine::Audio audio(FIZZWELL_ASSETS_DIR, true);
        if (old)
            setenv("ALSA_CONFIG_PATH", old, 1);
        else
            unsetenv("ALSA_CONFIG_PATH");
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

}  // namespace
