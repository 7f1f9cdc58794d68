/*
 * Builds a popup from chained calls: opening vacates it, hides all parts and shows one of two
 * windows, then each setter fills its part and returns the popup. An answer can arrive in three
 * ways: through the tap callbacks, the completion callback or the awaited result. Settings belong
 * to one use, so they have to be made after opening.
 */
#include "ui/popups/PopupBase.h"

#include "core/log/Debug.h"
#include "core/text/StringConstants.h"
#include "engine/ui/Toggle.h"
#include "ui/controls/TextButton.h"
#include "ui/lists/RewardScrollView.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/SafeCalls.h"
#include "ui/popups/PriceInfo.h"
#include "ui/popups/TicketOffer.h"
#include "ui/widgets/PaymentIconSlot.h"

REGISTER_COMPONENT(PopupBase);

using InterfaceExtensionMethods::SafeInvoke;

void PopupBase::Describe(Members<PopupBase>& m)
{
    m.Base<ReusedPopup>().Optional(NAMED(mBaseWindow)).Optional(NAMED(mRewardWindow));
    m.Optional(NAMED(mTitleText)).Optional(NAMED(mContentsText)).Optional(NAMED(mItemRoot));
    m.Optional(NAMED(mScrollView)).Optional(NAMED(mPriceInfo)).Optional(NAMED(mToggleButton));
    m.Optional(NAMED(mYesButton)).Optional(NAMED(mNoButton));
    m.Action(NAMED(OnYesButton)).Action(NAMED(OnNoButton)).Action(NAMED(OnToggleButton));
}

void PopupBase::Init()
{
    mCanReceiveBackButton = true;
    InterfaceUtility::SetActive({mBaseWindow, mRewardWindow, mItemRoot}, false);
    // The parts have different types, so the list is spelled out as references to their common
    // base. A template may leave out any of them, hence the test.
    for (const Ref<Component>& part : std::initializer_list<Ref<Component>>{mTitleText, mContentsText, mToggleButton,
                                                                            mPriceInfo, mYesButton, mNoButton})
    {
        if (part)
            part->Owner().SetActive(false);
    }
}

PopupBase& PopupBase::Open(bool ani)
{
    Vacate();
    // Also turns the back key on again, so ReceiveBackButton has an effect only when called after
    // opening.
    Init();
    InterfaceUtility::SetActive({mBaseWindow}, true);
    isReward = false;
    Show(ani);
    return *this;
}

PopupBase& PopupBase::OpenReward(bool ani)
{
    Vacate();
    Init();
    InterfaceUtility::SetActive({mRewardWindow}, true);
    // Lets SetRewardItem through until the next plain Open.
    isReward = true;
    Show(ani);
    return SetTitle(StringConstants::POPUP_TITLE_REWARD);
}

PopupBase& PopupBase::SetTitle(TextOrId title)
{
    // Init hid the label, so setting the text alone would not show it. The part is optional in the
    // template, but a popup that uses this setter must have it.
    mTitleText->Owner().SetActive(true);
    mTitleText->SetText(std::move(title.Text));
    return *this;
}

PopupBase& PopupBase::SetContents(TextOrId contents)
{
    mContentsText->Owner().SetActive(true);
    mContentsText->SetText(std::move(contents.Text));
    return *this;
}

PopupBase& PopupBase::SetYes(TextOrId label)
{
    // Init hid the button and nothing switches it on here; showing it is left to Setup. The same
    // holds for SetNo and SetPrice.
    mYesButton->Setup(std::move(label.Text));
    return *this;
}

PopupBase& PopupBase::SetNo(TextOrId label)
{
    mNoButton->Setup(std::move(label.Text));
    return *this;
}

PopupBase& PopupBase::SetBasicButton()
{
    return SetYes(StringConstants::CONFIRM).SetNo(StringConstants::CANCEL);
}

PopupBase& PopupBase::SetBasicPopup()
{
    return SetTitle(StringConstants::POPUP_TITLE_NOTICE).SetBasicButton();
}

PopupBase& PopupBase::SetSample(TextOrId title, TextOrId contents)
{
    return SetTitle(std::move(title)).SetContents(std::move(contents)).SetYes(StringConstants::CONFIRM);
}

PopupBase& PopupBase::SetSampleYesNo(TextOrId title, TextOrId contents)
{
    return SetSample(std::move(title), std::move(contents)).SetNo(StringConstants::CANCEL);
}

PopupBase& PopupBase::SetPrice(Enumerations::StorePaymentType type, std::string price, int subType)
{
    return SetPrice(PaymentIconExtensions::GetPaymentIconSprite(type, subType), std::move(price));
}

PopupBase& PopupBase::SetPrice(std::shared_ptr<Sprite> icon, std::string price)
{
    mPriceInfo->Setup(std::move(icon), std::move(price));
    return *this;
}

PopupBase& PopupBase::SetItem(std::vector<ItemRepresentation> items)
{
    // The root and the list are both switched on before the row is filled.
    InterfaceUtility::SetActive({mItemRoot, mScrollView->Owner()}, true);
    mScrollView->ShowRow(std::move(items));
    return *this;
}

PopupBase& PopupBase::SetRewardItem(std::vector<ItemRepresentation> items)
{
    if (isReward)
        return SetItem(std::move(items));
    // In a plain popup the items are dropped with a log entry, and the chain carries on.
    Debug::LogError("Not Reward Popup" + Owner().Name());
    return *this;
}

PopupBase& PopupBase::SetToggle(bool enabled)
{
    mToggleButton->Owner().SetActive(enabled);
    return *this;
}

PopupBase& PopupBase::OnToggle(std::function<void(bool)> callback)
{
    mOnToggle = std::move(callback);
    return *this;
}

PopupBase& PopupBase::ReceiveBackButton(bool enabled)
{
    mCanReceiveBackButton = enabled;
    return *this;
}

PopupBase& PopupBase::OnComplete(std::function<void(bool)> callback)
{
    mOnComplete = std::move(callback);
    return *this;
}

void PopupBase::OnResult(std::function<void()> confirm, std::function<void()> cancel)
{
    // Returns nothing, so it ends a chain. An omitted cancel replaces any earlier one with an
    // empty function, which Press skips.
    onConfirm = std::move(confirm);
    onCancel = std::move(cancel);
}

void PopupBase::Close(bool result, bool ani)
{
    if (ani)
        return CloseAnimated(result);
    // Dropped before EndUse, so that ending the use finds no completion callback. Close(true,
    // false) thus gives true to whoever awaits the result and calls nobody.
    mOnComplete = nullptr;
    EndUse(result);
}

void PopupBase::OnYesButton()
{
    Press(true, onConfirm);
}

void PopupBase::OnNoButton()
{
    Press(false, onCancel);
}

// The callback is taken by value because OnUseEnded empties onConfirm and onCancel; the copy
// survives even if closing ends the use first.
void PopupBase::Press(bool answer, std::function<void()> callback)
{
    // Closing starts before the callback runs. In the other order, a callback that opens this
    // popup again would have its new opening closed.
    CloseAnimated(answer);
    SafeInvoke(std::move(callback));
}

void PopupBase::OnToggleButton(bool isOn)
{
    SafeInvoke(mOnToggle, isOn);
}

void PopupBase::OnUseEnded()
{
    // Keeps the next use from running this one's callbacks. mOnComplete is not cleared here, as it
    // runs after closing.
    onConfirm = onCancel = nullptr;
    mOnToggle = nullptr;
}

void PopupBase::OpenBuyTicket(int ticket, int, int descIndex, int)
{
    Start(CoBuyTicket(ticket, descIndex));
}

Routine PopupBase::CoBuyTicket(int ticket, int descIndex)
{
    const std::optional<TicketOffer> offer = TicketOffer::Find(ticket, descIndex);
    if (!offer)
        co_return;
    // The description id is also the title. Opening comes first, as it hides whatever the chained
    // setters then show.
    Open().SetSampleYesNo(descIndex, offer->Message).SetPrice(TicketOffer::GemIcon(), offer->PriceText());
    // AsyncResult renews the result on each call, so it is taken once, after the last setter. The
    // offer stays alive in the coroutine's frame during the wait.
    co_await TicketOffer::CoBuyIfAccepted(*offer, SetItem(offer->Tickets).AsyncResult());
}
