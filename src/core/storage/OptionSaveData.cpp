/*
 * Lists the options that become entries of the key-value store; loading, comparing and saving them
 * is left to the base class.
 */
#include "core/storage/OptionSaveData.h"

void OptionSaveData::Describe(Members<OptionSaveData>& m)
{
    // The first entry listed, by which the base class tells whether the options were ever stored.
    m.Json(NAMED(IsIllustStyleSelected));
    m.Json(NAMED(IsToonIllust));
    m.Json(NAMED(PushPlayerID));
    m.Json(NAMED(IsInitialized));
    m.Json(NAMED(SelectedLanguage));
    m.Json(NAMED(NoSleepTimeout));
    m.Json(NAMED(CostumeDisplay));
    m.Json(NAMED(QualityLevel));
    m.Json(NAMED(RemotePushEnabled));
    m.Json(NAMED(NoticePushEnabled));
    m.Json(NAMED(NightPushEnabled));
    m.Json(NAMED(RaidPushEnabled));
    m.Json(NAMED(ArenaPushEnabled));
    m.Json(NAMED(DispatchPushEnabled));
    m.Json(NAMED(IsDebuggingString));
    m.Json(NAMED(PowerSaveMode));
    m.Json(NAMED(SoundMutePushEnabled));
    // A map is a single entry, so changing one group's volume writes the volumes of all groups
    // again.
    m.Json(NAMED(SoundVolumnes));
    m.Json(NAMED(SoundToggles));
    m.Json(NAMED(SoundMuteToggles));
    m.Json(NAMED(IsAutoBPTicketUse));
    m.Json(NAMED(IsShowEquip));
    m.Json(NAMED(IsShowEquipRune));
    m.Json(NAMED(IsLobbySoulRolling));
    m.Json(NAMED(IsSaveLanguage));
}
