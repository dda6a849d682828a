#include <gtest/gtest.h>

#include <memory>

#include "runtime/sdl/MixerAudio.h"
#include "runtime/sdl/SdlAudioOutput.h"
#include "tests/sdl/SdlTestSupport.h"

namespace bingo {
namespace {

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdltest::StartDummySdl());
        folder = sdltest::TempFolder("audio");
        sdltest::WriteWav(folder / "half.wav", 22050, 11025);      // 0.5 s
        sdltest::WriteWav(folder / "long.wav", 44100, 4 * 44100);  // 4 s, outlives the test
    }

    std::filesystem::path folder;
};

TEST_F(AudioOutputTest, OneShotsOverlapAndStopSilencesEverything) {
    std::string error;
    auto device = MixerAudio::Open(&error);
    ASSERT_NE(device, nullptr) << error;
    SdlAudioOutput output(device.get(), folder.string());

    const AudioClip half = output.LoadClip("half");
    const AudioClip longer = output.LoadClip("long");
    ASSERT_FALSE(half.Empty());
    EXPECT_EQ(output.LoadClip("half"), half);
    // Measured after the mixer converted it to the device's rate and channels.
    EXPECT_NEAR(output.Length(half), 0.5f, 0.01f);
    EXPECT_NEAR(output.Length(longer), 4.0f, 0.01f);

    output.PlayOneShot(longer);
    output.PlayOneShot(longer);
    output.PlayOneShot(longer);
    EXPECT_EQ(device->Playing(), 3);
    EXPECT_FALSE(output.IsPlaying());  // one-shots are not the current clip

    output.SetClip(longer);
    output.SetLoop(true);
    output.Play();
    EXPECT_TRUE(output.IsPlaying());
    EXPECT_EQ(device->Playing(), 4);

    // A burst beyond the mixer's channels: the oldest one-shots give way, the loop stays.
    for (int i = 0; i < 3 * MixerAudio::kOneShotChannels; ++i) {
        output.PlayOneShot(longer);
    }
    EXPECT_EQ(device->Playing(), 1 + MixerAudio::kOneShotChannels);
    EXPECT_TRUE(output.IsPlaying());

    output.Stop();
    EXPECT_FALSE(output.IsPlaying());
    EXPECT_EQ(device->Playing(), 0);
}

TEST_F(AudioOutputTest, MissingClipsAndMissingDeviceAreQuiet) {
    std::string error;
    auto device = MixerAudio::Open(&error);
    ASSERT_NE(device, nullptr) << error;
    SdlAudioOutput output(device.get(), folder.string());
    const AudioClip missing = output.LoadClip("no_such_clip");
    EXPECT_TRUE(missing.Empty());
    EXPECT_EQ(output.Length(missing), 0.0f);
    output.PlayOneShot(missing);
    output.SetClip(missing);
    output.Play();
    EXPECT_EQ(device->Playing(), 0);
    device.reset();

    // Without a device the clips still know their length, so the game keeps its timing.
    SdlAudioOutput silent(nullptr, folder.string());
    const AudioClip half = silent.LoadClip("half");
    ASSERT_FALSE(half.Empty());
    EXPECT_NEAR(silent.Length(half), 0.5f, 0.001f);
    silent.SetClip(half);
    silent.Play();
    silent.PlayOneShot(half);
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_TRUE(silent.LoadClip("no_such_clip").Empty());
}

}  // namespace
}  // namespace bingo
