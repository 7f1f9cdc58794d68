/*
 * Runs the pause menu and its settings panel over the shared option data. Controls call the On...
 * handlers, which write the option, apply it to sound, screen or battle and, for the toggles and
 * the mute, redraw through ShowSoundControls. That redraw uses silent setters so it doesn't
 * trigger the handlers again. Muting works by switching the sound toggles off and keeping a copy
 * of them in SoundMuteToggles, so the two maps and SoundMutePushEnabled have to change together.
 */
#include "battle/view/screen/PopupBattleOption.h"

#include "battle/flows/BattleManager.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/handoff/NextBattle.h"
#include "battle/model/BattleGroup.h"
#include "core/sound/SoundManager.h"
#include "core/text/StringConstants.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/controls/TabGroup.h"
#include "ui/popups/PopupManager.h"

REGISTER_COMPONENT(PopupBattleOption);

namespace
{

void ApplyVolumes()
{
    OptionSaveData& options = GameInstance::OptionSave();
    // A group that is switched off plays at 0 while its chosen volume stays stored, so switching
    // it on again brings back the old level.
    for (const VolumnGroup group : EnumValues<VolumnGroup>())
        SoundManager::Instance()->ChangeVolumn(group, options.SoundToggles[group] ? options.SoundVolumnes[group] : 0);
}

void SwitchAllOff(OrderedMap<VolumnGroup, bool>& toggles)
{
    for (const VolumnGroup group : EnumValues<VolumnGroup>())
        toggles[group] = false;
}
} // namespace

void PopupBattleOption::Describe(Members<PopupBattleOption>& m)
{
    m.Base<WindowBase>().Field(NAMED(PopupGameOption)).Field(NAMED(mSoundToggles)).Field(NAMED(mSoundSliders));
    m.Field(NAMED(mSoundMuteToggle)).Field(NAMED(mQualityTabGroup));
    m.Field(NAMED(mRandomDamageObject)).Field(NAMED(mRandomDamageToggle));
    m.Action(NAMED(OnClickContinueBattle)).Action(NAMED(OnClickSetting)).Action(NAMED(OnClickStopBattle));
    m.Action(NAMED(OnSoundMuteToggle)).Action(NAMED(OnQualityChange)).Action(NAMED(OnRandomDamageToggle));
}

void PopupBattleOption::OnCreate()
{
    ResultWindow::OnCreate();
    for (const VolumnGroup group : EnumValues<VolumnGroup>())
    {
        // The enum value doubles as the list index. at() throws here, on creation, if the layout
        // has fewer controls than there are groups, which is what lets ShowSoundControls index
        // without a check.
        const auto index = static_cast<size_t>(group);
        mSoundToggles.at(index)->Changed.Subscribe(this, [this, group](bool on) { OnSoundToggle(group, on); });
        mSoundSliders.at(index)->Changed.Subscribe(this, [this, group](float value) { OnSoundSlider(group, value); });
    }
}

WindowResult<bool> PopupBattleOption::Open()
{
    WindowResult<bool> result = OpenWindow();
    InterfaceExtensionMethods::PlayUIAnimation(*this, "In", false);
    PopupGameOption->SetActive(false);
    // Brings the toggles in line with a stored mute, so the panel never shows groups as on while
    // the mute is set.
    if (OptionSaveData& options = GameInstance::OptionSave(); options.SoundMutePushEnabled)
        SwitchAllOff(options.SoundToggles);
    return result;
}

void PopupBattleOption::Close(bool stopBattle)
{
    PopupGameOption->SetActive(false);
    CloseWindow(stopBattle);
}

void PopupBattleOption::OnBackButton()
{
    // Steps back one level at a time: the first press leaves the settings panel, the next closes
    // the menu and the battle goes on.
    if (PopupGameOption->IsActive())
        PopupGameOption->SetActive(false);
    else
        Close(false);
}

Routine PopupBattleOption::CoStopBattle()
{
    const int question = NextBattle::As<RaidBattleInfo>() ? StringConstants::BATTLE_STOP_RAID_DESCRIPTION
                                                          : StringConstants::BATTLE_STOP_GENERAL_DESCRIPTION;
    const auto answer =
        PopupManager::Instance()->Open().SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, question).AsyncResult();
    co_await answer;
    // A refusal leaves the menu open, since only a yes closes it.
    if (answer.Value())
        Close(true);
}

void PopupBattleOption::OnClickSetting()
{
    PopupGameOption->SetActive(true);
    ShowSoundControls();
    // Without the callback, showing the stored quality doesn't run OnQualityChange and set it
    // again.
    mQualityTabGroup->SelectTabWithoutCallback(static_cast<int>(GameInstance::OptionSave().QualityLevel));
    // The switch for random damage is shown in development builds only.
    mRandomDamageObject->SetActive(GameInstance::DevelopmentBuild());
    mRandomDamageToggle->SetOnSilently(GameInstance::GameSave().DontUseRadnomDamage);
}

void PopupBattleOption::ShowSoundControls()
{
    OptionSaveData& options = GameInstance::OptionSave();
    mSoundMuteToggle->SetOnSilently(options.SoundMutePushEnabled);
    for (const VolumnGroup group : EnumValues<VolumnGroup>())
    {
        const auto index = static_cast<size_t>(group);
        mSoundToggles[index]->SetOnSilently(options.SoundToggles[group]);
        mSoundSliders[index]->SetValueSilently(options.SoundVolumnes[group]);
        // The slider of a silent group is locked, though it still shows the stored volume.
        mSoundSliders[index]->Interactable = options.SoundToggles[group];
    }
}

void PopupBattleOption::OnSoundToggle(VolumnGroup group, bool on)
{
    OptionSaveData& options = GameInstance::OptionSave();
    // Switching one group on ends the mute for that group alone.
    if (std::exchange(options.SoundMutePushEnabled, false))
    {
        // Must come before the assignment below, which would be wiped otherwise. After a mute,
        // switching one group on leaves that one on and the others off, whatever they were before.
        SwitchAllOff(options.SoundToggles);
        SwitchAllOff(options.SoundMuteToggles);
    }
    options.SoundToggles[group] = on;
    ApplyVolumes();
    ShowSoundControls();
}

void PopupBattleOption::OnSoundSlider(VolumnGroup group, float volume)
{
    GameInstance::OptionSave().SoundVolumnes[group] = volume;
    // The controls aren't redrawn, since the moved slider already shows the new value.
    ApplyVolumes();
}

void PopupBattleOption::OnSoundMuteToggle(bool isMuted)
{
    OptionSaveData& options = GameInstance::OptionSave();
    options.SoundMutePushEnabled = isMuted;
    if (isMuted)
    {
        // The copy has to be taken before the toggles are cleared. With one group on and another
        // off, muting turns both off, and unmuting brings back exactly that pair.
        options.SoundMuteToggles = options.SoundToggles;
        SwitchAllOff(options.SoundToggles);
    }
    else
    {
        options.SoundToggles = options.SoundMuteToggles;
    }
    ApplyVolumes();
    ShowSoundControls();
    GameInstance::SaveLocalSaveGames();
}

void PopupBattleOption::OnQualityChange(int index)
{
    GameInstance::OptionSave().QualityLevel = static_cast<OptionSaveData::QualityOption>(index);
    // The tab index serves both as the saved enum value and as the screen's quality, so the order
    // of the tabs must match the order of QualityOption.
    Screen::Instance().Quality = index;
}

void PopupBattleOption::OnRandomDamageToggle(bool on)
{
    // The switch is phrased as a negative: on means no random spread, hence the inverted value
    // given to the battles' rules below.
    GameInstance::GameSave().DontUseRadnomDamage = on;
    // The battle under way follows at once, as the next ones will.
    if (const Ref<BattleManager> battles = BattleManager::Instance())
        for (const Shared<BattleGroup>& battle : battles->BattleGroups())
            battle->Rules.SpreadsDamage = !on;
}
