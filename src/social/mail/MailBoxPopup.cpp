/*
 * Loads the waiting mails, sorts them into three tabs by kind of reward and lets the player take
 * one or all of them; a fourth tab shows the log of received mails. CoLoadMail() refills
 * mLoadedMails, recomputes the tab marks and ends in OnChangeTypeButton(), which filters the list
 * for mCurrentSorting or starts the log load. Receiving runs a request, Apply() on its result, the
 * gains popup and then a fresh CoLoadMail(). Selection tickets open a choice window instead.
 * mIsCurrentlyLoading holds back tab drawing, refresh and receive-all while a load runs.
 */
#include "social/mail/MailBoxPopup.h"

#include "core/assets/BundleNames.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Label.h"
#include "items/ItemOpeners.h"
#include "net/NetworkManager.h"
#include "net/messages/MailMessages.h"
#include "shell/lobby/LobbyOpeners.h"
#include "souls/SoulOpeners.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/GatedLog.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/window/Navigation.h"

using Enumerations::ItemType;
using Enumerations::MainPanelType;
using Enumerations::RewardType;
using Enumerations::UsableItemType;
using NetworkMessages::ReceiveMailResponse;

REGISTER_COMPONENT(MailBoxPopup);

namespace
{
constexpr int kMaxMails = 100;

void LobbyMailCleared()
{
    LobbyOpeners::ClearMailBadge();
}

// The grade of a soul ticket; 0 when it names none.
int TicketGrade(const ProtoData::UsableItemProto& ticket)
{
    // The first GRADE property decides; a value that is no number gives 0 as well.
    for (const auto& property : ticket.MainProperties)
        if (property.Type == "GRADE")
            return Strings::TryParse<int>(property.Value).value_or(0);
    return 0;
}

// Takes the gains by value, so the routine's own frame keeps them while the popups wait. New souls
// are shown one after another, once the reward popup is done.
Routine ShowGains(ReceiveMailResponse::ApplyResult gains, int text)
{
    co_await PopupManager::Instance()
        ->OpenReward()
        .SetTitle(StringConstants::POPUP_MAIL_REWARD_TITLE)
        .SetContents(text)
        .SetYes(StringConstants::CONFIRM)
        .SetRewardItem(gains.Items)
        .AsyncResult();
    for (const Shared<BaseSoulData>& soul : gains.List_NewSouls)
        co_await PopupManager::NewSoulOpener(soul);
}
} // namespace

void MailBoxPopup::Describe(Members<MailBoxPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mMailTypeTabGroup)).Field(NAMED(mNewMarks));
    m.Field(NAMED(mMailCountText)).Field(NAMED(mText_IneventoryCount)).Field(NAMED(mText_Empty));
    m.Field(NAMED(mObj_ReceiveAll));
    m.Action(NAMED(OnChangeTypeButton)).Action(NAMED(OnCellClicked)).Action(NAMED(OnReceiveAllButton));
    m.Action(NAMED(OnRefreshMailButton)).Action(NAMED(OnClickInventoryButton)).Action(NAMED(GetUsableItems));
    m.Action(NAMED(Close));
}

bool MailBoxPopup::ShouldShown(int tab, RewardType kind, int protoId)
{
    if (protoId == 0)
        return false;
    const auto item = DataManager::Items().Find(protoId);
    if (!item)
    {
        InterfaceUtility::LogError("[뻗는거 방지용] Not Found Key Error : " + std::to_string(protoId));
        return false;
    }
    const bool usable = item->eType == ItemType::USABLE;
    // Each mail falls in exactly one of tabs 0 to 2: a usable item in 0, another item or a card
    // piece in 2, other rewards in 1. Numbers past 2 use the filter of 2.
    switch (tab)
    {
    case 0: return kind == RewardType::ITEM && usable;
    case 1: return kind != RewardType::CARD_PIECE && kind != RewardType::ITEM;
    default: return (kind == RewardType::ITEM && !usable) || kind == RewardType::CARD_PIECE;
    }
}

// Returns the lowest marked tab: marks {false, true, true} give 1, and no marks give -1, which
// HasNewMail() reads as nothing new.
int MailBoxPopup::NewMailTabIndex() const
{
    const auto marked = std::ranges::find(mMarks, true);
    return marked == mMarks.end() ? -1 : static_cast<int>(marked - mMarks.begin());
}

bool MailBoxPopup::AnyInTab(int tab) const
{
    return std::ranges::any_of(mLoadedMails, [tab](const Shared<MailData>& mail) {
        return ShouldShown(tab, mail->RewardType, mail->RewardProtoID);
    });
}

void MailBoxPopup::RecomputeMarks()
{
    for (int tab = 0; tab < kMarkedTabs; ++tab)
        mMarks[tab] = AnyInTab(tab);
    // Mark objects beyond the three filtered tabs, if the window has them, are switched off.
    for (size_t tab = 0; tab < mNewMarks.size(); ++tab)
        mNewMarks[tab]->SetActive(tab < mMarks.size() && mMarks[tab]);
}

WindowResult<> MailBoxPopup::Open()
{
    // The marks are those of the last load, since the new one starts only after the window opens;
    // with none set, tab 0 is taken.
    mCurrentSorting = std::max(NewMailTabIndex(), 0);
    const WindowResult<> result = OpenWindow();
    Start(CoLoadMail());
    return result;
}

WindowResult<> MailBoxPopup::OpenWithOpenCard()
{
    mCurrentSorting = std::max(NewMailTabIndex(), 0);
    const WindowResult<> result = OpenWindow();
    mMailTypeTabGroup->SelectTabWithoutCallback(mCurrentSorting);
    Start(CoWaitTutorial());
    return result;
}

Routine MailBoxPopup::CoWaitTutorial()
{
    // The load must finish first, as its last step is what fills the cell data read below.
    co_await CoLoadMail();
    if (mScrollView->CellData().empty())
        co_return;
    mLastSelectedMailData = mScrollView->CellData().front();
    co_await CoWaitForOpenUsableItems(0);
}

void MailBoxPopup::ShowCounts(bool shown)
{
    mMailCountText->Owner().SetActive(shown);
    mText_IneventoryCount->Owner().SetActive(shown);
}

void MailBoxPopup::WriteCounts()
{
    const UserData& user = *DataManager::UserData();
    mMailCountText->SetText(Format("{0}/{1}", mLoadedMails.size(), kMaxMails));
    mText_IneventoryCount->SetText(Format("{0}/{1}", user.GetCurrentInventoryCount(), user.MaxInventoryCount()));
}

Routine MailBoxPopup::CoLoadMail()
{
    mIsCurrentlyLoading = true;
    ShowCounts(false);
    mScrollView->Owner().SetActive(false);
    mText_Empty->Owner().SetActive(false);
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::LoadMailRequest{}, {.Background = true});
    co_await request;
    // A failed request leaves the counts hidden and mLoadedMails as it was.
    if (request.IsSucceeded())
    {
        mLoadedMails = request.Result().Mails;
        WriteCounts();
        RecomputeMarks();
        mScrollView->Owner().SetActive(true);
        ShowCounts(true);
        if (!HasNewMail())
            LobbyMailCleared();
    }
    // Must be false before OnChangeTypeButton() below, which otherwise only stores the tab and
    // returns.
    mIsCurrentlyLoading = false;
    // The log tab asks the filter of the items tab here, like any tab past it.
    if (!AnyInTab(mCurrentSorting) && HasNewMail())
        mCurrentSorting = NewMailTabIndex();
    mMailTypeTabGroup->SelectTabWithoutCallback(mCurrentSorting);
    OnChangeTypeButton(mCurrentSorting);
}

void MailBoxPopup::OnChangeTypeButton(int tab)
{
    // Stored even during a load, so that the running load can pick up the tab last tapped. Values
    // out of range are pulled in: -1 becomes 0 and 7 becomes 3.
    mCurrentSorting = std::clamp(tab, 0, kTabCount - 1);
    if (mIsCurrentlyLoading)
        return;
    if (mCurrentSorting == kLogTab)
    {
        Start(CoLoadMailLog());
    }
    else
    {
        mObj_ReceiveAll->SetActive(mCurrentSorting != 0);
        std::vector<Shared<MailData>> shown;
        for (const Shared<MailData>& mail : mLoadedMails)
            if (ShouldShown(mCurrentSorting, mail->RewardType, mail->RewardProtoID))
                shown.push_back(mail);
        // Filled even when hidden: after a failed load the list stays hidden until a load succeeds.
        mScrollView->SetCellData(std::move(shown));
        mScrollView->SetNormalizedPosition(1);
        if (!HasNewMail())
            LobbyMailCleared();
    }
    ShowEmptyIfNeeded();
}

Routine MailBoxPopup::CoLoadMailLog()
{
    mIsCurrentlyLoading = true;
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::LogMailRequest{}, {.Background = true});
    co_await request;
    if (request.IsSucceeded())
    {
        mLoadedLogs = request.Result().Mails;
        // Newest first. An entry without a date compares as a default DateTime, and equal dates
        // keep the order they came in.
        std::ranges::stable_sort(mLoadedLogs, std::greater{},
                                 [](const Shared<MailData>& mail) { return mail->ReceiveDate.value_or(DateTime()); });
    }
    mIsCurrentlyLoading = false;
    // A tab tapped while the log loaded wins.
    if (mCurrentSorting != kLogTab)
    {
        OnChangeTypeButton(mCurrentSorting);
        co_return;
    }
    // A failed mail load may have left the list hidden.
    mScrollView->Owner().SetActive(true);
    mScrollView->SetCellData(mLoadedLogs);
    mScrollView->SetNormalizedPosition(1);
    ShowEmptyIfNeeded();
}

void MailBoxPopup::ShowEmptyIfNeeded()
{
    mText_Empty->Owner().SetActive(mScrollView->CellData().empty());
}

void MailBoxPopup::OnRefreshMailButton()
{
    if (!mIsCurrentlyLoading)
        Start(CoLoadMail());
}

// Null for an index outside the list, which the callers take as nothing to do.
Shared<MailData> MailBoxPopup::ShownAt(int index) const
{
    const auto& shown = mScrollView->CellData();
    return index >= 0 && index < std::ssize(shown) ? shown[index] : nullptr;
}

void MailBoxPopup::OnCellClicked(int index)
{
    const Shared<MailData> mail = ShownAt(index);
    // An entry already received, such as those CoReceiveSingle() puts in the log, ignores the tap.
    if (!mail || mail->RewardReceived)
        return;
    mLastSelectedMailData = mail;
    const auto item = DataManager::Items().Find(mail->RewardProtoID);
    if (mail->RewardType == RewardType::ITEM && item && item->eType == ItemType::USABLE)
        GetUsableItems(index);
    else
        Start(CoReceiveSingle(index));
}

void MailBoxPopup::GetUsableItems(int index)
{
    if (!mLastSelectedMailData)
        mLastSelectedMailData = ShownAt(index);
    if (mLastSelectedMailData)
        Start(CoWaitForOpenUsableItems(index));
}

Routine MailBoxPopup::CoReceiveSingle(int index)
{
    // Held here across the waits: the list may be refilled in the meantime, and the index would
    // then name another mail.
    const Shared<MailData> mail = ShownAt(index);
    if (!mail)
        co_return;
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ReceiveMailRequest{.MailID = mail->ID});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    ReceiveMailResponse::ApplyResult gains = request.Result().Apply();

    // Compares pointers, so it removes this very mail object. The log gets a copy marked as
    // received, put first to keep the newest on top, and the mail object itself stays unchanged.
    std::erase(mLoadedMails, mail);
    auto received = std::make_shared<MailData>(*mail);
    received->RewardReceived = true;
    received->ReceiveDate = DateTime::UtcNow();
    mLoadedLogs.insert(mLoadedLogs.begin(), received);
    WriteCounts();

    co_await ShowGains(std::move(gains), StringConstants::POPUP_MAIL_REWARD_DESCRIPTION);
    // The server's list then replaces the one edited above.
    co_await CoLoadMail();
}

void MailBoxPopup::OnReceiveAllButton()
{
    if (mIsCurrentlyLoading)
        return;
    if (mLoadedMails.empty())
    {
        ToastManager::Show(StringConstants::TOAST_MAIL_REWARD_DESCRIPTION_NOMAIL);
        return;
    }
    Start(CoReceiveAll());
}

Routine MailBoxPopup::CoReceiveAll()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ReceiveAllMailRequest{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    int text = StringConstants::POPUP_MAIL_REWARD_DESCRIPTION;
    // NotGetMail ends here with nothing applied or reloaded; the two limit results still apply
    // their gains and only change the text.
    switch (request.Result().ReceiveResult)
    {
    case ReceiveMailResponse::ReceiveAllResult::NotGetMail:
        ToastManager::Show(StringConstants::TOAST_MAIL_REWARD_DESCRIPTION_NOMAIL);
        co_return;
    case ReceiveMailResponse::ReceiveAllResult::MaxMailCount:
        text = StringConstants::POPUP_MAIL_REWARD_DESCRIPTION_MAXMAIL;
        break;
    case ReceiveMailResponse::ReceiveAllResult::MaxInventoryCount:
        text = StringConstants::POPUP_MAIL_REWARD_DESCRIPTION_MAXINVEN;
        break;
    default: break;
    }
    ReceiveMailResponse::ApplyResult gains = request.Result().Apply();
    // Starts at 1 because tab 0 holds the usable items, where the receive-all button is hidden;
    // CoLoadMail() works out the real marks afterwards.
    for (int tab = 1; tab < kMarkedTabs; ++tab)
    {
        mMarks[tab] = false;
        if (tab < std::ssize(mNewMarks))
            mNewMarks[tab]->SetActive(false);
    }
    co_await ShowGains(std::move(gains), text);
    co_await CoLoadMail();
}

Routine MailBoxPopup::CoWaitForOpenUsableItems(int index)
{
    // Copied, since a tap on another cell can change the member while a choice window is open.
    const Shared<MailData> mail = mLastSelectedMailData;
    const auto ticket = DataManager::Items()[mail->RewardProtoID].As<ProtoData::UsableItemProto>();
    // A reward that is no usable item, or one that CanReceiveAllAtMailBox() accepts, needs no
    // choice window.
    if (!ticket || ticket->CanReceiveAllAtMailBox())
    {
        co_await CoReceiveSingle(index);
        co_return;
    }
    const bool bagFull = DataManager::UserData()->IsInventoryMax();
    switch (ticket->eSubType)
    {
    case UsableItemType::RUNESELECTTICKET:
        // With a full bag the max-inventory popup replaces the rune choice; the other choices here
        // open without this check.
        if (bagFull)
            co_await PopupManager::Instance()->OpenMaxInventory();
        else
            co_await ItemOpeners::OpenRuneChoice(*mail);
        break;
    case UsableItemType::SOULSELECTTICKET: co_await SoulOpeners::OpenSoulChoice(TicketGrade(*ticket), mail->ID); break;
    case UsableItemType::SKILLBOOKSELECT:
        co_await ItemOpeners::OpenItemChoice(*mail, ticket->GetSkillBookList());
        break;
    case UsableItemType::JOBTOKENSELECT: co_await ItemOpeners::OpenItemChoice(*mail, ticket->GetJobTokenList()); break;
    case UsableItemType::EQUIPMENTSELECT:
        co_await ItemOpeners::OpenItemChoice(*mail, ticket->GetEquipmentList());
        break;
    default:
        if (bagFull)
            co_await PopupManager::Instance()->OpenMaxInventory();
        co_await CoReceiveSingle(index);
        co_return;
    }
    // Reached after a choice window or the full-bag popup; a fresh load shows which mails are
    // left.
    co_await CoLoadMail();
}

void MailBoxPopup::OnClickInventoryButton()
{
    Navigation::Goto(MainPanelType::Inventory);
}

void MailBoxPopup::Close()
{
    CloseWindow();
}

void MailBoxPopup::OnBackButton()
{
    // Close() alone leaves this flag as it is.
    mIsCurrentlyLoading = false;
    Close();
}
