/*
 * Runs one long-lived popup that is laid out afresh for each question, and hosts the download
 * puzzle beside it. Every opening vacates the popup, writes its texts and ends in Present, which
 * stores the callback, renews the result and shows the window. The richer overloads build on the
 * plain one and adjust its layout afterwards. The puzzle has a result of its own, renewed by
 * MakeBlockGame and completed by BlockGameExit, and its object stays until DestroyBlockGame.
 */
#include "ui/popups/GlobalPopup.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/log/Debug.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/io/Assets.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkEvents.h"
#include "ui/lists/RewardScrollView.h"
#include "ui/parts/ObjectRows.h"
#include "ui/popups/TicketOffer.h"
#include "ui/widgets/ItemSlot.h"

REGISTER_COMPONENT(GlobalPopupManagerNew);

using InterfaceUtility::SetActive;

namespace
{
constexpr std::string_view kPuzzleTemplate = "blockGame";
}

void GlobalPopupBase::Describe(Members<GlobalPopupBase>& m)
{
    m.Base<ReusedPopup>().Action(NAMED(OnYesButton)).Action(NAMED(OnNoButton));
    m.Field(NAMED(mTitleObject)).Field(NAMED(mTitleObject2)).Field(NAMED(mObj_TitleEffect));
    m.Field(NAMED(mTitleText)).Field(NAMED(mTitle2Text)).Field(NAMED(mContentsText));
    m.Field(NAMED(mYesButtonObj)).Field(NAMED(mNoButtonObj)).Field(NAMED(mPriceButtonObj));
    m.Field(NAMED(mYesButtonObj2)).Field(NAMED(mObj_CancelButton));
    m.Field(NAMED(mYesButtonText)).Field(NAMED(mNoButtonText)).Field(NAMED(mPriceButtonText));
    m.Field(NAMED(mYesButton2PriceText)).Field(NAMED(mYesButton2BuyText));
    m.Field(NAMED(mObj_ItemPrice)).Field(NAMED(mImage_ItemIcon)).Field(NAMED(mText_ItemValue));
    m.Field(NAMED(mObj_ItemPrice2)).Field(NAMED(mImage2_ItemIcon1)).Field(NAMED(mImage2_ItemIcon2));
    m.Field(NAMED(mText_Price2Name)).Field(NAMED(mText_Price2ValueLb));
    m.Field(NAMED(mObj_itemRoot2)).Field(NAMED(mScrollView));
    m.Field(NAMED(mToggle_WinOpenOption)).Field(NAMED(mText_WinOpenOption));
    // A template may leave these two out; SetActive skips empty references, so Init needs no test
    // for them.
    m.Optional(NAMED(mObjNewWindow)).Optional(NAMED(mObjOldWindow));
}

void GlobalPopupBase::OnCreate()
{
    ReusedPopup::OnCreate();
    // The stack forgets the popup with the scene; it would stay on the screen, locked. Its caller is gone too.
    Scenes::Unloaded().Subscribe(this, [this] {
        // Cleared before Vacate, so that ending the use finds no callback to run.
        mOnComplete = nullptr;
        Vacate();
    });
}

void GlobalPopupBase::Init()
{
    // Covers only parts that an opening may leave switched on. The item list, its root and the
    // cancel button are not reset here, so each opening has to deal with those it cares about.
    SetActive({mTitleObject2, mPriceButtonObj, mNoButtonObj, mYesButtonObj2, mObj_ItemPrice, mObj_ItemPrice2,
               mToggle_WinOpenOption->Owner(), mText_WinOpenOption->Owner(), mObjNewWindow},
              false);
    SetActive({mYesButtonObj, mObjOldWindow}, true);
}

WindowResult<bool> GlobalPopupBase::Open(std::string title, std::string contents, std::string yes, std::string no,
                                         bool allowsBack, Callback callback, bool showsPrice)
{
    Vacate();
    // OnUseEnded switches the title effect off, so the effect is started only after the earlier
    // use has been vacated.
    OpenTitleEffect();
    SetTexts(title, std::move(contents), yes, std::move(no));
    // Hides the parts that only the richer overloads use; those switch theirs on again after this
    // call returns.
    SetActive({mScrollView->Owner(), mObj_CancelButton, mObj_ItemPrice2, mObj_itemRoot2}, false);
    mObj_ItemPrice->SetActive(showsPrice);
    mCanReceiveBackButton = allowsBack;
    return Present(std::move(callback));
}

WindowResult<bool> GlobalPopupBase::Open(std::string title, std::string contents, std::shared_ptr<Sprite> priceIcon,
                                         std::string price, int yesId, int noId, bool allowsBack, Callback callback)
{
    // The popup is already showing when the icon and price are written below, but nothing suspends
    // in between, so both are set within the same call.
    const WindowResult<bool> result = Open(std::move(title), std::move(contents), StringTable::GetString(yesId),
                                           StringTable::GetString(noId), allowsBack, std::move(callback), true);
    mImage_ItemIcon->SetSprite(std::move(priceIcon));
    mText_ItemValue->SetText(std::move(price));
    return result;
}

WindowResult<bool> GlobalPopupBase::Open(std::vector<ItemRepresentation> items, std::string title, std::string contents,
                                         std::shared_ptr<Sprite> priceIcon, std::string price, Callback callback)
{
    // Sets only the item row and the first price row. The title effect is not restarted, and the
    // rest of the layout stays as the last Init or opening left it.
    Vacate();
    SetTexts(title, std::move(contents), StringTable::GetString(StringConstants::PURCHASE),
             StringTable::GetString(StringConstants::CANCEL));
    mImage_ItemIcon->SetSprite(std::move(priceIcon));
    mText_ItemValue->SetText(std::move(price));
    SetActive({mScrollView->Owner(), mObj_ItemPrice}, true);
    mObj_itemRoot2->SetActive(false);
    mScrollView->ShowRow(std::move(items));
    return Present(std::move(callback));
}

WindowResult<bool> GlobalPopupBase::Open(const Purchase& purchase, Callback callback)
{
    // The reward item decides the layout: with one, the first price row and the item show; without
    // one, the second price row with the currency's name shows instead.
    const bool hasReward = purchase.RewardItem != nullptr;
    const WindowResult<bool> result = Open(purchase.SecondTitle, purchase.Contents, purchase.Yes, purchase.No,
                                           purchase.AllowsBack, std::move(callback), hasReward);
    // The plain overload wrote SecondTitle to both title labels; this replaces it in the first, so
    // the second keeps SecondTitle.
    mTitleText->SetText(purchase.Title);
    mYesButton2PriceText->SetText(purchase.Price);
    mText_ItemValue->SetText(purchase.OwnedAmount);
    mText_Price2ValueLb->SetText(purchase.OwnedAmount);
    mText_Price2Name->SetText(purchase.PriceName);
    // Both price rows are filled whichever of them shows, so the choice below is only a matter of
    // visibility.
    for (const Ref<Image>& icon : {mImage_ItemIcon, mImage2_ItemIcon1, mImage2_ItemIcon2})
        icon->SetSprite(purchase.PriceIcon);
    mObj_ItemPrice2->SetActive(!hasReward);
    // Has to follow the plain Open, which hides the item root.
    if (hasReward)
        ShowRewardItem(purchase);
    return result;
}

void GlobalPopupBase::ShowRewardItem(const Purchase& purchase)
{
    mObj_itemRoot2->SetActive(true);
    // The slot is created on first need and kept under the root; later purchases only set it up
    // again.
    if (!mRewardItem)
        mRewardItem = Template::Require("ItemSlot")->Instantiate<ItemSlot>(mObj_itemRoot2);
    mRewardItem->SetupProtoItem(purchase.RewardItem->ID, 0);
    mRewardItem->SetTootipAvailable(purchase.AllowsToolTip);
}

void GlobalPopupBase::SetTexts(const std::string& title, std::string contents, const std::string& yes, std::string no)
{
    mTitleText->SetText(title);
    mTitle2Text->SetText(title);
    mContentsText->SetText(std::move(contents));
    // The same label goes on all three buttons, so whichever of them the layout shows reads
    // correctly.
    for (const Ref<Label>& label : {mYesButtonText, mPriceButtonText, mYesButton2BuyText})
        label->SetText(yes);
    mNoButtonText->SetText(std::move(no));
}

WindowResult<bool> GlobalPopupBase::Present(Callback callback)
{
    // Init leaves the plain yes button on; here the price button takes its place, so an opened
    // popup accepts through that one.
    SetActive({mTitleObject, mYesButtonObj, mYesButtonObj2}, false);
    SetActive({mTitleObject2, mPriceButtonObj, mNoButtonObj}, true);
    // Stored only now, after the caller's Vacate, so that it belongs to this use and not to the
    // one just ended.
    mOnComplete = std::move(callback);
    // Renewed before the popup shows, so that this opening is answered through its own result and
    // not the previous one's.
    const WindowResult<bool> result = mResult.Renew();
    Show(true);
    return result;
}

void GlobalPopupBase::OpenTitleEffect()
{
    // Switching the effect off first makes it start over even when it is already active.
    mObj_TitleEffect->SetActive(false);
    mObj_TitleEffect->SetActive(true);
}

void GlobalPopupBase::OnUseEnded()
{
    // Neither part should carry over into the next use, which may not want it.
    SetActive({mToggle_WinOpenOption->Owner(), mObj_TitleEffect}, false);
}

void GlobalPopupBase::OpenBuyTicket(int ticket, int, int descIndex, int)
{
    Start(CoWaitForBuyTicket(ticket, descIndex));
}

Routine GlobalPopupBase::CoWaitForBuyTicket(int ticket, int descIndex)
{
    // Without a matching offer nothing opens. descIndex serves twice: it helps to find the offer
    // and gives the popup its title.
    const std::optional<TicketOffer> offer = TicketOffer::Find(ticket, descIndex);
    if (!offer)
        co_return;
    const WindowResult<bool> answer = Open(std::vector{offer->Tickets}, StringTable::GetString(descIndex),
                                           offer->Message, TicketOffer::GemIcon(), offer->PriceText());
    // The offer lives in this coroutine's frame, so the reference stays valid while the player
    // decides.
    co_await TicketOffer::CoBuyIfAccepted(*offer, answer);
}

WindowResult<> GlobalPopupBase::MakeBlockGame()
{
    // Unscaled time, so that pausing or slowing the game does not distort the playtime that
    // BlockGameExit logs.
    playStartTime = Time::PreciseUnscaledNow();
    // Renewed before the template is looked up, so that the failing branch below completes the new
    // result and a caller awaiting it goes on at once.
    BlockGameResult.Renew();
    // The puzzle becomes a sibling of the popup, not its child, so hiding the popup's own object
    // does not hide it.
    if (const std::shared_ptr<Template> puzzle = Assets::Find<Template>(kPuzzleTemplate))
        ObjBlockGame = puzzle->Instantiate(Owner().Parent());
    else
    {
        Debug::LogError(Format("There is no template {0}", kPuzzleTemplate));
        BlockGameResult.Done();
    }
    return BlockGameResult;
}

void GlobalPopupBase::MakeBundleExitBtn()
{
    if (ObjBlockGame)
        ObjBlockGame->GetInChildren<IDownloadPuzzle>(true)->MakeExitBtn();
}

void GlobalPopupBase::BlockGameExit()
{
    // The score is read from the live puzzle, so this has to run before DestroyBlockGame. Without
    // a puzzle nothing is logged, but the result still completes.
    if (ObjBlockGame)
        AnalyticsHelper::LogCustomEvent("minigame",
                                        {{"score", ObjBlockGame->GetInChildren<IDownloadPuzzle>(true)->PuzzleScore()},
                                         {"playtime", Time::PreciseUnscaledNow() - playStartTime}});
    BlockGameResult.Done();
}

void GlobalPopupBase::DestroyBlockGame()
{
    // The field is emptied first, so a second call finds nothing and does nothing.
    if (const Ref<Object> puzzle = std::exchange(ObjBlockGame, nullptr))
    {
        puzzle->GetInChildren<IDownloadPuzzle>(true)->StopMakeBlock();
        puzzle->Destroy();
    }
}

Ref<GlobalPopupManagerNew> GlobalPopupManagerNew::Instance()
{
    // Callers fetch the instance just before opening, which gives each opening a fresh layout.
    // While the popup is in use it is left alone, so fetching it then cannot disturb what is on
    // screen. The reference is empty until OnCreate has run.
    if (sInstance && !sInstance->IsUsing())
        sInstance->Init();
    return sInstance;
}

void GlobalPopupManagerNew::OnCreate()
{
    GlobalPopupBase::OnCreate();
    sInstance = this;
    // Or-ing into the flag keeps a yes given by another subscriber.
    NetworkEvents::Instance().GlobalPopupPolled.Subscribe(this, [this](bool& isShown) { isShown |= IsUsing(); });
}
