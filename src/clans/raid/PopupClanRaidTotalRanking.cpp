/*
 * Runs the clan raid's total ranking popup with two tabs, clans at index 0 and members at index 1.
 * Choosing a tab hides both lists and starts a background request, and the list appears when its
 * answer has arrived. The clan answer also fills the header with the player's own clan, and
 * touching a clan row opens its information. Clan rows keep the server's order and ranks, while
 * member rows are sorted and numbered here.
 */
#include "clans/raid/PopupClanRaidTotalRanking.h"

#include "clans/raid/ClanRaidRankingParts.h"
#include "clans/raid/ClanRaidRankings.h"
#include "clans/raid/PopupClanRaidClanInfo.h"
#include "clans/raid/PopupClanRaidTotalClanRankingList.h"
#include "clans/raid/PopupClanRaidTotalMemberRankingList.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupClanRaidTotalRanking);

using namespace ClanRaidRankingParts;

namespace
{
UserData& User()
{
    return *DataManager::UserData();
}
} // namespace

void PopupClanRaidTotalRanking::Describe(Members<PopupClanRaidTotalRanking>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTabGroup)).Field(NAMED(mClanList)).Field(NAMED(mMemberList));
    m.Field(NAMED(mObj_Header)).Field(NAMED(mImage_Emblem)).Field(NAMED(mText_Level)).Field(NAMED(mText_Name));
    m.Field(NAMED(mText_MasterName)).Field(NAMED(mSeason)).Field(NAMED(mClanInfo));
    m.Action(NAMED(OnValueChangedTab)).Action(NAMED(OnClickCellInfo)).Action(NAMED(Close));
}

void PopupClanRaidTotalRanking::OnCreate()
{
    PopupWindow<>::OnCreate();
    // Subscribed once at creation, after the base class has done its own setup; the index is the
    // row's place in the list's current data.
    mClanList->CellClicked.Subscribe(this, [this](int index) { OnClickCellInfo(index); });
}

// The vector is a copy but its elements are shared, so the Rank written here is also seen by other
// holders of the same members. Equal points still get different ranks: points of 50, 80 and 80
// give the two 80s ranks 1 and 2 and the 50 rank 3. An empty list comes back empty.
std::vector<Shared<ClanMemberData>> PopupClanRaidTotalRanking::Ranked(std::vector<Shared<ClanMemberData>> members)
{
    std::ranges::stable_sort(members, std::greater{}, [](const auto& member) { return member->RaidTotalPoint; });
    for (size_t index = 0; index < members.size(); ++index)
        members[index]->Rank = static_cast<int>(index) + 1;
    return members;
}

WindowResult<> PopupClanRaidTotalRanking::Open()
{
    const WindowResult<> result = OpenWindow();
    OptionalParts::Show(mClanList, false);
    OptionalParts::Show(mMemberList, false);
    // The tab is selected without its callback, so OnValueChangedTab does not run and the clan
    // request has to be started by hand. Using the callback as well would send it twice.
    mTabGroup->SelectTabWithoutCallback(0);
    Start(CoWaitForTotalClanRanking());
    return result;
}

void PopupClanRaidTotalRanking::OnValueChangedTab(int index)
{
    // Both lists go before the new request starts, so rows from the other tab are not left on
    // screen during the wait or after a failure.
    OptionalParts::Show(mClanList, false);
    OptionalParts::Show(mMemberList, false);
    if (index == 0)
        Start(CoWaitForTotalClanRanking());
    else if (index == 1)
        Start(CoWaitForTotalMemberRanking());
}

void PopupClanRaidTotalRanking::OnClickCellInfo(int index)
{
    const auto& clans = mClanList->CellData();
    // An index outside the current rows is ignored.
    if (index >= 0 && index < std::ssize(clans))
        mClanInfo->Open(clans[index]);
}

// The header shows the player's own clan as the ranking has it.
Routine PopupClanRaidTotalRanking::CoWaitForTotalClanRanking()
{
    // The header stays hidden if the request fails or if the player's clan is not among the ranked
    // clans.
    OptionalParts::Show(mObj_Header, false);
    mSeason.Hide();
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::ClanRaidTotalClanRankRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& clans = request.Result().List_RankData;
    const uint64_t own = User().MyClan->ID;
    // Matches by clan ID, as the header needs the row's rank data and not just the clan the player
    // belongs to.
    const auto mine = std::ranges::find_if(clans, [own](const auto& clan) { return clan->ID == own; });
    if (mine != clans.end())
        SetMyInfo(**mine);
    OptionalParts::Show(mClanList, true);
    mClanList->SetCellData(clans);
}

void PopupClanRaidTotalRanking::SetMyInfo(const ClanData& clan)
{
    OptionalParts::Show(mObj_Header, true);
    LoadEmblem(this, mImage_Emblem, clan.EmblemID);
    mText_Level->SetText(InterfaceUtility::FormatLevel(clan.Level));
    mText_Name->SetText(clan.Name);
    // The name in the Master record wins; the separate MasterName is used when that record is
    // absent.
    mText_MasterName->SetText(clan.Master ? clan.Master->Name : clan.MasterName);
    mSeason.Show(clan);
}

// The player's clan as this run knows it, joined this run or loaded.
Routine PopupClanRaidTotalRanking::CoWaitForTotalMemberRanking()
{
    const uint64_t clanId = User().MyClan->ID;
    // An ID of 0 means no clan here: no request is sent and the member list stays hidden.
    if (clanId == 0)
        co_return;
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanMemberInfoListRequest{.ClanId = clanId},
                                                          {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    OptionalParts::Show(mMemberList, true);
    mMemberList->SetCellData(Ranked(request.Result().ClanMemberList));
}
