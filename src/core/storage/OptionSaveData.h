#pragma once

#include "core/data/enums/SupportedLanguage.h"
#include "core/storage/OptionEnums.h"
#include "core/storage/SaveData.h"
#include "engine/runtime/OrderedMap.h"

// What the settings screen sets: language, illustration style, sound, notifications and quality.
class OptionSaveData : public SaveData<OptionSaveData>
{
public:
    enum class QualityOption
    {
        Low,
        Mid,
        High
    };

    bool IsIllustStyleSelected = false;
    bool IsToonIllust = true;
    std::string PushPlayerID;
    // The language has been taken from the device once.
    bool IsInitialized = false;
    SupportedLanguage SelectedLanguage = SupportedLanguage::EN;
    bool NoSleepTimeout = true;
    bool CostumeDisplay = true;
    QualityOption QualityLevel = QualityOption::High;

    bool RemotePushEnabled = true;
    bool NoticePushEnabled = true;
    bool NightPushEnabled = true;
    bool RaidPushEnabled = true;
    bool ArenaPushEnabled = true;
    bool DispatchPushEnabled = true;

    bool IsDebuggingString = false;
    PowerSaveDuration PowerSaveMode = PowerSaveDuration::Min5;

    // The master mute.
    bool SoundMutePushEnabled = false;
    OrderedMap<VolumnGroup, float> SoundVolumnes{
        {VolumnGroup::Battle, 0.5f}, {VolumnGroup::Effect, 0.5f}, {VolumnGroup::Music, 0.5f}};
    OrderedMap<VolumnGroup, bool> SoundToggles{
        {VolumnGroup::Battle, true}, {VolumnGroup::Effect, true}, {VolumnGroup::Music, true}};
    // What the toggles return to when the master mute ends.
    OrderedMap<VolumnGroup, bool> SoundMuteToggles{
        {VolumnGroup::Battle, true}, {VolumnGroup::Effect, true}, {VolumnGroup::Music, true}};

    bool IsAutoBPTicketUse = false;
    bool IsShowEquip = false;
    bool IsShowEquipRune = false;
    bool IsLobbySoulRolling = false;
    // The player has chosen a language.
    bool IsSaveLanguage = false;

    static void Describe(Members<OptionSaveData>& m);
};
ENUM_NAMES(OptionSaveData::QualityOption, Low, Mid, High)
