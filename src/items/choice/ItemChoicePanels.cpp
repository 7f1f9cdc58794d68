/*
 * Lets the player pick one item or rune from a mail's ticket and claims the mail with that pick.
 * Opening a panel stores the mail id, clears the old pick, fills the list and selects the first
 * row; a click then moves the pick and the details beside it. The claim is a coroutine that asks
 * for confirmation, sends the request, applies the answer, shows what was received and closes the
 * panel. The item panel is given its offers, while the rune panel collects its own from the
 * prototypes of one level.
 */
#include "items/choice/ItemChoicePanels.h"

#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/MailData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/MailMessages.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/lists/RewardScrollView.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/SlotRules.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/window/UIAnimation.h"

REGISTER_COMPONENT(MainItemChoicePanel);
REGISTER_COMPONENT(PopupRuneChoiceResult);
REGISTER_COMPONENT(MainRuneChoicePanel);

namespace
{
constexpr int kTextConfirmTitle = 893;
constexpr int kTextConfirm = 700102;

// Both panels share this question; the caller waits for the result and reads true from it when the
// player agreed.
WindowResult<bool> AskToChoose(const ProtoData::ItemProto& picked)
{
    return PopupManager::Instance()
        ->Open()
        .SetSampleYesNo(kTextConfirmTitle, StringTable::GetFormatString(
                                               kTextConfirm, {{"RuneName", StringTable::GetString(picked.iName)}}))
        .AsyncResult();
}
} // namespace

void MainItemChoicePanel::Describe(Members<MainItemChoicePanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mTabTitleText)).Field(NAMED(mSelectedNameText));
    m.Field(NAMED(mSelectedDescText)).Field(NAMED(mSelectedItemSlot));
    m.Action(NAMED(OnItemClicked)).Action(NAMED(OnSummonClicked)).Action(NAMED(Close));
}

void MainItemChoicePanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    mScrollView->IsSelectedFunc = [this](const ItemRepresentation& entry) {
        // Until something is picked no row is marked. Rows hold prototype ids here, in the 64 bits
        // of an entry id, hence the cast.
        return mProto && entry.ID == static_cast<uint64_t>(mProto->ID) ? 1 : 0;
    };
}

WindowResult<> MainItemChoicePanel::Open(const MailData& mail, std::vector<ItemRepresentation> offers)
{
    mMailID = mail.ID;
    // Without this an empty list of offers would keep the pick of the last opening, because
    // OnItemClicked(0) returns early when there is no row.
    mProto = nullptr;
    const WindowResult<> result = OpenWindow();
    mTabTitleText->SetTextId(DataManager::Items()[mail.RewardProtoID]->iName);
    mScrollView->SetCellData(std::move(offers));
    // Has to follow SetCellData, since the click handler looks the entry up in the list's own
    // data.
    OnItemClicked(0);
    return result;
}

void MainItemChoicePanel::OnItemClicked(int index)
{
    const auto& entries = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(entries))
        return;
    mProto = DataManager::Items()[static_cast<int>(entries[index].ID)];
    mCount = entries[index].Count;
    mScrollView->UpdateSelection();
    mSelectedNameText->SetTextId(mProto->iName);
    mSelectedDescText->SetTextId(mProto->iDescription);
    // The slot shows a single piece whatever the offer's count; the count appears in the reward
    // popup.
    mSelectedItemSlot->SetupProtoItem(mProto->ID, 1);
}

void MainItemChoicePanel::OnSummonClicked()
{
    if (mProto)
        Start(CoSummon());
}

Routine MainItemChoicePanel::CoSummon()
{
    // The pick and its count are copied before the first wait, so a click on another row meanwhile
    // cannot change what is confirmed, claimed and shown.
    const Shared<ProtoData::ItemProto> picked = mProto;
    const int count = mCount;
    const WindowResult<bool> answer = AskToChoose(*picked);
    co_await answer;
    // A refusal leaves the panel open with its pick, so the player can choose again.
    if (!answer.Value())
        co_return;
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::SelectReceiveMailRequest{.MailID = mMailID, .SelectID = picked->ID});
    co_await request;
    if (!request.IsSucceeded())
    {
        // A failed claim closes the panel without showing a reward.
        Close();
        co_return;
    }
    // The owned items in the answer are shown by their own ids, with the count of the offer. An
    // offer of 3 that comes back as one item with id 50 gives one entry, 50 with 3.
    const auto claimed = request.Result().Apply();
    std::vector<ItemRepresentation> rewards;
    for (const auto& [id, item] : claimed.Items)
        rewards.push_back(ItemRepresentation::Owned(id, count));
    // When the answer brings no items, the prototype stands in, so the popup has something to
    // show.
    if (rewards.empty())
        rewards.push_back(ItemRepresentation::Prototype(picked->ID, count));
    co_await PopupManager::Instance()
        ->OpenReward()
        .SetTitle(StringConstants::POPUP_TITLE_NOTICE)
        .SetContents(StringConstants::POPUP_MAIL_REWARD_DESCRIPTION)
        .SetYes(StringConstants::CONFIRM)
        .SetRewardItem(rewards)
        .AsyncResult();
    // Comes after the wait for the reward popup, so the panel stays up behind it until the player
    // confirms.
    Close();
}

void PopupRuneChoiceResult::Describe(Members<PopupRuneChoiceResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mNameText)).Field(NAMED(mDescText)).Field(NAMED(mItemSlot));
    m.Action(NAMED(Close));
}

WindowResult<> PopupRuneChoiceResult::Open(const std::string& name, const std::string& description,
                                           const ItemRepresentation& rune)
{
    // The rune panel switches this object off when it opens, so it must be switched on again
    // before the window is shown.
    Owner().SetActive(true);
    const WindowResult<> result = OpenWindow();
    mNameText->SetText(name);
    mDescText->SetText(description);
    mItemSlot->Setup(rune);
    InterfaceExtensionMethods::PlayUIAnimation(*this, "In", false);
    return result;
}

void MainRuneChoicePanel::Describe(Members<MainRuneChoicePanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTitleText)).Field(NAMED(mReceivedPopup)).Field(NAMED(mScrollView));
    m.Field(NAMED(mSelectedNameText)).Field(NAMED(mSelectedDescText)).Field(NAMED(mSelectedItemSlot));
    m.Field(NAMED(mTabGroup));
    m.Action(NAMED(OnItemClicked)).Action(NAMED(OnTabClicked)).Action(NAMED(OnSummonClicked)).Action(NAMED(Close));
}

void MainRuneChoicePanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    mScrollView->IsSelectedFunc = [this](const ItemRepresentation& entry) {
        return mProto && entry.ID == static_cast<uint64_t>(mProto->ID) ? 1 : 0;
    };
}

WindowResult<> MainRuneChoicePanel::Open(const MailData& mail)
{
    // The ticket's second parameter is the rune level. A reward that is not a usable item gives
    // level 0.
    const auto ticket = DataManager::Items()[mail.RewardProtoID].As<ProtoData::UsableItemProto>();
    return Open(mail.ID, ticket ? ticket->IntParameter(1) : 0);
}

WindowResult<> MainRuneChoicePanel::Open(uint64_t mailId, int level)
{
    // Hides a result popup that may still be showing from an earlier claim.
    mReceivedPopup->Owner().SetActive(false);
    mMailID = mailId;
    mProto = nullptr;
    const WindowResult<> result = OpenWindow();
    // When the lookup gives 0 for the level, the title keeps the text it had.
    if (const int title = ValueOr(StringConstants::ITEM_RUNE_SELECT_SUMMON_NAMES, level))
        mTitleText->SetTextId(title);
    mItemList.clear();
    // Keeps the runes whose level matches exactly, one piece each. The tabs filter this list later
    // without reading the prototypes again.
    for (const auto& item : DataManager::Items().Values())
        if (const auto rune = item.As<ProtoData::RuneItemProto>(); rune && rune->Level == level)
            mItemList.push_back(ItemRepresentation::Prototype(rune->ID, 1));
    // Selected without the callback because the lines below fill the list themselves; OnTabClicked
    // would do it a second time.
    mTabGroup->SelectTabWithoutCallback(0);
    mScrollView->SetCellData(mItemList);
    OnItemClicked(0);
    return result;
}

void MainRuneChoicePanel::OnItemClicked(int index)
{
    const auto& entries = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(entries))
        return;
    mProto = DataManager::Items()[static_cast<int>(entries[index].ID)].As<ProtoData::RuneItemProto>();
    mScrollView->UpdateSelection();
    mSelectedNameText->SetTextId(mProto->iName);
    // The description is built from the rune's main property and its value, not taken from a text
    // id as in the item panel.
    mSelectedDescText->SetText(
        DescriptionStringHelper::BuildPropertyString(mProto->MainProperty.Type, mProto->MainProperty.Value));
    mSelectedItemSlot->SetupProtoItem(mProto->ID, 1);
}

void MainRuneChoicePanel::OnTabClicked(int tab)
{
    // The first tab shows the whole list and keeps the current pick, while the other tabs filter
    // by the rune's subtype and move the pick to their first row.
    if (tab <= 0)
    {
        mScrollView->SetCellData(mItemList);
        mScrollView->UpdateSelection();
        return;
    }
    std::vector<ItemRepresentation> shown;
    for (const ItemRepresentation& entry : mItemList)
        if (InterfaceUtility::IsAvailablAtTab(
                DataManager::Items()[static_cast<int>(entry.ID)].As<ProtoData::RuneItemProto>()->eSubType, tab))
            shown.push_back(entry);
    mScrollView->SetCellData(std::move(shown));
    OnItemClicked(0);
}

void MainRuneChoicePanel::OnSummonClicked()
{
    if (mProto)
        Start(CoWaitSummon());
}

Routine MainRuneChoicePanel::CoWaitSummon()
{
    const Shared<ProtoData::RuneItemProto> picked = mProto;
    const WindowResult<bool> answer = AskToChoose(*picked);
    co_await answer;
    if (!answer.Value())
        co_return;
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::SelectReceiveMailRequest{.MailID = mMailID, .SelectID = picked->ID});
    co_await request;
    if (!request.IsSucceeded())
    {
        Close();
        co_return;
    }
    const auto claimed = request.Result().Apply();
    // Souls that came with the claim are presented one at a time, and the rune's own popup follows
    // when the last of them has closed.
    for (const Shared<BaseSoulData>& soul : claimed.List_BaseSoul)
        co_await PopupManager::NewSoulOpener(soul);
    // The name and description are reused from this panel's labels, so the main property need not
    // be formatted again.
    co_await mReceivedPopup->Open(mSelectedNameText->Text(), mSelectedDescText->Text(),
                                  ItemRepresentation::Prototype(picked->ID, 1));
    Close();
}
