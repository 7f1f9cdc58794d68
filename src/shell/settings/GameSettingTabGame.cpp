/*
 * Ties the controls of the game page to the saved options: the stored values are put into the
 * controls silently, and the handlers write a choice back and apply it where it takes effect at
 * once. Push options are compared with a copy taken on opening, and OnDisable sends them to the
 * server if one differs. Sound has a stored toggle and volume for each group, plus a common mute
 * that remembers the toggles. The illustration style stands apart, as it is written after a
 * confirmation and followed by a restart.
 */
#include "shell/settings/GameSettingTabGame.h"

#include "core/analytics/IPlatformPushTags.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/sound/SoundManager.h"
#include "core/text/StringConstants.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/DateTime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "net/messages/UserMessages.h"
#include "shell/platform/LocalPushHelper.h"
#include "shell/platform/ZidAvezedizAver.h"
#include "shell/settings/PowerSaveModeCanvas.h"
#include "ui/controls/TabGroup.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupManager.h"

REGISTER_COMPONENT(GameSettingTabGame);

namespace
{
constexpr int kToonTab = 0;
constexpr int kFantasyTab = 1;
// This platform tells the player about notification choices itself.
constexpr std::string_view kQuietPushPlatform = "QuellanPlatform";
constexpr VolumnGroup kGroups[] = {VolumnGroup::Music, VolumnGroup::Effect, VolumnGroup::Battle};

OptionSaveData& Options()
{
    return GameInstance::OptionSave();
}

// Null without a platform, or when the platform does not offer push tags; the page hides its push
// options then.
IPlatformPushTags* PushTags()
{
    const Ref<ZidAvezedizAver> platform = GameInstance::Platform();
    return platform ? platform->GetAs<IPlatformPushTags>() : nullptr;
}

// Does nothing without a sound manager. The callers store the options themselves, so the choice is
// kept.
void SetVolume(VolumnGroup group, float volume)
{
    if (const Ref<SoundManager> sound = SoundManager::Instance())
        sound->ChangeVolumn(group, volume);
}
} // namespace

void GameSettingTabGame::Describe(Members<GameSettingTabGame>& m)
{
    m.Base<GameSettingTabBase>().Field(NAMED(mPushOptionRoot)).Field(NAMED(mTestAndDebugRoot));
    m.Field(NAMED(mRemotePushToggle)).Field(NAMED(mNoticePushToggle)).Field(NAMED(mNightPushToggle));
    m.Field(NAMED(mRaidPushToggle)).Field(NAMED(mArenaPushToggle)).Field(NAMED(mDispatchPushToggle));
    m.Field(NAMED(mSoundMutePushToggle)).Field(NAMED(mNoSleepTimeoutToggle)).Field(NAMED(mCostumeDisplay));
    m.Field(NAMED(mLobbySoulDisplay)).Field(NAMED(mNoElementalEffectToggle));
    m.Field(NAMED(mSoundToggles)).Field(NAMED(mSoundSliders));
    m.Field(NAMED(mIllustStyleTabGroup)).Field(NAMED(mQualityTabGroup)).Field(NAMED(mPowerSaveModeTabGroup));
    m.Action(NAMED(OnRemotePushToggle)).Action(NAMED(OnNoticePushToggle)).Action(NAMED(OnNightPushToggle));
    m.Action(NAMED(OnRaidPushToggle)).Action(NAMED(OnArenaPushToggle)).Action(NAMED(OnDispatchPushToggle));
    m.Action(NAMED(OnSoundMutePushToggle)).Action(NAMED(OnNoSleepToggle)).Action(NAMED(OnCostumeDisplay));
    m.Action(NAMED(OnLobbySoulRolling)).Action(NAMED(OnNoelementalEffectToggle)).Action(NAMED(OnQualityChange));
    m.Action(NAMED(OnPowerSaveChange)).Action(NAMED(OnIllustStyleChange));
}

bool GameSettingTabGame::HasPushTags() const
{
    return PushTags() != nullptr;
}

// mBound is set after the first setup of the groups, so later setups refresh the controls without
// subscribing twice. The style tab is set here and not on each opening, because an accepted style
// change restarts the game.
void GameSettingTabGame::OnCreate()
{
    GameSettingTabBase::OnCreate();
    if (HasPushTags())
        ShowPushOptions();
    else
        mPushOptionRoot->SetActive(false);
    for (const VolumnGroup group : kGroups)
        SetupVolumnContollers(group);
    mBound = true;
    mIllustStyleTabGroup->SelectTabWithoutCallback(Options().IsToonIllust ? kToonTab : kFantasyTab);
}

// Fills two sets of values: the members, which OnDisable compares with the options later, and the
// toggles, set silently so that their handlers do not run. mSoundMutePushEnabled is the exception,
// as it follows the live mute state and takes no part in that comparison.
void GameSettingTabGame::ShowPushOptions()
{
    const OptionSaveData& options = Options();
    mRemotePushEnabled = options.RemotePushEnabled;
    mNoticePushEnabled = options.NoticePushEnabled;
    mNightPushEnabled = options.NightPushEnabled;
    mRaidPushEnabled = options.RaidPushEnabled;
    mArenaPushEnabled = options.ArenaPushEnabled;
    mDispatchPushEnabled = options.DispatchPushEnabled;
    mSoundMutePushEnabled = options.SoundMutePushEnabled;
    mRemotePushToggle->SetOnSilently(options.RemotePushEnabled);
    mNoticePushToggle->SetOnSilently(options.NoticePushEnabled);
    mNightPushToggle->SetOnSilently(options.NightPushEnabled);
    mRaidPushToggle->SetOnSilently(options.RaidPushEnabled);
    mArenaPushToggle->SetOnSilently(options.ArenaPushEnabled);
    mDispatchPushToggle->SetOnSilently(options.DispatchPushEnabled);
    mSoundMutePushToggle->SetOnSilently(options.SoundMutePushEnabled);
}

// Also clears lastCurrent, so that a later unmute is not taken for one begun by a group's toggle.
void GameSettingTabGame::SetupVolumnContollers(VolumnGroup group)
{
    lastCurrent.reset();
    ApplyStoredSound(group);
    if (mBound)
        return;
    mSoundToggles[group]->Changed.Subscribe(this, [this, group](bool on) { OnSoundToggle(group, on); });
    mSoundSliders[group]->Changed.Subscribe(this, [this, group](float value) { OnSoundSlider(group, value); });
}

// Changes the controls and not the volume that is playing. A group that is off keeps showing its
// stored volume on a locked slider.
void GameSettingTabGame::ApplyStoredSound(VolumnGroup group)
{
    const bool on = Options().SoundToggles[group];
    mSoundToggles[group]->SetOnSilently(on);
    mSoundSliders[group]->SetValueSilently(Options().SoundVolumnes[group]);
    mSoundSliders[group]->Interactable = on;
}

// A mute is ended first, because ResetMute rewrites the toggles of the three groups; this group's
// choice has to be written after that. Turning off plays 0 but leaves the stored volume, so a
// group at 0.7 returns to 0.7 when it is turned on.
void GameSettingTabGame::OnSoundToggle(VolumnGroup group, bool on)
{
    if (mSoundMutePushEnabled)
        ResetMute(group, on);
    OptionSaveData& options = Options();
    options.SoundToggles[group] = on;
    mSoundSliders[group]->Interactable = on;
    SetVolume(group, on ? options.SoundVolumnes[group] : 0);
}

// The value is stored in either case, but a group that is off stays at 0.
void GameSettingTabGame::OnSoundSlider(VolumnGroup group, float value)
{
    OptionSaveData& options = Options();
    options.SoundVolumnes[group] = value;
    SetVolume(group, options.SoundToggles[group] ? value : 0);
}

// Muting notes the toggles and turns them off, and unmuting gives them back. With Music on, Effect
// off and Battle on, muting notes true, false, true and stores three times false; unmuting
// restores true, false, true and the volumes that go with them.
void GameSettingTabGame::OnSoundMutePushToggle(bool on)
{
    OptionSaveData& options = Options();
    options.SoundMutePushEnabled = on;
    for (const VolumnGroup group : kGroups)
        if (on)
        {
            SetVolume(group, 0);
            // Copied before the toggle is cleared, or unmuting would restore false.
            options.SoundMuteToggles[group] = options.SoundToggles[group];
            options.SoundToggles[group] = false;
        }
        else
        {
            // Cleared here because the early return below skips the assignment at the end. Left
            // set, it would make the next group toggle try to end a mute that is already over.
            mSoundMutePushEnabled = false;
            options.SoundToggles[group] = options.SoundMuteToggles[group];
            SetVolume(group, options.SoundToggles[group] ? options.SoundVolumnes[group] : 0);
        }
    // Ended by a group's own toggle, which finishes the work.
    if (!on && std::exchange(lastCurrent, std::nullopt))
        return;
    for (const VolumnGroup group : kGroups)
        SetupVolumnContollers(group);
    mSoundMutePushEnabled = on;
    GameInstance::SaveLocalSaveGames();
}

// Ends the mute from a group's own toggle and leaves the other groups off, instead of bringing
// their remembered toggles back. Turning Effect on while muted gives Effect on, with Music and
// Battle off.
void GameSettingTabGame::ResetMute(VolumnGroup group, bool on)
{
    // Set before SetOn, whose handler reads it to learn that the rest is done here.
    lastCurrent = group;
    mSoundMutePushToggle->SetOn(false);
    OptionSaveData& options = Options();
    for (const VolumnGroup other : kGroups)
    {
        // Takes back what the unmute handler has just restored, in the options as well as in the
        // volume.
        options.SoundToggles[other] = false;
        options.SoundMuteToggles[other] = false;
        SetVolume(other, 0);
        // The pressed group is left out, since OnSoundToggle sets its slider and volume once this
        // returns.
        if (other != group)
            ApplyStoredSound(other);
    }
    options.SoundToggles[group] = on;
}

// Showing the push options again also takes a new copy of them, so the comparison in OnDisable
// covers this visit alone. mIsOpened marks that a visit has begun.
void GameSettingTabGame::Open()
{
    GameSettingTabBase::Open();
    mIsOpened = true;
    if (HasPushTags())
        ShowPushOptions();
    else
        mPushOptionRoot->SetActive(false);
    mTestAndDebugRoot->SetActive(GameInstance::DevelopmentBuild());
    if (GameInstance::DevelopmentBuild())
        mNoElementalEffectToggle->SetOnSilently(GameInstance::GameSave().IgnoreElementalEffect);
    const OptionSaveData& options = Options();
    mNoSleepTimeoutToggle->SetOnSilently(options.NoSleepTimeout);
    mCostumeDisplay->SetOnSilently(options.CostumeDisplay);
    mLobbySoulDisplay->SetOnSilently(options.IsLobbySoulRolling);
    // Enum values serve as tab indices here and the change handlers cast them back, so the tabs
    // must stand in the order of the enum.
    mQualityTabGroup->SelectTabWithoutCallback(static_cast<int>(options.QualityLevel));
    mPowerSaveModeTabGroup->SelectTabWithoutCallback(static_cast<int>(options.PowerSaveMode));
}

// The toast and the write need a real change, while the tags are sent in either case. Without a
// platform the toast is shown.
void GameSettingTabGame::OnRemotePushToggle(bool on)
{
    OptionSaveData& options = Options();
    if (on != options.RemotePushEnabled)
    {
        const Ref<ZidAvezedizAver> platform = GameInstance::Platform();
        if (!platform || platform->GetNameForDebug() != kQuietPushPlatform)
            ToastManager::Show(
                StringTable::GetFormatString(on ? StringConstants::TOAST_PUSH_AGREE : StringConstants::TOAST_PUSH_DENY,
                                             {{"Date", DateTime::Now().ToString("yyyy. MM. dd")}}),
                1);
        options.RemotePushEnabled = on;
    }
    // Tags do not withdraw notifications already scheduled on the device, so these are cancelled
    // separately.
    if (!options.RemotePushEnabled)
        LocalPushHelper::Instance().CancelAllLocalPush();
    ResetPushTags();
}

void GameSettingTabGame::OnNoticePushToggle(bool on)
{
    Options().NoticePushEnabled = on;
    ResetPushTags();
}

void GameSettingTabGame::OnNightPushToggle(bool on)
{
    Options().NightPushEnabled = on;
    ResetPushTags();
}

void GameSettingTabGame::OnRaidPushToggle(bool on)
{
    Options().RaidPushEnabled = on;
    ResetPushTags();
}

void GameSettingTabGame::OnArenaPushToggle(bool on)
{
    Options().ArenaPushEnabled = on;
    // Cancels this one notification and leaves other local ones scheduled.
    if (!on)
        LocalPushHelper::Instance().CancelLocalPush(LocalPushID::OpenArenaBox);
    ResetPushTags();
}

void GameSettingTabGame::OnDispatchPushToggle(bool on)
{
    Options().DispatchPushEnabled = on;
    ResetPushTags();
}

// Sends the six tags from the stored options, whichever of them changed, so a handler has to write
// its option before calling this.
void GameSettingTabGame::ResetPushTags()
{
    IPlatformPushTags* push = PushTags();
    if (!push)
        return;
    const OptionSaveData& options = Options();
    const std::pair<std::string_view, bool> tags[] = {
        {"RemotePush", options.RemotePushEnabled}, {"NoticePush", options.NoticePushEnabled},
        {"NightPush", options.NightPushEnabled},   {"RaidPush", options.RaidPushEnabled},
        {"ArenaPush", options.ArenaPushEnabled},   {"DispatchPush", options.DispatchPushEnabled}};
    for (const auto& [name, on] : tags)
        push->SendTag(name, on ? "ON" : "OFF");
}

// A page can be disabled without having been opened; mIsOpened filters that out. Clearing it in
// the same step lets one opening report once at most.
void GameSettingTabGame::OnDisable()
{
    GameSettingTabBase::OnDisable();
    if (!std::exchange(mIsOpened, false))
        return;
    const OptionSaveData& options = Options();
    // Compares the end of the visit with its start, so a toggle switched off and on again sends
    // nothing. The sound mute is left out, as the request has no field for it.
    const bool changed =
        options.RemotePushEnabled != mRemotePushEnabled || options.NoticePushEnabled != mNoticePushEnabled ||
        options.NightPushEnabled != mNightPushEnabled || options.RaidPushEnabled != mRaidPushEnabled ||
        options.ArenaPushEnabled != mArenaPushEnabled || options.DispatchPushEnabled != mDispatchPushEnabled;
    // A restart closes the page after the game server has been forgotten; the choice stays on the device.
    if (!changed || !NetworkManager::ServerInfo)
        return;
    Debug::Log("Change detected, sending push option again...");
    // Sent without waiting for the reply, and the options are already stored whatever the outcome.
    NetworkManager::Instance().SendRequest(
        NetworkMessages::UpdatePushRequest{.RemotePush = options.RemotePushEnabled,
                                           .NoticePush = options.NoticePushEnabled,
                                           .NightPush = options.NightPushEnabled,
                                           .RaidPush = options.RaidPushEnabled,
                                           .ArenaPush = options.ArenaPushEnabled,
                                           .DispatchPush = options.DispatchPushEnabled},
        {.Background = true});
}

void GameSettingTabGame::OnNoSleepToggle(bool on)
{
    Options().NoSleepTimeout = on;
    Screen::Instance().NeverSleep = on;
}

void GameSettingTabGame::OnCostumeDisplay(bool on)
{
    Options().CostumeDisplay = on;
}

void GameSettingTabGame::OnLobbySoulRolling(bool on)
{
    Options().IsLobbySoulRolling = on;
}

void GameSettingTabGame::OnNoelementalEffectToggle(bool on)
{
    GameInstance::GameSave().IgnoreElementalEffect = on;
}

// The tab index serves both as the stored enum value and as the screen's quality value.
void GameSettingTabGame::OnQualityChange(int index)
{
    Options().QualityLevel = static_cast<OptionSaveData::QualityOption>(index);
    Screen::Instance().Quality = index;
}

// The choice is stored even when there is no overlay to receive it.
void GameSettingTabGame::OnPowerSaveChange(int index)
{
    Options().PowerSaveMode = static_cast<PowerSaveDuration>(index);
    if (const Ref<PowerSaveModeCanvas> overlay = PowerSaveModeCanvas::Instance())
        overlay->SetDuration(Options().PowerSaveMode);
}

// Asks first, because the new style needs a restart. Until the player agrees, neither the option
// nor BundleNames is changed, so declining has just the tab to put back.
Routine GameSettingTabGame::CoIllustStyleChange(int index)
{
    const auto answer = PopupManager::Instance()
                            ->Open()
                            .SetSampleYesNo(StringConstants::WARNING, StringConstants::POPUP_RESTART_REQUIRED)
                            .SetYes(StringConstants::RESTART)
                            .AsyncResult();
    co_await answer;
    if (!answer.Value())
    {
        // With two styles, the previous one is the other one: declining index 1 selects 0 again.
        // This is silent, or putting the tab back would raise the question anew.
        mIllustStyleTabGroup->SelectTabWithoutCallback(index == kToonTab ? kFantasyTab : kToonTab);
        co_return;
    }
    Options().IsToonIllust = index == kToonTab;
    BundleNames::IsToonIllust = Options().IsToonIllust;
    // Saved before the restart, so that the choice is stored when the game starts again.
    GameInstance::SaveLocalSaveGames();
    GameInstance::Get()->Restart();
}
