/*
 * Ties the controls of the game settings page to handlers: toggles report a bool, the choices of
 * quality, style and power saving an index. The sound controls are kept per volume group, and the
 * private sound methods take the group as a parameter, so one body serves them all. The
 * illustration style alone is changed through a coroutine, which its handler only starts.
 */
#pragma once

#include "core/containers/EnumList.h"
#include "core/storage/OptionEnums.h"
#include "shell/settings/GameSettingPopup.h"

// Named here only as arguments of Ref, so declaring the types is enough for this header.
class Slider;
class Toggle;

// The game page: notifications, sound, screen sleep, display options, quality, illustration style and power saving.
class GameSettingTabGame : public GameSettingTabBase
{
public:
    using SoundToggles = EnumList<VolumnGroup, Ref<Toggle>>;
    using SoundSliders = EnumList<VolumnGroup, Ref<Slider>>;

    static void Describe(Members<GameSettingTabGame>& m);

    void Open() override;

    void OnRemotePushToggle(bool on);
    void OnNoticePushToggle(bool on);
    void OnNightPushToggle(bool on);
    void OnRaidPushToggle(bool on);
    void OnArenaPushToggle(bool on);
    void OnDispatchPushToggle(bool on);
    void OnSoundMutePushToggle(bool on);
    void OnNoSleepToggle(bool on);
    void OnCostumeDisplay(bool on);
    void OnLobbySoulRolling(bool on);
    void OnNoelementalEffectToggle(bool on);
    void OnQualityChange(int index);
    void OnPowerSaveChange(int index);
    // Returns once the coroutine is started, so the caller must not take the new style as applied
    // when this comes back.
    void OnIllustStyleChange(int index) { Start(CoIllustStyleChange(index)); }

private:
    void OnCreate() override;
    void OnDisable() override;

    bool HasPushTags() const;
    void ShowPushOptions();
    void SetupVolumnContollers(VolumnGroup group);
    void ApplyStoredSound(VolumnGroup group);
    void OnSoundToggle(VolumnGroup group, bool on);
    void OnSoundSlider(VolumnGroup group, float value);
    void ResetMute(VolumnGroup group, bool on);
    void ResetPushTags();
    Routine CoIllustStyleChange(int index);

    // The push flags start as true, so an option counts as on until something assigns another
    // value.
    bool mRemotePushEnabled = true;
    bool mNoticePushEnabled = true;
    bool mNightPushEnabled = true;
    bool mRaidPushEnabled = true;
    bool mArenaPushEnabled = true;
    bool mDispatchPushEnabled = true;
    bool mSoundMutePushEnabled = true;

    Ref<Object> mPushOptionRoot;
    Ref<Object> mTestAndDebugRoot;
    Ref<Toggle> mRemotePushToggle;
    Ref<Toggle> mNoticePushToggle;
    Ref<Toggle> mNightPushToggle;
    Ref<Toggle> mRaidPushToggle;
    Ref<Toggle> mArenaPushToggle;
    Ref<Toggle> mDispatchPushToggle;
    Ref<Toggle> mSoundMutePushToggle;
    Ref<Toggle> mNoSleepTimeoutToggle;
    Ref<Toggle> mCostumeDisplay;
    Ref<Toggle> mLobbySoulDisplay;
    Ref<Toggle> mNoElementalEffectToggle;
    // Toggles and sliders share the key type, so one VolumnGroup value finds both controls of a
    // group.
    SoundToggles mSoundToggles;
    SoundSliders mSoundSliders;
    Ref<TabGroup> mIllustStyleTabGroup;
    Ref<TabGroup> mQualityTabGroup;
    Ref<TabGroup> mPowerSaveModeTabGroup;

    bool mIsOpened = false;
    // The group whose own toggle has just ended the master mute, if any.
    std::optional<VolumnGroup> lastCurrent;
    bool mBound = false;
};
