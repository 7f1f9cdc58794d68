/*
 * Lets a player found a clan from an emblem, a name, a board text and two joining conditions.
 * OnCreate wires the drop-down and the emblem list, and Open resets the form at each showing. The
 * create button is the gate: Open and a changed name turn it off, and NameChecked alone turns it
 * on, given enough gold. The name under check lives in mLastInputClanName, which CoCheckName
 * compares after its wait and CoCreateClan sends. Requests run as routines, so the player's input
 * can change while they wait.
 */
#include "clans/ClanTabCreate.h"

#include "clans/ClanEmblemListCell.h"
#include "clans/ClanParts.h"
#include "clans/ClanTexts.h"
#include "core/analytics/AppTracker.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Theme.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "shell/ShellOpeners.h"
#include "social/SocialOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/rules/ClanRules.h"

REGISTER_COMPONENT(ClanTabCreate);

using ClanParts::SetTabSearchActive;
using ClanParts::ShowEmblem;
using ClanParts::TierOptions;
using ClanParts::Toggled;
using Enumerations::ClanConditionArenaTier;

using ClanParts::MyClan;
using ClanParts::User;

namespace
{
constexpr int kEmblemCount = 10;
} // namespace

void ClanTabCreate::Describe(Members<ClanTabCreate>& m)
{
    m.Base<ClanTabBase>().Field(NAMED(mImage_SelectIcon)).Field(NAMED(mText_CreatePay)).Field(NAMED(mText_ArenaGrade));
    m.Field(NAMED(mText_JoinWay)).Field(NAMED(mText_InputFieldText)).Field(NAMED(mText_InputFieldBoard));
    m.Field(NAMED(mButton_CreateClan)).Field(NAMED(mDropdown_ClanArenaGrade)).Field(NAMED(mScrollView));
    m.Action(NAMED(OnValueEndEditClanName)).Action(NAMED(OnValueEndEditBoard)).Action(NAMED(OnClickCell));
    m.Action(NAMED(OnClickCheckOverlap)).Action(NAMED(OnClickCheckOverlapOf)).Action(NAMED(OnClickOpenClanName));
    m.Action(NAMED(OnClickArenaGrade)).Action(NAMED(OnChangeArenaGrade)).Action(NAMED(OnClickJoinWay));
    m.Action(NAMED(OnClickCreateClan));
}

void ClanTabCreate::OnCreate()
{
    ClanTabBase::OnCreate();
    mText_ArenaGrade->SetTextId(StringConstants::CLAN_SORT_ALL);
    mText_JoinWay->SetTextId(StringConstants::CLAN_CREATE_CONDITION_APPROVE);
    mDropdown_ClanArenaGrade->SetOptions(TierOptions());
    // The list asks here for the selection instead of keeping it, so UpdateSelection must follow a
    // change of mLastSelectedIcon.
    mScrollView->IsSelectedFunc = [this](int emblem) { return emblem == mLastSelectedIcon ? 1 : 0; };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnClickCell(index); });
}

bool ClanTabCreate::isCheckGold() const
{
    return User().Gold >= DataManager::GameSettings().ClanCreateGold;
}

void ClanTabCreate::Open(Rebuild rebuild)
{
    ClanTabBase::Open();
    std::vector<int> emblems(kEmblemCount);
    // Emblem ids are the numbers 0 to 9 for a kEmblemCount of 10.
    std::iota(emblems.begin(), emblems.end(), 0);
    mScrollView->SetCellData(std::move(emblems));
    mScrollView->UpdateSelection();
    ShowEmblem(*this, mImage_SelectIcon, mLastSelectedIcon);
    mInitTab = std::move(rebuild);
    mText_CreatePay->SetText(InterfaceUtility::FormatCurrency(DataManager::GameSettings().ClanCreateGold));
    mText_CreatePay->SetColor(Theme::ColorNamed(isCheckGold() ? "text" : "red"));
    mButton_CreateClan->Interactable = false;
    mText_InputFieldText->SetTextSilently("");
    mText_InputFieldBoard->SetTextSilently("");
    // These strings are what CoCreateClan sends, not the text in the fields, so they have to be
    // emptied along with the fields.
    mLastInputClanName.clear();
    mLastInputBoard.clear();
    // The join way chosen earlier survives a reopening, so its label is written from the field.
    mText_JoinWay->SetTextId(ClanTexts::JoinWay(static_cast<int>(mCurrentJoinWay)));
    mDropdown_ClanArenaGrade->SetValueSilently(0);
    mText_ArenaGrade->SetText(ClanTexts::ArenaTier(ClanConditionArenaTier::All));

    const ClanInfo& clan = MyClan();
    // An ID of 0 means no clan. A pending request, like no clan at all, brings up the search tab;
    // a member waits for the clan event of the Create page instead.
    if (clan.ID != 0 && clan.UserJoinType == Enumerations::ClanJoinState::Pending)
    {
        User().JoinWaitClans.clear();
        SetTabSearchActive(true);
    }
    else if (clan.ID != 0 && clan.UserJoinType == Enumerations::ClanJoinState::Member)
    {
        User().JoinWaitClans.clear();
        Start(ClanEvents::CoWaitForClanEvent(ClanEvents::Page::Create));
    }
    else
        SetTabSearchActive(true);
}

void ClanTabCreate::OnClickCell(int index)
{
    mLastSelectedIcon = mScrollView->CellData().at(index);
    ShowEmblem(*this, mImage_SelectIcon, mLastSelectedIcon);
    mScrollView->UpdateSelection();
}

// A changed name needs a new check before the clan can be founded.
void ClanTabCreate::OnValueEndEditClanName(std::string text)
{
    // Has to compare before the new name is stored. Ending the edit with the same text leaves a
    // passed check standing.
    if (text != mLastInputClanName)
        mButton_CreateClan->Interactable = false;
    mLastInputClanName = std::move(text);
}

void ClanTabCreate::OnValueEndEditBoard(std::string text)
{
    mLastInputBoard = std::move(text);
}

void ClanTabCreate::OnClickCheckOverlap()
{
    OnClickCheckOverlapOf(mText_InputFieldText->Text());
}

// The name that was checked is the one sent, and the one that founds the clan.
void ClanTabCreate::OnClickCheckOverlapOf(std::string text)
{
    if (text.empty())
        return;
    // Stores the name before the request starts, since CoCheckName later compares it with
    // mLastInputClanName and would drop the answer otherwise.
    OnValueEndEditClanName(text);
    Start(CoCheckName(std::move(text)));
}

Routine ClanTabCreate::CoCheckName(std::string name)
{
    if (!ShellOpeners::PassesNameRules(name))
        co_return;
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::CheckClanNameRequest{.Name = name});
    co_await request;
    // The player may type while the request is out. If "Aster" was sent and the stored name is now
    // "Asterion", the answer belongs to the old name and is dropped.
    if (!request.IsSucceeded() || name != mLastInputClanName)
        co_return;
    // A name that the server calls taken is not available, whatever the answer's success.
    if (!request.Result().Result)
    {
        ClanPrompts::Tell(StringTable::GetString(StringConstants::CHECK_CLAN_NAME_FAIL));
        co_return;
    }
    ClanPrompts::Tell(StringTable::GetString(StringConstants::CHECK_CLAN_NAME_SUCCESS));
    NameChecked();
}

void ClanTabCreate::NameChecked()
{
    // A free name is not enough: without the gold the button stays off.
    mButton_CreateClan->Interactable = isCheckGold();
}

void ClanTabCreate::OnClickOpenClanName()
{
    if (!ShellOpeners::HasHub())
        return;
    ShellOpeners::OpenClanNameInput([this](std::string name) {
        // The name that comes back counts as checked: it is stored directly, and NameChecked
        // follows without a request from here.
        mLastInputClanName = name;
        mText_InputFieldText->SetTextSilently(name);
        NameChecked();
    });
}

void ClanTabCreate::OnClickArenaGrade()
{
    mCurrentArenaTier = InterfaceUtility::SetClanConditionArenaGrade(mCurrentArenaTier, *mText_ArenaGrade);
    // Keeps the drop-down in step, because CoCreateClan reads the tier from there.
    mDropdown_ClanArenaGrade->SetValueSilently(static_cast<int>(mCurrentArenaTier));
}

void ClanTabCreate::OnChangeArenaGrade(int tier)
{
    mCurrentArenaTier = static_cast<ClanConditionArenaTier>(tier);
    mText_ArenaGrade->SetText(ClanTexts::ArenaTier(mCurrentArenaTier));
}

void ClanTabCreate::OnClickJoinWay()
{
    mCurrentJoinWay = Toggled(mCurrentJoinWay);
    mText_JoinWay->SetTextId(ClanTexts::JoinWay(static_cast<int>(mCurrentJoinWay)));
}

void ClanTabCreate::OnClickCreateClan()
{
    Start(CoCreateClan());
}

Routine ClanTabCreate::CoCreateClan()
{
    // A copy, so that the name the player confirms is the one sent even if the field changes while
    // the question is open.
    const std::string name = mLastInputClanName;
    if (!co_await ClanPrompts::Ask(
            StringTable::GetFormatString(StringConstants::CLAN_ASK_CREATE, {{"ClanName", name}})))
        co_return;
    // Open puts the drop-down back to 0 but leaves mCurrentArenaTier alone, so the drop-down's
    // value is the one that counts.
    mCurrentArenaTier = static_cast<ClanConditionArenaTier>(mDropdown_ClanArenaGrade->Value());
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::CreateClanRequest{.ClanName = name,
                                           .EmblemId = mLastSelectedIcon,
                                           .Introduction = mLastInputBoard,
                                           .Notice = "",
                                           .JoinArenaRank = static_cast<int>(mCurrentArenaTier),
                                           .JoinType = static_cast<int>(mCurrentJoinWay),
                                           .TeamCP = User().GetFirstSoulPartyPower()});
    co_await request;
    // A ClanId of 0 is treated as a failure even when the request succeeded.
    if (!request.IsSucceeded() || request.Result().ClanId == 0)
        co_return;
    request.Result().Apply();

    auto info = NetworkManager::Instance().SendRequest(NetworkMessages::ClanInfoRequest{}, {.Background = true});
    co_await info;
    // The clan exists by now. A failed reload leaves the page open, but the chat, the message and
    // the tracking below still follow, with the id from the first answer.
    if (info.IsSucceeded())
    {
        info.Result().Apply();
        Close();
        InitTab();
    }
    if (ShellOpeners::HasHub())
        SocialOpeners::JoinClanChat(static_cast<uint64_t>(request.Result().ClanId));
    ClanPrompts::Tell(StringTable::GetString(StringConstants::CLAN_CREATED));
    AppTracker::Instance().CreateClan();
}
