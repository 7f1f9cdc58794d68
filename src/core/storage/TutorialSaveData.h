#pragma once

#include "core/storage/SaveData.h"

#include <cstdint>

struct ItemData;

// Which tutorials and one-time guides are still to be shown: true until they have been.
class TutorialSaveData : public SaveData<TutorialSaveData>
{
public:
    // Offers, once, to skip all tutorials.
    bool FirstAllSkip = false;

    bool FirstLogin = true;
    bool FirstBattle = true;
    bool GetFirstSoulPieces = true;
    bool GetFirstSoul = true;
    bool FirstTeamMember = true;
    bool GetFirstEquipItem = true;
    bool OpenArena = true;
    bool OpenDailyTemple = true;
    bool OpenPieceTemple_1 = true;
    bool OpenPieceTemple_2 = true;
    bool OpenJopTemple_1 = true;
    bool OpenJopTemple_2 = true;
    bool OpenAttributeTemple_1 = true;
    bool OpenAttributeTemple_2 = true;
    bool OpenArena_1 = true;
    bool OpenArena_2 = true;
    bool OpenDispatch = true;
    bool OpenColosseum = true;
    bool FirstUseClan = true;
    bool FirstQuestOpen = true;
    bool FirstAddFriend = true;
    bool FirstMakeItem = true;
    bool Practice_Battle = true;
    bool FirstRaidArena = true;
    bool GetSameEquipmentItemType = true;
    bool GetFisrtExpToken = true;
    bool GetFristExpTokenArrow = true;
    bool OpenInfinityTower = true;
    bool FirstFindRaidBoss = true;
    bool OpenClan = true;
    bool GetFirstMagicPowder = true;
    bool GetFirstMagicStone = true;
    bool GetFirstClassToken = true;
    bool GetFirstSkillBook = true;
    bool IsOpenFirstMakeItem = true;
    bool IsOpenFirstDismantle = true;
    bool IsOpenFirstDispatch = true;
    bool IsOpenFirstInfinityTower = true;
    bool IsOpenFirstSoulTabRune = true;

    // The lesson that the game was in when it last ended, for the account that played it, and the step it goes on
    // from: the last of its steps that sets its screens up by itself. None once the lesson has ended.
    int LessonInProgress = 0;
    int LessonSavePoint = 0;
    uint64_t LessonAccount = 0;

    // Whether the guide on spare equipment is due for that item. Defined with the battle merges.
    bool IsGetSameEquipmentItem(const ItemData& item) const;

    static void Describe(Members<TutorialSaveData>& m);
};
