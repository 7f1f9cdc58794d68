/*
 * Drives the sound manager of a fresh "Sound" object through its public calls and looks at the
 * sources it hands back. Fades, following a target and the end of a sound need time to pass, so
 * the tests alternate requests with RunFrames or RunSeconds and check the state in between.
 * Volumes depend both on ChangeVolumn and on the switches in the stored options.
 */
#include "core/sound/SoundManager.h"
#include "core/sound/InterfaceSounds.h"
#include "core/storage/StoredRecords.h"
#include "engine/audio/SoundSource.h"
#include "engine/io/Assets.h"
#include "engine/io/PackedContent.h"
#include "tests/support/Frames.h"

#include <gmock/gmock.h>

namespace
{
class SoundManagerTest : public testing::Test
{
protected:
    // The members below are initialized before this body runs, so the manager exists before the
    // content is opened; the tests ask for clips only afterwards.
    SoundManagerTest() { PackedContent::Installed().OpenBuiltIn(); }

    static std::shared_ptr<SoundClip> Clip(std::string_view name) { return Assets::Find<SoundClip>(name); }
    auto PlayingCount() const
    {
        return std::ranges::count_if(Manager->Owner().GetAllInChildren<SoundSource>(),
                                     [](const Ref<SoundSource>& source) { return source->IsPlaying(); });
    }

    const Ref<SoundManager> Manager = Object::Create("Sound")->Add<SoundManager>();
    // Taken from Manager, so it has to stay declared after it.
    const Ref<SoundSource> Music = Manager->Get<SoundSource>();
};
} // namespace

TEST_F(SoundManagerTest, EveryTypeHasItsSound)
{
    // None has to give an empty reference, and each other type a source.
    for (const EffectSoundType type : EnumValues<EffectSoundType>())
        EXPECT_EQ(bool(Manager->PlayUISound(type)), type != EffectSoundType::None) << EnumName(type);
    for (const BgmSoundType type : EnumValues<BgmSoundType>())
    {
        Manager->PlayBgSound(type);
        EXPECT_EQ(bool(Manager->LastBGClip()), type != BgmSoundType::None) << EnumName(type);
    }
}

TEST_F(SoundManagerTest, TheFirstMusicStartsAtOnceAndTheNextFadesIn)
{
    Manager->ChangeVolumn(VolumnGroup::Music, 0.5f);
    Manager->PlayBgSound(BgmSoundType::Title);
    EXPECT_TRUE(Music->IsPlaying());
    EXPECT_EQ(Music->Volume(), 0.5f);

    Manager->PlayBgSound(BgmSoundType::Lobby);
    // After 0.8 seconds the old clip is still set but nearly silent: the clip is exchanged only at
    // the bottom of the fade.
    RunSeconds(0.8f);
    EXPECT_EQ(Music->Clip, Clip("Title"));
    EXPECT_LT(Music->Volume(), 0.02f);
    // Asking again for the music that is already fading in must not restart the fade. 0.4 seconds
    // later, 1.2 after the first request, Lobby has to be in place.
    Manager->PlayBgSound(BgmSoundType::Lobby);
    RunSeconds(0.4f);
    EXPECT_EQ(Music->Clip, Clip("Lobby"));
    RunSeconds(1);
    EXPECT_NEAR(Music->Volume(), 0.5f, 0.01f);

    // A null clip is a request for silence.
    Manager->PlayBgSound(nullptr);
    RunSeconds(1.2f);
    EXPECT_FALSE(Music->IsPlaying());
}

TEST_F(SoundManagerTest, SourcesAreReusedInTheOrderOfTheirRelease)
{
    const Ref<Object> target = Object::Create("Target");
    const Ref<SoundSource> finishing = Manager->PlayUISound(EffectSoundType::Button);
    const Ref<SoundSource> following = Manager->PlaySoundAtTarget(Clip("summon"), *target);
    const Ref<SoundSource> cancelled = Manager->PlaySound(Clip("summon"), VolumnGroup::Effect);

    target->SetPosition({1, 2, 3});
    // Three ways to release a source, in this order: cancelled by the caller, dropped as its
    // target turns inactive, and played to its end within the second that follows.
    Manager->CancelSound(cancelled);
    RunFrames();
    EXPECT_EQ(following->Owner().Position(), Vec3(1, 2, 3));
    target->SetActive(false);
    RunFrames();
    EXPECT_EQ(PlayingCount(), 1);
    RunSeconds(1);

    // No frame runs between these requests, so each must take a different source, the longest
    // released first.
    for (const Ref<SoundSource>& expected : {cancelled, following, finishing})
        EXPECT_TRUE(Manager->PlayUISound(EffectSoundType::Button) == expected);
}

TEST_F(SoundManagerTest, VolumesAreClampedPerGroupAndObeyTheStoredSwitches)
{
    const Ref<SoundSource> effect = Manager->PlayUISound(EffectSoundType::Rune);
    const Ref<SoundSource> battle = Manager->PlaySoundAtPosition(Clip("hit"), {});
    Manager->ChangeVolumn(VolumnGroup::Battle, -0.2f);
    Manager->ChangeVolumn(VolumnGroup::Effect, 1.7f);
    EXPECT_EQ(battle->Volume(), 0);
    EXPECT_EQ(effect->Volume(), 1);

    OptionSaveData& options = StoredRecords::Instance().OptionSave;
    // The switch is written straight into the record, so it is the next ChangeVolumn that brings
    // it to the playing source, where it wins over the volume of 1.
    options.SoundToggles[VolumnGroup::Effect] = false;
    Manager->ChangeVolumn(VolumnGroup::Effect, 1);
    EXPECT_EQ(effect->Volume(), 0);
    options.SoundMutePushEnabled = true;
    Manager->ChangeVolumn(VolumnGroup::Music, 1);
    EXPECT_EQ(Music->Volume(), 0);
}

TEST_F(SoundManagerTest, WindowsAreSilentWhenMutedOrGivenNoCustomClip)
{
    const Ref<WindowSound> window = Object::Create("Window")->Add<WindowSound>();
    // With the custom flag set and no clip given, closing makes no sound. The one source counted
    // below comes from the first PlayOpenSound.
    window->CustomCloseSound = true;
    window->PlayCloseSound();
    window->PlayOpenSound();
    WindowSound::Mute = true;
    window->PlayOpenSound();
    EXPECT_EQ(PlayingCount(), 1);
}
