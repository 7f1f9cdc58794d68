/*
 * Shows the player's pending join request as a list of one row and lets the player withdraw it. No
 * list is fetched: CoShow reads the player's clan record and PendingRow turns it into the row type
 * of the search list, so the same cell can draw it. A cancel asks first, sends the request,
 * applies it to the local state and runs CoShow again.
 */
#include "clans/ClanTabWaitJoin.h"

#include "clans/ClanParts.h"
#include "clans/ClanTabSearchListCell.h"
#include "clans/PopupClanInfo.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(ClanTabWaitJoin);

using ClanParts::SetTabSearchActive;
using OptionalParts::Show;

using ClanParts::MyClan;
using ClanParts::User;

namespace
{
// The pending request as the clan record describes it.
Shared<ClanListInfo> PendingRow()
{
    const ClanInfo& clan = MyClan();
    auto summary = MakeShared<ClanListInfoResponse>();
    // Assigns only the ClanProfile part that both types share; ID and Name are then set by hand,
    // and the row needs the ID once more for the cancel request.
    static_cast<ClanProfile&>(*summary) = clan;
    summary->ID = clan.ID;
    summary->Name = clan.Name;
    auto row = MakeShared<ClanListInfo>();
    row->ID = clan.ID;
    row->ClanInfo = summary;
    return row;
}
} // namespace

void ClanTabWaitJoin::Describe(Members<ClanTabWaitJoin>& m)
{
    m.Base<ClanTabBase>().Field(NAMED(mScrollView)).Optional(NAMED(mClanInfo)).Field(NAMED(mText_Empty));
}

void ClanTabWaitJoin::Open()
{
    ClanTabBase::Open();
    Start(CoShow());
}

Routine ClanTabWaitJoin::CoShow()
{
    Show(mScrollView, false);
    Show(mText_Empty, false);
    co_await NextFrame();
    // Read after the wait, so a change to the record during that frame is still seen.
    const ClanInfo& clan = MyClan();
    if (clan.ID != 0 && clan.UserJoinType == Enumerations::ClanJoinState::Pending)
    {
        Show(mScrollView, true);
        mScrollView->SetCellData({PendingRow()});
    }
    else
        Show(mText_Empty, true);
}

void ClanTabWaitJoin::OnClickClanInfo(const Shared<ClanListInfo>& row)
{
    mClanInfo->Open(row);
}

void ClanTabWaitJoin::OnClickCancel(const Shared<ClanListInfo>& row)
{
    Start(CoCancel(row));
}

// A cancelled request is no longer pending: the clan record and the sent requests forget it at once.
Routine ClanTabWaitJoin::CoCancel(Shared<ClanListInfo> row)
{
    if (!co_await ClanPrompts::Ask(
            StringTable::GetFormatString(StringConstants::CLAN_ASK_JOIN_CANCEL, {{"ClanName", row->ClanInfo->Name}})))
        co_return;
    // Hiding the list keeps the row from being clicked again while the request runs; a failure
    // brings the same row back.
    Show(mScrollView, false);
    const NetworkMessages::ClanCancelJoinRequest cancel{.ClanId = row->ID};
    auto request = NetworkManager::Instance().SendRequest(cancel);
    co_await request;
    if (!request.IsSucceeded())
    {
        Show(mScrollView, true);
        co_return;
    }
    // The local state changes only after the server's answer, and before CoShow, which would
    // otherwise find the request still pending and list it again.
    cancel.Apply();
    SetTabSearchActive(true);
    co_await CoShow();
}
