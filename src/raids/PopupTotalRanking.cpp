#include "raids/PopupTotalRanking.h"

#include "clans/ClanOpeners.h"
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
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ObjectRows.h"
#include "ui/window/Navigation.h"

REGISTER_COMPONENT(PopupTotalRankingDialogTotal);
REGISTER_COMPONENT(TotalRankingArenaScrollView);
REGISTER_COMPONENT(TotalRankingArenaCell);
REGISTER_COMPONENT(PopupTotalRankingDialogArena);
REGISTER_COMPONENT(PopupTotalRankingDialogRaid);
REGISTER_COMPONENT(TotalRankingClanScrollView);
REGISTER_COMPONENT(TotalRankingClanCell);
REGISTER_COMPONENT(PopupTotalRankingDialogClan);
REGISTER_COMPONENT(PopupTotalRanking);
REGISTER_COMPONENT(PopupTotalRankingSelect);

namespace
{
constexpr int kTextRank = 781;
constexpr int kTextPoint = 775;
constexpr float kFocusSpeed = 4;

UserData& User()
{
    return *DataManager::UserData();
}

// Rank object r - 1 for the top ranks, else the rank text, "-" for none.
void ShowRank(const std::vector<Ref<Object>>& sprites, Label& text, int rank)
{
    InterfaceUtility::ShowRankBadge(sprites, text, rank,
                                    rank == 0 ? "-" : StringTable::GetFormatString(kTextRank, {{"NUMBER", rank}}));
}

std::string PointText(int64_t points)
{
    return StringTable::GetFormatString(kTextPoint, {{"POINT", InterfaceUtility::FormatCurrency(points)}});
}

void ShowTier(int grade, Image& picture, Label& name)
{
    const auto tier = InterfaceUtility::GetArenaGrade(grade);
    const StaticResourceManager& art = *StaticResourceManager::Instance();
    picture.SetSprite(art.ArenaTiers[tier]);
    name.SetTextId(ValueOr(StringConstants::TIER_GRADE_NAMES, tier, -1));
    name.SetColor(art.ArenaTierColors[tier]);
}
} // namespace

// ---- Shared by the pages

Routine PopupTotalRankingDialogBase::CoFocus(Ref<Recycling::RecyclingListBase> list, int index, int count)
{
    if (index < 0 || count == 0)
        co_return;
    co_await NextFrame();
    const float from = std::clamp(list->GetNormalizedPosition(count - index - 3), 0.f, 1.f);
    const float to = std::clamp(list->GetNormalizedPosition(count - index - 1), 0.f, 1.f);
    LockInput();
    const ScopeGuard unlock([this] { UnlockInput(); });
    list->SetNormalizedPosition(from);
    for (float t = 0; t <= 1; t += kFocusSpeed * static_cast<float>(Time::Delta()))
    {
        const float eased = t * t * (3 - 2 * t);
        list->SetNormalizedPosition(from + eased * (to - from));
        co_await NextFrame();
    }
    list->SetNormalizedPosition(to);
}

// ---- The arena

void TotalRankingArenaCell::Describe(Members<TotalRankingArenaCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank));
    m.Field(NAMED(mImage_Grade)).Field(NAMED(mText_Grade)).Field(NAMED(mImage_NationFlag)).Field(NAMED(mText_Name));
    m.Field(NAMED(mText_Point));
}

void TotalRankingArenaCell::UpdateContent(const ArenaRankRow& item)
{
    ShowRank(mObj_RankSprites, *mText_Rank, item->Rank);
    ShowTier(item->Grade, *mImage_Grade, *mText_Grade);
    mImage_NationFlag->SetSprite(StaticResourceManager::GetNationIcon(item->Nation));
    mText_Name->SetText(item->UserName);
    mText_Point->SetText(PointText(item->Exp));
}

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
    if (const ArenaRankRow& mine = answer.MyRank)
    {
        ShowRank(mObj_RankSprites, *mText_Rank, mine->Rank);
        mText_Point->SetText(
            StringTable::GetFormatString(kTextPoint, {{"POINT", InterfaceUtility::FormatCurrency(mine->Exp)}}));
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

// ---- The friend raids

void PopupTotalRankingDialogRaid::Describe(Members<PopupTotalRankingDialogRaid>& m)
{
    m.Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank)).Field(NAMED(mImage_GradeIcon));
    m.Field(NAMED(mText_GradeLevel)).Field(NAMED(mText_GradeName)).Field(NAMED(mText_Name));
    m.Field(NAMED(mImage_NationFlag)).Field(NAMED(mText_RaidPoint)).Field(NAMED(mScrollView));
}

void PopupTotalRankingDialogRaid::Open()
{
    PopupTotalRankingDialogBase::Open();
    Start(CoLoad());
}

Routine PopupTotalRankingDialogRaid::CoLoad()
{
    mScrollView->Owner().SetActive(false);
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::FriendRaidTotalRankListRequest{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::RaidRankListResponse& answer = request.Result();
    const RaidSeasonRow mine{mObj_RankSprites, mText_Rank, mImage_GradeIcon,  mText_GradeLevel,
                             mText_GradeName,  mText_Name, mImage_NationFlag, mText_RaidPoint};
    mine.ShowMine(answer.MyRankData ? answer.MyRankData->Rank : 0);
    mScrollView->Owner().SetActive(true);
    mScrollView->SetCellData(answer.List_RankData);
    mScrollView->UpdateSelection();
    if (!answer.MyRankData)
        co_return;
    const uint64_t myId = answer.MyRankData->UserID;
    const auto found = std::ranges::find(answer.List_RankData, myId, &RaidRankData::UserID);
    const int index = found == answer.List_RankData.end() ? -1 : static_cast<int>(found - answer.List_RankData.begin());
    co_await CoFocus(mScrollView, index, static_cast<int>(answer.List_RankData.size()));
}

// ---- The clans

void TotalRankingClanCell::Describe(Members<TotalRankingClanCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank));
    m.Field(NAMED(mImage_Emblem)).Field(NAMED(mText_Level)).Field(NAMED(mText_ClanName)).Field(NAMED(mText_Point));
}

void TotalRankingClanCell::UpdateContent(const ClanRankRow& item)
{
    ShowRank(mObj_RankSprites, *mText_Rank, item->Rank);
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_Emblem, BundleNames::Clan, "", item->EmblemID);
    mText_Level->SetText(InterfaceUtility::FormatLevel(item->Level));
    mText_ClanName->SetText(item->Name);
    mText_Point->SetText(PointText(item->CurrentClanRaidTotalPoint));
}

void PopupTotalRankingDialogClan::Describe(Members<PopupTotalRankingDialogClan>& m)
{
    m.Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank)).Field(NAMED(mImage_Emblem)).Field(NAMED(mText_Level));
    m.Field(NAMED(mText_ClanName)).Field(NAMED(mText_MasterName)).Field(NAMED(mText_CurrentSeason));
    m.Field(NAMED(mText_BeforeSeason)).Field(NAMED(mClanInfo)).Field(NAMED(mNoClanInfo)).Field(NAMED(mScrollView));
    m.Action(NAMED(OnClickCellInfo));
}

void PopupTotalRankingDialogClan::OnClickCellInfo(int index)
{
    const std::vector<ClanRankRow>& rows = mScrollView->CellData();
    if (index >= 0 && index < std::ssize(rows) && rows[static_cast<size_t>(index)])
        ClanOpeners::OpenClanRaidClanInfo(rows[static_cast<size_t>(index)]);
}

void PopupTotalRankingDialogClan::Open()
{
    PopupTotalRankingDialogBase::Open();
    Start(CoLoad());
}

Routine PopupTotalRankingDialogClan::CoLoad()
{
    mScrollView->Owner().SetActive(false);
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanRaidTotalClanRankRequest{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& rows = request.Result().List_RankData;
    mClanInfo->SetActive(false);
    mNoClanInfo->SetActive(false);
    const Shared<ClanData>& clan = User().Clan;
    const bool hasClan = clan && clan->ID != 0;
    mNoClanInfo->SetActive(!hasClan);
    if (hasClan)
    {
        mClanInfo->SetActive(true);
        ShowRank(mObj_RankSprites, *mText_Rank, clan->Rank);
        InterfaceExtensionMethods::LoadImageAsync(this, mImage_Emblem, BundleNames::Clan, "", clan->EmblemID);
        mText_Level->SetText(InterfaceUtility::FormatLevel(clan->Level));
        mText_ClanName->SetText(clan->Name);
        mText_MasterName->SetText(clan->Master ? clan->Master->Name : clan->MasterName);
        for (size_t k = 0; k < mText_CurrentSeason.size() && k < mText_BeforeSeason.size(); ++k)
        {
            mText_BeforeSeason[k]->SetText(k == 0 ? PointText(clan->LastClanRaidTotalPoint)
                                                  : StringTable::GetFormatString(kTextRank, {{"NUMBER", clan->Rank}}));
            mText_CurrentSeason[k]->SetText(k == 0 ? PointText(clan->CurrentClanRaidTotalPoint)
                                                   : StringTable::GetFormatString(kTextRank, {{"NUMBER", clan->Rank}}));
        }
    }
    // The answer's clans are the list's rows.
    mScrollView->Owner().SetActive(true);
    mScrollView->SetCellData(rows);
    mScrollView->UpdateSelection();
    if (!hasClan)
        co_return;
    const auto found = std::ranges::find(rows, clan->ID, &ClanData::ID);
    const int index = found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    co_await CoFocus(mScrollView, index, static_cast<int>(rows.size()));
}

// ---- The popup

void PopupTotalRanking::Describe(Members<PopupTotalRanking>& m)
{
    m.Base<WindowBase>().Field(NAMED(mDialogBase)).Field(NAMED(mTabGroup)).Action(NAMED(OnValueChangedTab));
    m.Action(NAMED(OnClickJoinClan)).Action(NAMED(Close));
}

WindowResult<> PopupTotalRanking::Open()
{
    const WindowResult<> result = OpenWindow();
    mTabGroup->SelectTabWithoutCallback(0);
    OnValueChangedTab(0);
    return result;
}

void PopupTotalRanking::OnValueChangedTab(int index)
{
    for (const Ref<PopupTotalRankingDialogBase>& page : mDialogBase)
        page->Close();
    if (index >= 0 && static_cast<size_t>(index) < mDialogBase.size())
        mDialogBase[index]->Open();
}

void PopupTotalRanking::OnClickJoinClan()
{
    Close();
    Navigation::Goto(Enumerations::MainPanelType::Clan);
}

void PopupTotalRanking::Close()
{
    for (const Ref<PopupTotalRankingDialogBase>& page : mDialogBase)
        page->Close();
    CloseWindow();
}

// ---- The choice of boards

void PopupTotalRankingSelect::Describe(Members<PopupTotalRankingSelect>& m)
{
    m.Base<WindowBase>().Action(NAMED(Close)).Action(NAMED(OnClickTotalRanking)).Action(NAMED(OnClickPickRanking));
}

void PopupTotalRankingSelect::OnClickPickRanking()
{
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                               StringConstants::POPUP_CONTENTS_DEVELOPE);
}
