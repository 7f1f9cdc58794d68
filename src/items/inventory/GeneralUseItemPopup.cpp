/*
 * Lets the player pick how many of one held item to use, asks the server to use them, and answers
 * true once that has worked. The opener registered with the popup manager looks for the ticket
 * stack: with one it opens this window, without one it shows a notice or a store offer instead.
 * Each change of the number passes through RefreshQuantity, which brings it into range before it
 * is shown or sent. Success and dismissal both leave through Close, which plays the closing
 * animation before the result is given.
 */
#include "items/inventory/GeneralUseItemPopup.h"

#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/ItemStacks.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "net/NetworkError.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "store/StoreOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/lists/RewardScrollView.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"

REGISTER_COMPONENT(GeneralUseItemPopup);

namespace
{
// The error's code doubles as a text id, so the notice shows the text kept under that number.
constexpr int kTextNoPointsInBattle = NetworkErrorExtension::Code(NetworkError::LowBattlePoint);
constexpr int kTextAddPoints = 1000105;

// Filled during static initialisation, so other code can open this window through PopupManager
// without including this class.
const bool kRegistered = PopupManager::BattlePointTicketOpener.Fill([](bool isBattle) {
    if (const auto popup = GeneralUseItemPopup::Instance())
        popup->OpenUseBattlePointTicket(isBattle);
});
} // namespace

void GeneralUseItemPopup::Describe(Members<GeneralUseItemPopup>& m)
{
    // Optional parts are tested before use; the quantity text and the scroll view are not, so the
    // template has to link them.
    m.Base<WindowBase>().Optional(NAMED(mTitleText)).Optional(NAMED(mTitleText2)).Optional(NAMED(mContentsText));
    m.Field(NAMED(mQuantityText)).Optional(NAMED(mQuantityObj)).Field(NAMED(mScrollView));
    m.Action(NAMED(OnEndEditCount)).Action(NAMED(OnIncreaseClicked)).Action(NAMED(OnDecreaseClicked));
    m.Action(NAMED(OnClickMax)).Action(NAMED(OnClickMin)).Action(NAMED(OnConfirmClicked)).Action(NAMED(OnBackButton));
}

void GeneralUseItemPopup::OnCreate()
{
    PopupWindow<bool>::OnCreate();
    sInstance = this;
}

Ref<GeneralUseItemPopup> GeneralUseItemPopup::Instance()
{
    // The result of Instantiate is not used, because OnCreate stores the new popup in sInstance.
    // Without a popup manager nothing is made, and the answer can be null.
    if (!sInstance && PopupManager::Instance())
        Template::Require("PopupUseItem")->Instantiate<GeneralUseItemPopup>(&PopupManager::Instance()->Owner());
    return sInstance;
}

Shared<ItemData> GeneralUseItemPopup::GetBattlePointTicketItem()
{
    Shared<ItemData> ticket;
    for (const auto& [id, item] : DataManager::UserData()->Items)
    {
        if (item->ProtoID != kBattlePointTicket)
            continue;
        // With two stacks of 3 and 4 tickets the answer is null, so the count reads 0 and the
        // player is treated as having none.
        if (ticket)
            return nullptr;
        ticket = item;
    }
    return ticket;
}

int GeneralUseItemPopup::GetBattlePointTicketItemCount()
{
    const auto ticket = GetBattlePointTicketItem();
    return ticket ? ticket->Count : 0;
}

WindowResult<bool> GeneralUseItemPopup::OpenUseBattlePointTicket(bool isBattle)
{
    if (const auto ticket = GetBattlePointTicketItem(); ticket && ticket->Count != 0)
    {
        if (mTitleText)
        {
            mTitleText->SetTextId(StringConstants::POPUP_TITLE_USE_BP_TICKET);
            mTitleText->Owner().SetActive(false);
        }
        if (mTitleText2)
            mTitleText2->SetTextId(StringConstants::POPUP_TITLE_USE_BP_TICKET);
        // A player who is not short of points is only offered the ticket.
        const IntervalPoint& points = DataManager::UserData()->BattlePoint;
        if (mContentsText)
            mContentsText->SetTextId(points.Current < points.Max ? StringConstants::POPUP_USE_BP_TICKET_DESCRIPTION
                                                                 : kTextAddPoints);
        return Open(ticket, true, true, nullptr);
    }
    PopupBase& popup = PopupManager::Instance()->Open();
    if (isBattle)
        return popup.SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextNoPointsInBattle).AsyncResult();
    return popup
        .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, StringConstants::POPUP_NOTENOUGH_BP_TICKE_DESCRIPTION)
        .OnComplete([](bool yes) {
            if (yes)
                StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::COUNSUMABLE);
        })
        .AsyncResult();
}

WindowResult<bool> GeneralUseItemPopup::Open(Shared<ItemData> item, bool bCanControlQuantity, bool,
                                             std::function<void(bool)> onComplete)
{
    mItemData = std::move(item);
    const WindowResult<bool> result = OpenWindowAnimated();
    mScrollView->ShowRow({ItemRepresentationExtension::GetItemRepresentation(*mItemData, mItemData->Count)});
    mOnCompleteCallback = std::move(onComplete);
    OptionalParts::Show(mQuantityObj, bCanControlQuantity);
    mQuantity = 1;
    mHaveCount = mItemData->Count;
    RefreshQuantity();
    return result;
}

void GeneralUseItemPopup::RefreshQuantity()
{
    // The lower bound is applied first, so the upper ones win: 25 typed with 7 held gives min(25,
    // 10, 7) = 7, and with 0 held the result is 0, not 1.
    mQuantity = std::min({std::max(mQuantity, 1), USE_MAX_COUNT, mHaveCount});
    mQuantityText->SetTextSilently(InterfaceUtility::FormatCurrency(mQuantity));
}

void GeneralUseItemPopup::OnEndEditCount(std::string text)
{
    std::string digits;
    // Separators are dropped with the other non-digits, so "1,200" reads as 1200 and is later cut
    // to 10 or less. The cast is needed because isdigit is undefined for negative char values.
    std::ranges::copy_if(text, std::back_inserter(digits),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    // More digits than a count can have make the largest count.
    mQuantity = digits.empty() ? 0 : digits.size() > 6 ? USE_MAX_COUNT : std::stoi(digits);
    // The sign was filtered out above, so -5 would read as 5. Setting 0 lets RefreshQuantity raise
    // it to 1 instead.
    if (!text.empty() && text.front() == '-')
        mQuantity = 0;
    RefreshQuantity();
}

void GeneralUseItemPopup::OnIncreaseClicked()
{
    ++mQuantity;
    RefreshQuantity();
}

void GeneralUseItemPopup::OnDecreaseClicked()
{
    --mQuantity;
    RefreshQuantity();
}

void GeneralUseItemPopup::OnClickMax()
{
    mQuantity = mHaveCount;
    RefreshQuantity();
}

void GeneralUseItemPopup::OnClickMin()
{
    mQuantity = 1;
    RefreshQuantity();
}

// With nothing to use the count is 0, and nothing is sent.
void GeneralUseItemPopup::OnConfirmClicked()
{
    if (mQuantity < 1 || !mItemData || mUsing.IsRunning())
        return;
    mUsing = Start(CoWaitUseItem(mItemData, mQuantity));
}

Routine GeneralUseItemPopup::CoWaitUseItem(Shared<ItemData> item, int count)
{
    const auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::ItemUseRequest{.ItemID = item->ID, .UseCount = count});
    co_await request;
    // A failed request leaves the window and its count as they are; the routine has ended, so the
    // player can confirm again.
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();
    ItemStacks::UseUp(*item, count);
    Close(true);
}

void GeneralUseItemPopup::Close(bool result)
{
    // Does nothing when no result is pending or the closing animation already runs, so the first
    // call decides the answer.
    if (!mResult || mClosing.IsRunning())
        return;
    mClosing = Start(CoWaitOutAnimation(result));
}

Routine GeneralUseItemPopup::CoWaitOutAnimation(bool result)
{
    co_await InterfaceExtensionMethods::PlayUIAnimation(*this, "Out", true);
    CloseWindow(result);
    // The callback is taken out before it is called, so it runs once, and a callback set by
    // reopening this popup from inside it is not wiped.
    if (const auto callback = std::exchange(mOnCompleteCallback, nullptr))
        callback(result);
}
