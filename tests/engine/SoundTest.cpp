/*
 * Checks how clips load and how a source plays with and without an audio device. Each playing test
 * chooses the SDL driver through the environment before opening the device: an unknown name makes
 * opening fail, while "dummy" gives a device that needs no hardware.
 */
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/io/Assets.h"
#include "engine/io/PackedContent.h"
#include "tests/support/Frames.h"

#include <gmock/gmock.h>

namespace
{
class SoundTest : public testing::Test
{
protected:
    SoundTest()
    {
        PackedContent::Installed().OpenBuiltIn();
        Source->Clip = Assets::Find<SoundClip>("Button");
    }

    const Ref<SoundSource> Source = Object::Create("Source")->Add<SoundSource>();
};
} // namespace

TEST_F(SoundTest, ACorruptSoundIsAnErrorThatNamesIt)
{
    const std::string good = *Assets::BuiltIn().Read("Button.wav");
    // In turn: no bytes, bytes that are no sound, a file cut inside the usual 44-byte WAV header,
    // and one cut at 500 bytes.
    for (const std::string& bytes : {std::string(), std::string("noise"), good.substr(0, 30), good.substr(0, 500)})
    {
        const auto package = Package::InMemory("t", {{"bad.wav", bytes}});
        EXPECT_THAT([&] { package->Load<SoundClip>("bad"); },
                    testing::ThrowsMessage<AssetError>(testing::ContainsRegex("bad.wav.*not a playable sound")));
    }
}

TEST_F(SoundTest, WithoutADeviceSoundsStillTakeTheirTime)
{
    setenv("SDL_AUDIODRIVER", "none-at-all", true);
    EXPECT_FALSE(AudioDevice::Open());

    Source->Play();
    RunFrames();
    EXPECT_TRUE(Source->IsPlaying());
    // One frame has already run, so this carries the time past the clip's end.
    RunSeconds(Source->Clip->Length());
    EXPECT_FALSE(Source->IsPlaying());
}

TEST_F(SoundTest, VolumesAndFadesReachTheDevice)
{
    setenv("SDL_AUDIODRIVER", "dummy", true);
    ASSERT_TRUE(AudioDevice::Open());
    Source->Loops = true;
    Source->Play();
    Source->FadeTo(0.5f, 0.2f);
    RunSeconds(1);
    AudioDevice::SetGlobalVolume(0.5f);
    const Mixer& mixer = *Mixer::Load();
    EXPECT_TRUE(mixer.Playing(0));
    // The fade has long ended after a second, so the volume is 0.5 * 0.5 = 1/4 of the maximum.
    // Passing -1 asks for the volume without setting it.
    EXPECT_EQ(mixer.Volume(0, -1), MIX_MAX_VOLUME / 4);

    Source->Owner().SetActive(false);
    EXPECT_FALSE(mixer.Playing(0));
}

// The window opens the device after its first frame; what began before that is heard from then on.
TEST_F(SoundTest, AVoiceBegunBeforeTheDeviceOpensPlaysOnceItDoes)
{
    Source->Loops = true;
    Source->Play();
    RunFrames();
    setenv("SDL_AUDIODRIVER", "dummy", true);
    ASSERT_TRUE(AudioDevice::Open());
    // No frame runs in between, so opening the device must itself start the waiting voice.
    EXPECT_TRUE(Mixer::Load()->Playing(0));
    Source->Owner().SetActive(false);
    EXPECT_FALSE(Mixer::Load()->Playing(0));
}
