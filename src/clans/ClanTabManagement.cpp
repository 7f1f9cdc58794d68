/*
 * Runs the clan management page, which answers applicants, sets the joining conditions and
 * disbands the clan. Open copies the conditions from the clan record into the page's fields; taps
 * change only those fields and their widgets until the apply button sends them. An applicant's row
 * passes its record up to the page, which sends the answer and then fetches the list again.
 * Disbanding needs a clan with one member left, and finishes by resetting the clan window and
 * leaving the chat.
 */
#include "clans/ClanTabManagement.h"

#include "clans/ClanOpeners.h"
#include "clans/ClanParts.h"
#include "clans/ClanTexts.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "shell/ShellOpeners.h"
#include "social/SocialOpeners.h"
#include "souls/widgets/LeaderSoulSlot.h"
#include "ui/format/TimeFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ClanRules.h"

REGISTER_COMPONENT(ClanTabManagementApplyListCell);
REGISTER_COMPONENT(ClanTabManagementApplyScrollView);
REGISTER_COMPONENT(ClanTabManagement);

using ClanParts::kTierCount;
using ClanParts::ShowNation;
using ClanParts::ShowPerson;
using ClanParts::ShowTier;
using ClanParts::TierOptions;
using Enumerations::ClanConditionArenaTier;
using Enumerations::ClanConditionJoinWay;
using OptionalParts::Show;

using ClanParts::MyClan;
using ClanParts::User;

namespace
{
constexpr int kTextMoreMembers = 2039;
constexpr int kTextDisband = 700074;

// CoWaitForBreak tests the result before using it, so an empty one only skips the step on the
// window.
Ref<MainClanPanel> Window()
{
    return ClanOpeners::ClanPanel();
}
} // namespace

void ClanTabManagementApplyListCell::Describe(Members<ClanTabManagementApplyListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mLeaderSoulSlot)).Field(NAMED(mText_Name)).Optional(NAMED(mImage_Nation));
    m.Field(NAMED(mText_LastLogin)).Field(NAMED(mImage_Tier)).Field(NAMED(mText_TierLevel));
    m.Optional(NAMED(mText_TierName)).Action(NAMED(OnClickAccept)).Action(NAMED(OnClickReject));
}

// Rows are reused while the list scrolls, so CurrentData has to change together with what is
// drawn. If it lagged behind, accept and reject would act on the applicant shown before.
void ClanTabManagementApplyListCell::UpdateContent(const Shared<ClanJoinWaitUserInfo>& applicant)
{
    CurrentData = applicant;
    mText_Name->SetText(applicant->Name);
    ShowNation(mImage_Nation, applicant->NationID);
    ShowPerson(*mLeaderSoulSlot, applicant->SoulId, applicant->SoulLevel, applicant->SoulGrade);
    mText_LastLogin->SetText(InterfaceUtility::LastLoginTime(applicant->LastLoginTime));
    // The optional members, the tier name here and the nation image above, are passed as
    // references that may be empty. The dereferenced ones must be bound.
    ShowTier(applicant->ArenaGrade, *mImage_Tier, *mText_TierLevel, mText_TierName);
}

void ClanTabManagementApplyListCell::OnClickAccept()
{
    // The row only forwards its applicant. It finds the page among its parents, so it has to sit
    // somewhere below a ClanTabManagement.
    GetInParents<ClanTabManagement>()->OnClickAccept(CurrentData);
}

void ClanTabManagementApplyListCell::OnClickReject()
{
    GetInParents<ClanTabManagement>()->OnClickReject(CurrentData);
}

void ClanTabManagement::Describe(Members<ClanTabManagement>& m)
{
    m.Base<ClanTabBase>().Field(NAMED(mText_ApplyCount)).Field(NAMED(mScrollView)).Field(NAMED(mText_ArenaGrade));
    m.Optional(NAMED(mText_JoinWay)).Field(NAMED(mObj_Break)).Field(NAMED(ButtonBreak)).Field(NAMED(mText_Empty));
    m.Field(NAMED(mDropdown_ClanArenaGrade)).Action(NAMED(OnClickArenaGrade)).Action(NAMED(OnChangeArenaGrade));
    m.Action(NAMED(OnClickJoinWay)).Action(NAMED(OnClickApplyManagement)).Action(NAMED(OnClickBreak));
}

void ClanTabManagement::OnCreate()
{
    ClanTabBase::OnCreate();
    // The texts set here are starting values; Open replaces them with the clan's own conditions.
    mText_ArenaGrade->SetTextId(StringConstants::CLAN_SORT_ALL);
    if (mText_JoinWay)
        mText_JoinWay->SetTextId(StringConstants::CLAN_CREATE_CONDITION_APPROVE);
    // The position of an option is used as the number of its tier when the value is read or set,
    // so the options must stand in tier order.
    mDropdown_ClanArenaGrade->SetOptions(TierOptions());
}

void ClanTabManagement::Open(Rebuild rebuild)
{
    ClanTabBase::Open();
    mInitTab = std::move(rebuild);
    const ClanInfo& clan = MyClan();
    // A stored rank outside the known tiers is pulled into range before it becomes an enum value
    // and a drop-down index. If there were 8 tiers, -1 would become 0 and 9 would become 7.
    mCurrentArenaTier = static_cast<ClanConditionArenaTier>(std::clamp(clan.JoinArenaRank, 0, kTierCount - 1));
    mCurrentJoinWay = static_cast<ClanConditionJoinWay>(clan.JoinType);
    Show(mObj_Break, InterfaceUtility::IsClanMaster(User().ID));
    mText_ArenaGrade->SetText(ClanTexts::ArenaTier(mCurrentArenaTier));
    ShowJoinWay();
    // Disbanding is open only to a clan of one. OnClickBreak counts again, because the number of
    // members may have changed since the page opened.
    ButtonBreak->Interactable = clan.ClanUsers.size() == 1;
    // Set silently, as filling the page is not a choice by the player and needs no call to
    // OnChangeArenaGrade.
    mDropdown_ClanArenaGrade->SetValueSilently(static_cast<int>(mCurrentArenaTier));
    Start(CoWaitForApplyData());
    // Runs alongside the applicant request above; neither waits for the other.
    Start(ClanEvents::CoWaitForClanEvent(ClanEvents::Page::Management));
}

void ClanTabManagement::ShowJoinWay()
{
    if (mText_JoinWay)
    {
        // A text ID of 0 means there is no text for this way of joining, so the label is emptied
        // instead of looking the ID up.
        const int text = ClanTexts::JoinWay(static_cast<int>(mCurrentJoinWay));
        if (text != 0)
            mText_JoinWay->SetTextId(text);
        else
            mText_JoinWay->SetText("");
    }
}

Routine ClanTabManagement::CoWaitForApplyData()
{
    // The list, the count and the empty notice are all hidden before the request. A failed request
    // then leaves neither outdated applicants nor a false claim that there are none.
    Show(mScrollView, false);
    Show(mText_ApplyCount, false);
    Show(mText_Empty, false);
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::ClanJoinWaitListRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& waiting = request.Result().WaitUsers;
    if (!waiting.empty())
    {
        Show(mScrollView, true);
        Show(mText_ApplyCount, true);
        mText_ApplyCount->SetText(Format("{0}/{1}", waiting.size(), kMaxApplicants));
        mScrollView->SetCellData(waiting);
    }
    Show(mText_Empty, waiting.empty());
}

void ClanTabManagement::OnClickAccept(const Shared<ClanJoinWaitUserInfo>& applicant)
{
    Start(CoWaitForAnswer(applicant, true));
}

void ClanTabManagement::OnClickReject(const Shared<ClanJoinWaitUserInfo>& applicant)
{
    Start(CoWaitForAnswer(applicant, false));
}

// The applicant is taken by value, so the shared record stays alive during the wait even if its
// row is reused or the list is replaced. The answer goes out as 1 for accept and 0 for reject.
Routine ClanTabManagement::CoWaitForAnswer(Shared<ClanJoinWaitUserInfo> applicant, bool accept)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanJoinAcceptRequest{.TargetUserId = applicant->ID, .Accept = accept ? 1 : 0});
    co_await request;
    // The list is fetched again rather than losing one row locally, so it also picks up applicants
    // who came or went meanwhile. After a failure the old list stays.
    if (request.IsSucceeded())
        co_await CoWaitForApplyData();
}

// The tier button steps through the tiers, and the drop-down follows it, so that what shows is what is sent.
void ClanTabManagement::OnClickArenaGrade()
{
    mCurrentArenaTier = InterfaceUtility::SetClanConditionArenaGrade(mCurrentArenaTier, *mText_ArenaGrade);
    // The helper was given the label along with the tier, so only the drop-down is left to bring
    // into line. CoWaitForApplyClanInfo reads the tier from the drop-down, so without this line
    // the earlier tier would be sent.
    mDropdown_ClanArenaGrade->SetValueSilently(static_cast<int>(mCurrentArenaTier));
}

// The drop-down's half of keeping the two tier controls in step: it updates the field and the
// label but sends nothing.
void ClanTabManagement::OnChangeArenaGrade(int tier)
{
    mCurrentArenaTier = static_cast<ClanConditionArenaTier>(tier);
    mText_ArenaGrade->SetText(ClanTexts::ArenaTier(mCurrentArenaTier));
}

void ClanTabManagement::OnClickJoinWay()
{
    // Auto becomes Approve, and any other value becomes Auto, so an unknown join type from the
    // record is left behind at the first press.
    mCurrentJoinWay =
        mCurrentJoinWay == ClanConditionJoinWay::Auto ? ClanConditionJoinWay::Approve : ClanConditionJoinWay::Auto;
    ShowJoinWay();
}

void ClanTabManagement::OnClickApplyManagement()
{
    Start(CoWaitForApplyClanInfo());
}

// Sends the joining conditions together with the clan's current emblem and texts, which the
// message would otherwise overwrite. Tier and way are read before the wait, so a tap made while
// the reply is pending does not change what gets applied.
Routine ClanTabManagement::CoWaitForApplyClanInfo()
{
    const int tier = mDropdown_ClanArenaGrade->Value();
    const int way = static_cast<int>(mCurrentJoinWay);
    const ClanInfo& clan = MyClan();
    const NetworkMessages::ClanModifyInfoRequest modify{.EmblemId = clan.EmblemID,
                                                        .Introduction = clan.Introduction,
                                                        .Notice = clan.Notice,
                                                        .JoinArenaRank = tier,
                                                        .JoinType = way};
    auto request = NetworkManager::Instance().SendRequest(modify);
    co_await request;
    if (!request.IsSucceeded() || !request.Result().IsSuccess)
        co_return;
    // The local record follows only after the server has accepted, and with the same values that
    // were sent.
    modify.Apply();
    ClanPrompts::Tell(StringTable::GetString(StringConstants::CLAN_CHANGE_JOIN_INFO));
}

void ClanTabManagement::OnClickBreak()
{
    // Any count but 1 ends here with a message, before the confirmation is asked and before
    // anything is sent.
    if (MyClan().ClanUsers.size() != 1)
    {
        ClanPrompts::Tell(StringTable::GetString(kTextMoreMembers));
        return;
    }
    Start(CoWaitForBreak());
}

Routine ClanTabManagement::CoWaitForBreak()
{
    // The name goes into the question now, while the clan record still holds it.
    if (!co_await ClanPrompts::Ask(StringTable::GetFormatString(kTextDisband, {{"ClanName", MyClan().Name}})))
        co_return;
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanDeleteRequest{});
    co_await request;
    if (!request.IsSucceeded() || !request.Result().IsSuccess)
        co_return;
    // The record is updated first, so that the window, InitTab and the chat steps below act on a
    // player whose clan is already gone.
    request.Result().Apply();
    if (const Ref<MainClanPanel> window = Window())
        window->SetTabSearchActive(true);
    InitTab();
    if (ShellOpeners::HasHub())
        SocialOpeners::LeaveClanChat();
    ClanPrompts::Tell(StringTable::GetString(StringConstants::CLAN_DELETED));
}
