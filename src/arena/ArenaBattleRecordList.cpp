/*
 * Fills the rows of two battle lists: the player's own past battles, and recorded battles between
 * two other players. Both take a record, replace a missing user by an empty one, and pass the
 * souls through the same helpers to a fixed set of soul slots. Rows are reused for other records,
 * so an update writes both states of a mark, shown and hidden, and leaves nothing of the previous
 * record behind.
 */
#include "arena/ArenaBattleRecordList.h"

#include "arena/PopupArenaLoading.h"
#include "core/assets/StaticResourceManager.h"
#include "core/text/StringTable.h"
#include "engine/io/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/overlays/ToastManager.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(ArenaBattleRecordListCell);
REGISTER_COMPONENT(ArenaBattleReplayListCell);
REGISTER_COMPONENT(ArenaBattleRecordScrollView);

using Enumerations::StageType;

namespace
{
constexpr int kTextPoints = 775;

// Empty places are dropped, so the souls close up in the map's order and an index in the list is
// no longer a slot number.
std::vector<Shared<BaseSoulData>> SoulsOf(const SoulMap& souls)
{
    std::vector<Shared<BaseSoulData>> list;
    for (const auto& [slot, soul] : souls)
    {
        if (soul)
            list.push_back(soul);
    }
    return list;
}

// A colosseum opponent shows every team it fought with.
std::vector<Shared<BaseSoulData>> SoulsOf(const ArenaBattleRecordData::UserInfo& user, bool isColosseum)
{
    if (!isColosseum)
        return SoulsOf(user.Souls);
    std::vector<Shared<BaseSoulData>> list;
    // The teams are joined into one list without gaps: teams of 5, 4 and 5 souls fill the first 14
    // slots, so a team's first soul has no fixed slot.
    for (const ArenaBattleRecordData::TeamInfo& team : user.Teams)
        std::ranges::move(SoulsOf(team.Souls), std::back_inserter(list));
    return list;
}

void ShowSouls(const std::vector<Ref<SoulSlot>>& slots, const std::vector<Shared<BaseSoulData>>& souls,
               StageType stageType)
{
    // Slots past the last soul are switched off, and souls past the last slot are not shown. An
    // empty list therefore hides the whole row of slots.
    for (size_t index = 0; index < slots.size(); ++index)
    {
        slots[index]->Owner().SetActive(index < souls.size());
        if (index < souls.size())
        {
            slots[index]->SetStageType(stageType);
            slots[index]->Setup(souls[index]);
        }
    }
}
} // namespace

void ArenaBattleRecordListCell::Describe(Members<ArenaBattleRecordListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mImage_NationIcon)).Field(NAMED(mText_UserName));
    m.Field(NAMED(mText_DateTime)).Field(NAMED(mText_GradeLevel)).Field(NAMED(mText_GradeName));
    m.Field(NAMED(mText_Point)).Field(NAMED(mImage_GradeIcon)).Field(NAMED(mObj_Win)).Field(NAMED(mObj_Lose));
    // The attacker and defender marks are optional parts, which is why UpdateContent tests them
    // before use.
    m.Optional(NAMED(mObj_Offenser)).Optional(NAMED(mObj_Defenser)).Field(NAMED(mObj_Selected));
    m.Field(NAMED(mSoulSlots));
}

void ArenaBattleRecordListCell::UpdateContent(const Shared<ArenaBattleRecordData>& item)
{
    mData = item;
    for (const Ref<Object>& mark : {mObj_Offenser, mObj_Defenser})
    {
        if (mark)
            mark->SetActive(false);
    }
    // This must outlive the reference below, which may point to it. A record without an opponent
    // then shows blank values and no souls instead of those of the row's former record.
    const ArenaBattleRecordData::UserInfo empty;
    const ArenaBattleRecordData::UserInfo& opponent = item->OpponentInfo ? *item->OpponentInfo : empty;
    // The grade and the level within it both come from the one stored Grade value.
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(opponent.Grade),
                                        InterfaceUtility::GetArenaGradeLevel(opponent.Grade), *mImage_GradeIcon,
                                        *mText_GradeLevel, mText_GradeName);
    mImage_NationIcon->SetSprite(StaticResourceManager::GetNationIcon(opponent.Nation));
    mText_UserName->SetText(opponent.Name);
    // The record's time is turned into the player's local time before it is written out.
    mText_DateTime->SetText(item->DateTime.ToLocal().ToString("yyyy-MM-dd HH:mm"));
    mText_Point->SetText(StringTable::GetFormatString(kTextPoints, {{"POINT", opponent.Exp}}));
    ShowSouls(mSoulSlots, SoulsOf(opponent, item->IsColosseum), StageType::ARENA);
    mObj_Win->SetActive(item->Win);
    mObj_Lose->SetActive(!item->Win);
}

void ArenaBattleRecordListCell::OnSelectionUpdate(int selected)
{
    // Only 1 marks the row as selected; other values clear the mark.
    mObj_Selected->SetActive(selected == 1);
}

void ArenaBattleReplayListCell::UserInfo::Describe(Members<UserInfo>& m)
{
    m.Field(NAMED(Image_NationFlag)).Field(NAMED(Text_UserName)).Field(NAMED(Image_ArenaGrade));
    m.Field(NAMED(Text_ArenaLevel)).Field(NAMED(SoulList)).Field(NAMED(Obj_Win)).Field(NAMED(Obj_Lose));
}

// Fills one side of the row. A null user is shown as an empty one, with a blank name and no souls,
// so a record that lacks a side still draws.
void ArenaBattleReplayListCell::UserInfo::SetupDatas(const ArenaBattleRecordData::UserInfo* user, bool isWinner)
{
    const ArenaBattleRecordData::UserInfo empty;
    const ArenaBattleRecordData::UserInfo& shown = user ? *user : empty;
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(shown.Grade),
                                        InterfaceUtility::GetArenaGradeLevel(shown.Grade), *Image_ArenaGrade,
                                        *Text_ArenaLevel);
    // Only the user's single team is read here, not the list of colosseum teams.
    ShowSouls(SoulList, SoulsOf(shown.Souls), StageType::NONE);
    Text_UserName->SetText(shown.Name);
    Image_NationFlag->SetSprite(StaticResourceManager::GetNationIcon(shown.Nation));
    // The row tells who won, so that a watcher knows whose side to take.
    Obj_Win->SetActive(isWinner);
    Obj_Lose->SetActive(!isWinner);
}

void ArenaBattleReplayListCell::Describe(Members<ArenaBattleReplayListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mAtkUserInfo)).Field(NAMED(mDefUserInfo));
    m.Field(NAMED(mObj_Selected));
}

void ArenaBattleReplayListCell::UpdateContent(const Shared<ArenaBattleRecordData>& item)
{
    // The winner is a text compared exactly, and each side tests for its own: "ATK" gives the left
    // side the winning mark and the right side the losing one. With a text that is neither, both
    // sides show the losing mark.
    mAtkUserInfo.SetupDatas(item->OffenserInfo.get(), item->Winner == "ATK");
    mDefUserInfo.SetupDatas(item->OpponentInfo.get(), item->Winner == "DEF");
}

void ArenaBattleReplayListCell::OnSelectionUpdate(int selected)
{
    mObj_Selected->SetActive(selected == 1);
}
