#include "raids/PopupTotalRankingDialogClan.h"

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

REGISTER_COMPONENT(TotalRankingClanScrollView);
REGISTER_COMPONENT(TotalRankingClanCell);
REGISTER_COMPONENT(PopupTotalRankingDialogClan);

using namespace TotalRankingParts;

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

// The clan that the player belongs to now, as the board ranks it: the clan found or joined during this run counts, and
// one left since the login does not. A clan beyond the board's rows is shown unranked, as the login or the clan's own
// page last told it.
Shared<ClanData> PopupTotalRankingDialogClan::OwnClan(const std::vector<ClanRankRow>& rows)
{
    const ClanInfo& mine = *User().MyClan;
    if (mine.ID == 0)
        return nullptr;
    const auto found = std::ranges::find_if(rows, [&](const ClanRankRow& row) { return row && row->ID == mine.ID; });
    if (found != rows.end())
        return *found;
    auto own = User().Clan && User().Clan->ID == mine.ID ? MakeShared<ClanData>(*User().Clan) : MakeShared<ClanData>();
    own->ID = mine.ID;
    own->Name = mine.Name;
    own->EmblemID = mine.EmblemID;
    own->MasterName = mine.MasterName;
    own->Master = nullptr;
    own->Rank = 0;
    return own;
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
    const Shared<ClanData> clan = OwnClan(rows);
    const bool hasClan = clan != nullptr;
    mNoClanInfo->SetActive(!hasClan);
    if (hasClan)
    {
        mClanInfo->SetActive(true);
        ShowRank(mObj_RankSprites, *mText_Rank, clan->Rank);
        InterfaceExtensionMethods::LoadImageAsync(this, mImage_Emblem, BundleNames::Clan, "", clan->EmblemID);
        mText_Level->SetText(clan->Level > 0 ? InterfaceUtility::FormatLevel(clan->Level) : "");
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
    const auto found = std::ranges::find(rows, clan);
    const int index = found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    co_await CoFocus(mScrollView, index, static_cast<int>(rows.size()));
}
