/*
 * Ranks the clan's members by their points against one raid boss. Open keeps the boss and starts
 * CoWaitForRankingList, which asks the server for the ranking and hands the rows to the scroll
 * view. The same cell class draws the list rows through UpdateContent and the player's own row
 * through a direct call to Fill, so both look alike except for an unranked player.
 */
#include "clans/raid/PopupClanRaidMemberRanking.h"

#include "clans/raid/ClanRaidRankingParts.h"
#include "clans/raid/ClanRaidRankings.h"
#include "core/state/RaidData.h"
#include "engine/text/NumberSigns.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupClanRaidMemberListCell);
REGISTER_COMPONENT(PopupClanRaidMemberRanking);

using namespace ClanRaidRankingParts;

void PopupClanRaidMemberListCell::Describe(Members<PopupClanRaidMemberListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mRank)).Field(NAMED(mImage_Tier)).Field(NAMED(mText_TierLevel));
    m.Field(NAMED(mText_TierName)).Field(NAMED(mText_Name)).Field(NAMED(mText_Point)).Field(NAMED(mObj_MemberGrade));
}

void PopupClanRaidMemberListCell::UpdateContent(const Shared<RaidRankData>& row)
{
    Fill(*row, false);
}

void PopupClanRaidMemberListCell::Fill(const RaidRankData& row, bool isOwnRow)
{
    // Cells are reused, so all grade marks are cleared before the matching one is switched on
    // below; otherwise the mark of an earlier member would stay.
    for (const Ref<Object>& mark : mObj_MemberGrade)
        OptionalParts::Show(mark, false);
    // For rank 0 the own row shows "-", while a list row passes an empty text and so gets the
    // number format.
    mRank.Show(row.Rank, isOwnRow ? "-" : "");
    ShowTier(row.ArenaGrade, *mImage_Tier, *mText_TierLevel, mText_TierName, true);
    mText_Name->SetText(NumberSigns::Write(InterfaceUtility::FormatLevel(row.Level)) + " " + row.UserName);
    mText_Point->SetText(InterfaceUtility::FormatCurrency(row.Point));
    // Grades count from 1 and the marks from 0, so grade 2 lights mark 1. A grade outside the list
    // shows no mark and never reaches the subscript.
    if (row.Grade >= 1 && row.Grade <= static_cast<int>(mObj_MemberGrade.size()))
        OptionalParts::Show(mObj_MemberGrade[row.Grade - 1], true);
}

void PopupClanRaidMemberRanking::Describe(Members<PopupClanRaidMemberRanking>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mMyInfo)).Action(NAMED(Close));
}

WindowResult<> PopupClanRaidMemberRanking::Open(int, Shared<RaidData> boss)
{
    const WindowResult<> result = OpenWindow();
    // The boss must not be null, since the coroutine reads its FindUserID for the request.
    mRaidData = std::move(boss);
    Start(CoWaitForRankingList());
    return result;
}

Routine PopupClanRaidMemberRanking::CoWaitForRankingList()
{
    // The list stays hidden until the answer arrives, and remains so if the request fails.
    OptionalParts::Show(mScrollView, false);
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanRaidMemberRankingRequest{.RaidId = mRaidData->FindUserID}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    OptionalParts::Show(mScrollView, true);
    mScrollView->SetCellData(request.Result().List_RankData);
    // The player's own entry comes apart from the list and may be missing, so it is checked before
    // Fill.
    if (request.Result().MyRankData)
        mMyInfo->Fill(*request.Result().MyRankData, true);
}
