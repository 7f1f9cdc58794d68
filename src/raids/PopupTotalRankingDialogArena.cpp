#include "raids/PopupTotalRankingDialogArena.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "net/messages/RaidMessages.h"
#include "raids/PopupTotalRanking.h"
#include "raids/TotalRankingParts.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/ObjectRows.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupTotalRankingDialogArena);

using namespace TotalRankingParts;

namespace
{
void ShowTier(int grade, Image& picture, Label& name)
{
    const auto tier = InterfaceUtility::GetArenaGrade(grade);
    const StaticResourceManager& art = *StaticResourceManager::Instance();
    picture.SetSprite(art.ArenaTiers[tier]);
    name.SetTextId(ValueOr(StringConstants::TIER_GRADE_NAMES, tier, -1));
    name.SetColor(art.ArenaTierColors[tier]);
}
} // namespace

void PopupTotalRankingDialogArena::Describe(Members<PopupTotalRankingDialogArena>& m)
{
    m.Field(NAMED(mImage_NationFlag)).Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank));
    m.Field(NAMED(mText_Grade)).Field(NAMED(mText_GradeLevel)).Field(NAMED(mImage_Grade)).Field(NAMED(mText_Point));
    m.Field(NAMED(mText_Name)).Field(NAMED(mText_Win)).Field(NAMED(mText_Lose)).Field(NAMED(mTeamSoulSlots));
    m.Field(NAMED(mScrollView));
}

void PopupTotalRankingDialogArena::Open()
{
    InterfaceUtility::SetActive(mObj_RankSprites, false);
    mScrollView->Owner().SetActive(false);
    PopupTotalRankingDialogBase::Open();
    mImage_NationFlag->SetSprite(StaticResourceManager::GetNationIcon(DataManager::AccountNation));
    Start(CoLoad());
}

Routine PopupTotalRankingDialogArena::CoLoad()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ArenaRankRequest{
        {.NationId = static_cast<int>(DataManager::AccountNation), .FullInformation = "ALL"}});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::ArenaRankResponse& answer = request.Result();
    if (const Shared<ArenaRankData>& mine = answer.MyRank)
    {
        ShowRank(mObj_RankSprites, *mText_Rank, mine->Rank);
        mText_Point->SetText(StringTable::GetFormatString(kTextPoint, {{"POINT", mine->Exp}}));
        ShowTier(mine->Grade, *mImage_Grade, *mText_Grade);
        const int level = InterfaceUtility::GetArenaGradeLevel(mine->Grade);
        mText_GradeLevel->SetText(level == 0 ? std::string() : ToText(level));
        mText_Win->SetText(InterfaceUtility::FormatCurrency(mine->WinCount));
        mText_Lose->SetText(InterfaceUtility::FormatCurrency(mine->LoseCount));
        mTeamSoulSlots->RefreshOtherTeamInfo(mine->List_SoulTeamInfo, Enumerations::StageType::ARENA);
    }
    mText_Name->SetText(User().UserName);
    mScrollView->Owner().SetActive(true);
    mScrollView->SetCellData(answer.RankerList);
    const auto found = std::ranges::find_if(answer.RankerList, [](const auto& row) { return row->Id == User().ID; });
    const int index = found == answer.RankerList.end() ? -1 : static_cast<int>(found - answer.RankerList.begin());
    co_await CoFocus(mScrollView, index, static_cast<int>(answer.RankerList.size()));
}
