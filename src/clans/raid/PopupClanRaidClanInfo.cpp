/*
 * Shows a clan picked from the raid rankings together with its members. Open keeps the clan it was
 * given and starts CoWaitForMembers, which hides the content, asks the server for the clan's
 * members and fills the window from the answer. SetClanInfo writes the header and the season
 * texts, and the list is filled after it.
 */
#include "clans/raid/PopupClanRaidClanInfo.h"

#include "clans/raid/ClanRaidRankingParts.h"
#include "clans/raid/ClanRaidRankings.h"
#include "clans/raid/PopupClanRaidTotalMemberRankingList.h"
#include "clans/raid/PopupClanRaidTotalRanking.h"
#include "core/state/UserData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupLayer.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupClanRaidClanInfo);

using namespace ClanRaidRankingParts;

void PopupClanRaidClanInfo::Describe(Members<PopupClanRaidClanInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(mObj_Info)).Field(NAMED(mImage_Emblem)).Field(NAMED(mText_Level));
    m.Field(NAMED(mText_Name)).Field(NAMED(mText_MasterName)).Field(NAMED(mText_Introduction));
    m.Field(NAMED(mImage_Tier)).Field(NAMED(mText_TierLevel)).Field(NAMED(mText_TierName)).Field(NAMED(mSeason));
    m.Field(NAMED(mMemberList)).Action(NAMED(Close));
}

WindowResult<> PopupClanRaidClanInfo::Open(Shared<ClanData> clan)
{
    const WindowResult<> result = OpenWindow();
    // The clan must be stored before the coroutine starts, because the request reads its ID, and
    // it must not be null.
    mClanData = std::move(clan);
    Start(CoWaitForMembers());
    return result;
}

// The answer's clan and members are shown once they arrive; until then, and after a failure, nothing is.
Routine PopupClanRaidClanInfo::CoWaitForMembers()
{
    // Everything is hidden first, so a window opened for a second clan does not show the first
    // one's data while it waits.
    mSeason.Hide();
    OptionalParts::Show(mObj_Info, false);
    OptionalParts::Show(mMemberList, false);
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanMemberInfoListRequest{.ClanId = mClanData->ID}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // The clan in the answer is preferred; if the answer has none, the one passed to Open fills
    // the header instead.
    SetClanInfo(request.Result().ClanInfo ? *request.Result().ClanInfo : *mClanData);
    OptionalParts::Show(mMemberList, true);
    mMemberList->SetCellData(PopupClanRaidTotalRanking::Ranked(request.Result().ClanMemberList));
}

void PopupClanRaidClanInfo::SetClanInfo(const ClanData& clan)
{
    OptionalParts::Show(mObj_Info, true);
    LoadEmblem(this, mImage_Emblem, clan.EmblemID);
    mText_Level->SetText(InterfaceUtility::FormatLevel(clan.Level));
    mText_Name->SetText(clan.Name);
    // The master's own record gives the name when it is there; otherwise the name stored with the
    // clan is used.
    mText_MasterName->SetText(clan.Master ? clan.Master->Name : clan.MasterName);
    mText_Introduction->SetText(clan.Introduction);
    // The false keeps the level out of the tier's name, unlike in the member ranking's rows.
    ShowTier(clan.AverageArenaTier, *mImage_Tier, *mText_TierLevel, mText_TierName, false);
    // This also brings back the season labels that CoWaitForMembers hid.
    mSeason.Show(clan);
}
