/*
 * Shows the clan's members and lets its leaders expel, appoint, dismiss or hand over the clan.
 * Opening the page fetches the clan, applies the reply to the shared record and feeds the list
 * from that record, and each row then works out which controls the player may see. A row's button
 * passes its member up to the page, which asks for confirmation before it sends anything.
 * Afterwards the list is fetched again, or, once the clan has a new master, the window is reset
 * and returned to the member tab.
 */
#include "clans/ClanTabMember.h"

#include "clans/ClanOpeners.h"
#include "clans/ClanParts.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "souls/widgets/LeaderSoulSlot.h"
#include "ui/format/TimeFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ClanRules.h"

REGISTER_COMPONENT(ClanTabMemberListCell);
REGISTER_COMPONENT(ClanMemberScrollView);
REGISTER_COMPONENT(ClanTabMember);

using ClanParts::ShowGrade;
using ClanParts::ShowNation;
using ClanParts::ShowPerson;
using ClanParts::ShowTier;
using OptionalParts::Show;

using ClanParts::MyClan;
using ClanParts::User;

namespace
{
// These are indices into mObj_Master, so their order must match the order of the objects bound
// there.
enum MasterControl
{
    kExpel,
    kAppoint,
    kHandOver,
    kDismiss,
};
constexpr int kAppointAction = NetworkMessages::ClanSubmasterResponse::kAppointAction;
constexpr int kDismissAction = NetworkMessages::ClanSubmasterResponse::kDismissAction;
constexpr int kTextDismissQuestion = 700293;
constexpr int kTextAppointed = 700290;
constexpr int kTextDismissed = 700291;

Ref<MainClanPanel> Window()
{
    return ClanOpeners::ClanPanel();
}
} // namespace

void ClanTabMemberListCell::Describe(Members<ClanTabMemberListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mLeaderSoulSlot)).Field(NAMED(mText_Name)).Optional(NAMED(mImage_Nation));
    m.Field(NAMED(mText_LastLogin)).Field(NAMED(mImage_Tier)).Field(NAMED(mText_TierLevel));
    m.Optional(NAMED(mText_TierName)).Field(NAMED(mText_Grade)).Optional(NAMED(mImage_Grade));
    m.Field(NAMED(mObj_Master)).Field(NAMED(mObj_SubMaster)).Optional(NAMED(mObjLoginCheck));
    m.Action(NAMED(OnClickFire)).Action(NAMED(OnClickMandateSubMaster)).Action(NAMED(OnClickMandateMaster));
    m.Action(NAMED(OnClickDegrade));
}

void ClanTabMemberListCell::UpdateContent(const Shared<ClanUserInfo>& member)
{
    // Has to be set before OnOffObjects runs at the end, which reads the row's member from here.
    CurrentData = member;
    ShowPerson(*mLeaderSoulSlot, member->SoulId, member->SoulLevel, member->SoulGrade);
    mText_Name->SetText(member->Name);
    ShowNation(mImage_Nation, member->NationID);
    mText_LastLogin->SetText(InterfaceUtility::LastLoginTime(member->LastLoginTime));
    ShowTier(member->ArenaGrade, *mImage_Tier, *mText_TierLevel, mText_TierName);
    using Grade = Enumerations::ClanMemberGradeType;
    // The grade comes from comparing the member's ID with the clan's leaders, not from a grade in
    // the member's record. Master is tested first and General is what remains.
    ShowGrade(InterfaceUtility::IsClanMaster(member->ID)      ? Grade::Master
              : InterfaceUtility::IsClanSubMaster(member->ID) ? Grade::SubMaster
                                                              : Grade::General,
              *mText_Grade, mImage_Grade);
    OnOffObjects();
}

// A master acts on everyone else; a sub-master expels generals only; a general sees no control.
void ClanTabMemberListCell::OnOffObjects()
{
    // A reused row may still show the master's controls from the member before, so they are hidden
    // before the right ones are chosen.
    for (const Ref<Object>& control : mObj_Master)
        Show(control, false);
    const uint64_t me = User().ID;
    const uint64_t row = CurrentData->ID;
    const ClanInfo& clan = MyClan();
    if (InterfaceUtility::IsClanMaster(me) && row != me)
    {
        Show(mObj_Master[kExpel], true);
        Show(mObj_Master[kHandOver], true);
        // Appointing is offered while a sub-master place is free: with places 7 and 0 it shows,
        // with 7 and 9 it does not.
        Show(mObj_Master[kAppoint], clan.SubMasterID_1 == 0 || clan.SubMasterID_2 == 0);
        // A row that is already a sub-master gets dismissal in place of appointment, even if the
        // other place is free. This must follow the general rule above, which would otherwise show
        // appointment again.
        if (InterfaceUtility::IsClanSubMaster(row))
        {
            Show(mObj_Master[kAppoint], false);
            Show(mObj_Master[kDismiss], true);
        }
    }
    else if (InterfaceUtility::IsClanSubMaster(me) && row != me && !InterfaceUtility::IsClanMaster(row))
    {
        // Runs before the check below, which takes expelling away again when the row is the other
        // sub-master. The other way round, this loop could bring the control back if both lists
        // hold the same object.
        for (const Ref<Object>& control : mObj_SubMaster)
            Show(control, true);
        if (InterfaceUtility::IsClanSubMaster(row))
            Show(mObj_Master[kExpel], false);
    }
    if (mObjLoginCheck)
        Show(mObjLoginCheck, CurrentData->Attend == 1);
}

void ClanTabMemberListCell::OnClickFire()
{
    // The page is looked up among the row's parents, so the row must sit below a ClanTabMember.
    GetInParents<ClanTabMember>()->OnClickFire(CurrentData);
}

void ClanTabMemberListCell::OnClickMandateSubMaster()
{
    GetInParents<ClanTabMember>()->OnClickMandateSubMaster(CurrentData);
}

void ClanTabMemberListCell::OnClickMandateMaster()
{
    GetInParents<ClanTabMember>()->OnClickMandateMaster(CurrentData);
}

void ClanTabMemberListCell::OnClickDegrade()
{
    GetInParents<ClanTabMember>()->OnClickDegrade(CurrentData);
}

void ClanTabMember::Describe(Members<ClanTabMember>& m)
{
    m.Base<ClanTabBase>().Field(NAMED(mText_MemberCount)).Field(NAMED(mScrollView));
}

void ClanTabMember::Open(Rebuild rebuild)
{
    ClanTabBase::Open();
    mInitTab = std::move(rebuild);
    Start(CoWaitForMemberList());
    Start(ClanEvents::CoWaitForClanEvent(ClanEvents::Page::Member));
}

Routine ClanTabMember::CoWaitForMemberList()
{
    // Count and list stay hidden until there is something to show, so a failed request leaves no
    // outdated members on display.
    Show(mText_MemberCount, false);
    Show(mScrollView, false);
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanInfoRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // Must come before MyClan is read, so that the checks and the list use the members just
    // received.
    request.Result().Apply();
    const ClanInfo& clan = MyClan();
    // The reply may show that the player no longer belongs to a clan. An ID of 0, a state other
    // than Member or an empty member list each leave the page blank.
    if (clan.ID == 0 || clan.UserJoinType != Enumerations::ClanJoinState::Member || clan.ClanUsers.empty())
        co_return;
    Show(mText_MemberCount, true);
    Show(mScrollView, true);
    mScrollView->SetCellData(clan.ClanUsers);
    mText_MemberCount->SetText(
        Format("{0}/{1}", clan.ClanUsers.size(), DataManager::GameSettings().InitialMaxClanMemeberCount));
}

void ClanTabMember::OnClickMandateSubMaster(const Shared<ClanUserInfo>& member)
{
    Start(CoWaitForChangeSubMaster(member, kAppointAction));
}

void ClanTabMember::OnClickDegrade(const Shared<ClanUserInfo>& member)
{
    Start(CoWaitForChangeSubMaster(member, kDismissAction));
}

void ClanTabMember::OnClickMandateMaster(const Shared<ClanUserInfo>& member)
{
    Start(CoWaitForChangeMaster(member));
}

void ClanTabMember::OnClickFire(const Shared<ClanUserInfo>& member)
{
    Start(CoWaitForWithdrawMember(member));
}

// Serves both appointing and dismissing: action picks the question, the place and the request. The
// member is held by value, because the question, the request and the reload all suspend, and the
// clan's member list may be replaced in the meantime.
Routine ClanTabMember::CoWaitForChangeSubMaster(Shared<ClanUserInfo> member, int action)
{
    const std::string question =
        action == kAppointAction
            ? StringTable::GetFormatString(StringConstants::CLAN_ASK_MANDATE_SUBMASTER, {{"ClanMember", member->Name}})
            : StringTable::GetFormatString(kTextDismissQuestion, {{"nickname", member->Name}});
    if (!co_await ClanPrompts::Ask(question))
        co_return;
    // Read only after the question is answered, so a place filled or freed while the player was
    // deciding is taken into account.
    ClanInfo& clan = MyClan();
    // The number of the sub-master place, 1 or 2, with 0 for none. If the places hold 7 and 0,
    // appointing 9 gives 2, dismissing 7 gives 1, and dismissing 9 gives 0.
    int order = 0;
    if (action == kAppointAction)
        order = clan.SubMasterID_1 == 0 ? 1 : clan.SubMasterID_2 == 0 ? 2 : 0;
    else
        order = clan.SubMasterID_1 == member->ID ? 1 : clan.SubMasterID_2 == member->ID ? 2 : 0;
    // No free place to appoint to, or a member who holds none to be dismissed from: nothing is
    // sent.
    if (order == 0)
        co_return;
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanSubmasterRequest{.TargetUserId = member->ID, .Action = action, .Order = order},
        {.Background = true});
    co_await request;
    // The message needs both a successful request and a true result from Apply. Its wording
    // follows the action named in the reply, not the one asked for.
    if (request.IsSucceeded() && request.Result().Apply(*member))
        ClanPrompts::Tell(StringTable::GetFormatString(
            request.Result().Action == kAppointAction ? kTextAppointed : kTextDismissed, {{"nickname", member->Name}}));
    // Runs after a failed request too, so the rows and their controls are brought back to what the
    // server holds.
    co_await CoWaitForMemberList();
}

Routine ClanTabMember::CoWaitForChangeMaster(Shared<ClanUserInfo> member)
{
    if (!co_await ClanPrompts::Ask(
            StringTable::GetFormatString(StringConstants::CLAN_ASK_MANDATE_MASTER, {{"ClanMember", member->Name}})))
        co_return;
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanMasterTransferRequest{.TargetUserId = member->ID}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // The shared record takes the new master before the window is reset, so that rows drawn
    // afterwards work out their grades and controls from it.
    request.Result().Apply(*member);
    ClanPrompts::Tell(StringTable::GetFormatString(700090, {{"UserName", member->Name}}));
    InitTab();
    if (const Ref<MainClanPanel> window = Window())
    {
        // The same tab goes to both calls, so the tab marked in the group and the one given to the
        // change handler agree. Both follow InitTab, so that the member page is the one left
        // showing.
        window->SetClanTabGroupTab(MainClanPanel::ClanTabType::Member);
        window->OnValueChangedTabs(static_cast<int>(MainClanPanel::ClanTabType::Member));
    }
}

Routine ClanTabMember::CoWaitForWithdrawMember(Shared<ClanUserInfo> member)
{
    if (!co_await ClanPrompts::Ask(
            StringTable::GetFormatString(StringConstants::CLAN_ASK_FIRE_MEMBER, {{"ClanMember", member->Name}})))
        co_return;
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanWithdrawUserRequest{.TargetUserId = member->ID}, {.Background = true});
    co_await request;
    // The list is fetched again only if the reply names the member who was to be expelled;
    // otherwise it stays as it is.
    if (request.IsSucceeded() && request.Result().TargetUserId == member->ID)
        co_await CoWaitForMemberList();
}
