/*
 * Runs the summon store window, from its tabs to the purchase and the wish list. Open gathers the
 * summon rows, OnTabClicked narrows them to one tab, and each cell turns its row into texts, a
 * discount and a buy button. A purchase passes SummonRules::CoConfirm and then goes to a reveal
 * panel by the row's id. Countdowns and discount ends are routines tied to a cell or button, so
 * they are stopped before it shows another product. Wishes live on the server: they are fetched
 * for the soul tab and sent back as a whole when one changes.
 */
#include "store/summon/SummonStorePanel.h"

#include "core/analytics/AppTracker.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/assets/UtilManager.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/StoreMessages.h"
#include "shell/ShellOpeners.h"
#include "souls/widgets/SoulSlot.h"
#include "store/StoreOpeners.h"
#include "store/summon/GachaListPopup.h"
#include "store/summon/GachaRevealPanels.h"
#include "store/summon/GachaWish.h"
#include "store/summon/SummonRules.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/NoticeManager.h"
#include "ui/rules/StoreProtoExtensions.h"
#include "ui/widgets/PaymentIconSlot.h"

REGISTER_COMPONENT(SummonBuyButton);
REGISTER_COMPONENT(SummonListCell);
REGISTER_COMPONENT(SummonStoreScrollView);
REGISTER_COMPONENT(SummonStoreProductCell);
REGISTER_COMPONENT(SummonStorePanel);

using Enumerations::MainPanelType;
using Enumerations::StoreGoodsType;
using Enumerations::StorePaymentType;
using TabType = SummonStorePanel::SummonTabType;

using OptionalParts::Show;

namespace
{
constexpr int kTextTutorialSummon = 3352;
// Text ids by product id less one: product 1 takes 3321, product 6 takes 3317. A new product needs
// its entry at the matching position.
constexpr int kDescriptions[] = {3321, 3322, 3320, 3319, 3318, 3317};
constexpr const char* kRuneCharacter = "pr_g_01";

bool IsSoul(const ProtoData::StoreProto& row)
{
    return row.Goods_Type == StoreGoodsType::GACHA_SOUL;
}

// Hours are not wrapped into days: 90061 seconds give 25:01:01. Fractions are cut off, so the last
// part of a second reads 00:00:00.
std::string Clock(TimeSpan remaining)
{
    const int64_t seconds = static_cast<int64_t>(remaining.TotalSeconds());
    return Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
} // namespace

// The buy button.

void SummonBuyButton::Describe(Members<SummonBuyButton>& m)
{
    m.Field(NAMED(mButton_Buy)).Field(NAMED(mSpriteButton)).Optional(NAMED(mPaymentIcon)).Field(NAMED(mPriceText));
    m.Optional(NAMED(mOriginPriceText)).Optional(NAMED(gemIconSize)).Optional(NAMED(normalIconSize));
}

void SummonBuyButton::Setup(Shared<ProtoData::StoreProto> row)
{
    // A countdown left from the previous row would keep writing its clock over the new price.
    mCoUpdateFree.Stop();
    mStoreProto = std::move(row);
    Setup(mStoreProto->Payment_Type, mStoreProto->Goods_Price);
}

// Reads the row from mStoreProto, so that must be set first, as the other overload does.
void SummonBuyButton::Setup(StorePaymentType payType, const std::string& price)
{
    const ProtoData::StoreProto& row = *mStoreProto;
    if (mPaymentIcon)
        mPaymentIcon->Setup(payType, IsSoul(row) ? 0 : 1);
    // Undoes what an earlier row may have left on a reused button: a struck price or a disabled
    // state.
    Show(mPriceText, true);
    Show(mOriginPriceText, false);
    mButton_Buy->Interactable = true;
    // During the tutorial this row shows its own text and stays tappable. Returning here skips the
    // countdown and the discount, which would overwrite both.
    if (Lessons::Instance()->IsTutorialRunning() && row.ID == SummonRules::kTutorialSummon)
    {
        Show(Ref<Object>(mPaymentIcon ? &mPaymentIcon->Owner() : nullptr), false);
        mPriceText->SetTextId(kTextTutorialSummon);
        return;
    }
    if (payType == StorePaymentType::Free)
    {
        Paint(0);
        Show(Ref<Object>(mPaymentIcon ? &mPaymentIcon->Owner() : nullptr), false);
        mPriceText->SetTextId(StringConstants::STORE_PRICE_FREE);
        // The free summon is due once its next time has been reached. Only a button that is not
        // yet due needs the countdown.
        const bool due = NextFreeTime() <= DateTime::UtcNow();
        mButton_Buy->Interactable = due;
        if (!due)
            mCoUpdateFree = Start(CoUpdateFree());
    }
    else
    {
        // Look 0 is the free button and look 1 the paid one, so mSpriteButton needs at least two
        // sprites.
        Paint(1);
        Show(Ref<Object>(mPaymentIcon ? &mPaymentIcon->Owner() : nullptr), true);
        // The table's price text as it stands; only a discount's prices are grouped.
        mPriceText->SetText(price);
        // Looked up by the row on the button, which is the ticket row when the cell has swapped
        // one in. The cell's own eventDiscountInfo follows the listed product instead.
        const EventDiscount discount = SummonRules::RunningDiscount(row.ID);
        if (SummonRules::IsRunning(discount))
        {
            Show(mOriginPriceText, true);
            mOriginPriceText->SetText(InterfaceUtility::FormatCurrency(discount.originPrice));
            mPriceText->SetText(InterfaceUtility::FormatCurrency(discount.changedPrice));
        }
    }
    if (mPaymentIcon)
        mPaymentIcon->Owner().Get<UiRect>()->SetSize(payType == StorePaymentType::Gem ? gemIconSize : normalIconSize);
}

void SummonBuyButton::Paint(size_t look)
{
    if (const Ref<Image> face = mButton_Buy->Get<Image>())
    {
        face->SetSprite(mSpriteButton.at(look));
        // Tint and gradient are reset so that the sprite shows in its own colours.
        face->SetColor(Color::White());
        face->SetGradient(std::nullopt);
    }
}

DateTime SummonBuyButton::NextFreeTime() const
{
    const Shared<GachaDailyLimitInfo> limits = DataManager::UserData()->GachaDailyDungeonInfo;
    // Without limit data a default-made date is returned; otherwise the kind of summon decides
    // which of the two dates applies.
    if (!limits)
        return {};
    return IsSoul(*mStoreProto) ? limits->SoulNextReaminTime : limits->RuneNextReaminTime;
}

Routine SummonBuyButton::CoUpdateFree()
{
    while (true)
    {
        // Worked out anew from the clock on each frame rather than counted down, so slow frames or
        // pauses cannot make it drift.
        const TimeSpan remaining = NextFreeTime() - DateTime::UtcNow();
        if (remaining.TotalSeconds() <= 0)
        {
            // Setting the same row up again turns the clock into the free label and makes the
            // button tappable.
            Setup(mStoreProto);
            co_return;
        }
        mPriceText->SetText(Clock(remaining));
        co_await NextFrame();
    }
}

void SummonBuyButton::ClearEvent()
{
    // Asks for the raw event data: the discount has just ended, so RunningDiscount would report
    // none and the original price could not be restored.
    const EventDiscount discount = EventManager::Instance().GetRuneAndSoulSummonItemInfo(mStoreProto->ID);
    if (discount.type == EventDiscount::Type::Unknown)
        return;
    Show(mOriginPriceText, false);
    mPriceText->SetText(InterfaceUtility::FormatCurrency(discount.originPrice));
}

// A product's cell.

void SummonListCell::Describe(Members<SummonListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mNameText)).Field(NAMED(mDescText)).Field(NAMED(mCountText));
    m.Field(NAMED(mIconImage)).Field(NAMED(mBuyButton)).Field(NAMED(mObj_Effects)).Optional(NAMED(EventIcons));
    m.Action(NAMED(OnClickBuyButton));
}

void SummonListCell::UpdateContent(const Shared<ProtoData::StoreProto>& product)
{
    // An empty entry leaves the cell as it is.
    if (!product || product->ID < 1)
        return;
    // A reused cell starts clean: no icon, timer or button of the product that it showed before.
    eventClear.Stop();
    ShowEventIcons(EventDiscount::Type::Unknown);
    mStoreProto = product;
    CardPicture::LoadIcon(*mIconImage, product->BundleName, product->Icon_Name);
    mNameText->SetTextId(product->NameID);

    const bool isFree = product->Payment_Type == StorePaymentType::Free;
    Show(mObj_Effects.at(0), isFree);
    Show(mObj_Effects.at(1), !isFree);
    eventDiscountInfo = EventDiscount::Empty();
    if (!isFree)
    {
        // With enough tickets the cell sells the ticket row: mStoreProto is what gets bought,
        // while name, icon and description still come from the listed product. A summon of 10
        // switches at 10 tickets.
        if (SummonRules::TicketCount(*product) >= product->Goods_Count)
        {
            if (auto ticketTwin = SummonRules::TwinOf(*product, StorePaymentType::FreeTicket))
                mStoreProto = ticketTwin;
        }
        // Asked for the listed product, not for the ticket row that may have replaced it.
        eventDiscountInfo = SummonRules::RunningDiscount(product->ID);
        if (SummonRules::IsRunning(eventDiscountInfo))
        {
            ShowEventIcons(eventDiscountInfo.type);
            // The timer takes the discount off the cell when it ends, even if nothing else
            // refreshes the list.
            eventClear = Start(CoClearEvent(eventDiscountInfo.endDate));
        }
    }

    std::string description;
    std::string count;
    // Products outside the table's range get empty texts instead of reading past its end.
    if (product->ID >= 1 && product->ID <= std::ssize(kDescriptions))
    {
        const std::string text = StringTable::GetString(kDescriptions[product->ID - 1]);
        // The first line is the description and the rest the count: "A\nB" gives "A" and "B".
        // Without a line break, substr takes the whole text and the count stays empty.
        const size_t lineBreak = text.find('\n');
        description = text.substr(0, lineBreak);
        if (lineBreak != std::string::npos)
            count = text.substr(lineBreak + 1);
    }
    mDescText->SetText(description);
    mCountText->SetText(count);
    mBuyButton->Setup(mStoreProto);
}

void SummonListCell::ShowEventIcons(EventDiscount::Type type)
{
    // A type with value n lights icon n - 1, so the icons must stand in the order of the event
    // types.
    for (size_t index = 0; index < EventIcons.size(); ++index)
        Show(EventIcons[index], static_cast<size_t>(type) == index + 1);
}

Routine SummonListCell::CoClearEvent(DateTime endDate)
{
    const double seconds = (endDate - DateTime::UtcNow()).TotalSeconds();
    // If the end has passed already, the event is cleared without waiting.
    if (seconds > 0)
        co_await RealSeconds(static_cast<float>(seconds));
    ShowEventIcons(EventDiscount::Type::Unknown);
    eventDiscountInfo = EventDiscount::Empty();
    mBuyButton->ClearEvent();
}

void SummonListCell::OnClickBuyButton()
{
    // A second tap while a purchase is still running is ignored, so it cannot open a second
    // confirmation.
    if (mBuying && mBuying.IsRunning())
        return;
    mBuying = Start(CoWaitBuy());
}

Routine SummonListCell::CoWaitBuy()
{
    // Held locally because the cell may be given another product while the popup or the reveal is
    // open; the purchase must stay with the row that was tapped.
    const Shared<ProtoData::StoreProto> row = mStoreProto;
    const UserData& user = *DataManager::UserData();
    // A full inventory stops only free rune summons here; paid ones go on to the confirmation.
    if (!IsSoul(*row) && user.IsInventoryMax() && row->Payment_Type == StorePaymentType::Free)
    {
        co_await PopupManager::Instance()->OpenMaxInventory();
        co_return;
    }
    // False covers both a refusal and a lack of gems; nothing has been bought at this point.
    if (!co_await SummonRules::CoConfirm(row))
        co_return;

    if (row->Goods_Count == 1)
    {
        co_await StoreOpeners::SingleRandomGachaPanel()->Open(row->ID);
        ShellOpeners::GoPackageMission();
    }
    else
    {
        // The cell's own discount: that of the product it lists, also when tickets pay for it.
        co_await StoreOpeners::MultipleRandomGachaPanel()->Open(row->ID, eventDiscountInfo);
    }
    // Reached only after the reveal has finished; the refusals above returned earlier and are not
    // counted.
    AppTracker::Instance().BuyGacha(AppTracker::GachaArgs(row));
}

// The fixed price.

void SummonStoreProductCell::Describe(Members<SummonStoreProductCell>& m)
{
    m.Field(NAMED(mStoreProtoID)).Field(NAMED(mPriceText)).Optional(NAMED(mText_ResetCount));
}

void SummonStoreProductCell::Refresh()
{
    const auto row = DataManager::Stores()[mStoreProtoID];
    // A free row keeps whatever text its label already has, and its price text is not parsed.
    if (row->Payment_Type != StorePaymentType::Free)
        mPriceText->SetText(InterfaceUtility::FormatCurrency(std::stoi(row->Goods_Price)));
    if (mText_ResetCount)
        mText_ResetCount->SetText(
            Format("({0}/{1})", StoreProtoExtensions::GetCurrentPurchaseLimitCount(*row), row->TotalLimitCount));
}

// The window.

void SummonStorePanel::Describe(Members<SummonStorePanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mImage_GachaTicket)).Field(NAMED(mGachaTicketText)).Field(NAMED(mScrollView));
    m.Optional(NAMED(mScrollViewAds)).Field(NAMED(mTabGroup)).Optional(NAMED(newIcons));
    m.Field(NAMED(mObj_GachaWish)).Field(NAMED(mObj_RuneInfo)).Field(NAMED(mImage_RuneCharacter));
    m.Optional(NAMED(mObj_AdsInfo)).Field(NAMED(mSummonBannerImage)).Field(NAMED(mSummonBannerSpriteName));
    m.Field(NAMED(mRuneBannerImage)).Field(NAMED(mRuneBannerSpriteName)).Field(NAMED(mWishSoulSlots));
    m.Field(NAMED(mPopupGachaWish)).Field(NAMED(mProbabilityInfo)).Field(NAMED(mGachaListPopup));
    m.Field(NAMED(mSummonEventInfo)).Action(NAMED(OnClickGachaList)).Action(NAMED(OnClickSummonEventInfo));
    m.Action(NAMED(OnTabClicked)).Action(NAMED(OnClickPopupWishList)).Action(NAMED(OnClickProbability));
    m.Action(NAMED(OnclickedTutoMultipleGacha)).Action(NAMED(ShowRewardPlay)).Action(NAMED(OnClickAdBuy));
}

void SummonStorePanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    // The slots stay empty until the server's wishes arrive; mWishModified makes the first visit
    // to the soul tab fetch them.
    for (const Ref<SoulSlot>& slot : mWishSoulSlots)
        slot->Clear();
    mWishModified = true;
}

void SummonStorePanel::Open(TabType tab)
{
    OpenWindow();
    OnToRoot = [this] { return Close(); };
    mSummonStoreProtos.clear();
    for (const auto& [id, row] : DataManager::Stores())
    {
        // Locked rows and those paid by watching an advertisement are left out. Ticket rows are
        // still included here; OnTabClicked drops them.
        if (row->Display_Area_Type == Enumerations::StoreDisplayAreaType::SUMMON &&
            row->Lock_Type == Enumerations::LockingType::UNLOCK && row->Payment_Type != StorePaymentType::AdReward)
            mSummonStoreProtos.push_back(row);
    }
    Show(mScrollViewAds, false);
    ShowBanner(mSummonBannerImage, mSummonBannerSpriteName);
    ShowBanner(mRuneBannerImage, mRuneBannerSpriteName);
    mTabGroup->SelectTabNotCurrent(static_cast<int>(tab));
    // Called directly, so the content is built whether or not the tab group reports the selection
    // itself.
    OnTabClicked(static_cast<int>(tab));
}

void SummonStorePanel::ShowBanner(const Ref<Image>& banner, const std::string& baseName)
{
    banner->SetSprite(UtilManager::AssetLoadLocalizedUISprite(baseName));
}

void SummonStorePanel::OnTabClicked(int index)
{
    mCurrentTabType = static_cast<TabType>(index);
    std::vector<Shared<ProtoData::StoreProto>> products;
    const auto listOf = [&](StoreGoodsType type) {
        for (const auto& row : mSummonStoreProtos)
        {
            // Ticket rows are not listed, because a cell switches to its ticket twin by itself;
            // listing both would offer the same summon twice.
            if (row->Goods_Type == type && row->Payment_Type != StorePaymentType::FreeTicket)
                products.push_back(row);
        }
        // Rows with equal Sort keep the order of the table.
        std::ranges::stable_sort(products, {}, [](const auto& row) { return row->Sort; });
    };
    // The icon's parent is what gets shown or hidden, so whatever is grouped with the icon goes
    // with it.
    const Ref<Object> tickets(mImage_GachaTicket->Owner().Parent());
    switch (mCurrentTabType)
    {
    case TabType::Ads:
        Show(mObj_GachaWish, false);
        Show(mObj_RuneInfo, false);
        Show(tickets, false);
        Show(mObj_AdsInfo, true);
        break;
    case TabType::Rune:
        ShowTickets(ProtoData::SystemItemProto::RUNE_TICKET, DataManager::UserData()->GetRuneTicketCount());
        Show(mObj_GachaWish, false);
        Show(mObj_RuneInfo, true);
        Show(mObj_AdsInfo, false);
        InterfaceExtensionMethods::LoadImageAsync(this, mImage_RuneCharacter, BundleNames::Illust_Stand(),
                                                  kRuneCharacter);
        listOf(StoreGoodsType::GACHA_RUNE);
        break;
    case TabType::Soul:
        ShowTickets(ProtoData::SystemItemProto::SOUL_TICKET, DataManager::UserData()->GetSoulTicketCount());
        Show(mObj_GachaWish, true);
        Show(mObj_RuneInfo, false);
        Show(mObj_AdsInfo, false);
        listOf(StoreGoodsType::GACHA_SOUL);
        // Fetched until it succeeds once: a failed request leaves mWishModified set, so the next
        // visit tries again. The running check keeps quick tab changes from sending a second
        // request.
        if (mWishModified && !(mWishLoading && mWishLoading.IsRunning()))
            mWishLoading = Start(CoGetGachaWishList());
        break;
    case TabType::Event: break;
    }
    // Relies on the order of SummonTabType: tabs after Rune use the advertisement view, the others
    // the product list.
    const bool listsAds = index > static_cast<int>(TabType::Rune);
    Show(Ref<Object>(mScrollView->Owner()), !listsAds);
    Show(mScrollViewAds, listsAds);
    if (mScrollViewAds)
    {
        // The event tab offers what there is to know of summon events; the advertisement tab lists its rewards.
        for (const char* part : {"EventPicture", "EventHint", "EventButtons"})
            Show(mScrollViewAds->FindDeep(part), mCurrentTabType == TabType::Event);
        Show(mScrollViewAds->FindDeep("AdsList"), mCurrentTabType == TabType::Ads);
    }
    // On the other tabs products is empty, and the hidden list keeps its former cells.
    if (!listsAds)
        mScrollView->SetCellData(std::move(products));
    RefreshNewIcons();
}

void SummonStorePanel::ShowTickets(int itemId, int count)
{
    const auto item = DataManager::Items()[itemId];
    CardPicture::LoadIcon(*mImage_GachaTicket, item->BundleName, item->sIconName);
    mGachaTicketText->SetText(InterfaceUtility::FormatCurrency(count));
    Show(Ref<Object>(mImage_GachaTicket->Owner().Parent()), true);
}

void SummonStorePanel::Refresh()
{
    mScrollView->UpdateCells();
    // Ticket counts are read again because a purchase may have spent or added some; the other tabs
    // show none.
    if (mCurrentTabType == TabType::Rune)
        ShowTickets(ProtoData::SystemItemProto::RUNE_TICKET, DataManager::UserData()->GetRuneTicketCount());
    else if (mCurrentTabType == TabType::Soul)
        ShowTickets(ProtoData::SystemItemProto::SOUL_TICKET, DataManager::UserData()->GetSoulTicketCount());
}

void SummonStorePanel::RefreshNewIcons()
{
    if (newIcons.empty())
        return;
    const NoticeManager& notices = NoticeManager::Instance();
    // In tab order: soul, rune, advertisements. The loop stops at the shortest of flags, toggles
    // and icons, so a layout with two toggles and three icons updates two.
    const bool flags[] = {notices.HasFreeGachaSoul(), notices.HasFreeRune(), notices.HasFreeAdsReward()};
    for (int tab = 0; tab < std::min<int>({3, mTabGroup->ToggleCount(), static_cast<int>(newIcons.size())}); ++tab)
        Show(newIcons[tab], flags[tab]);
}

void SummonStorePanel::OnFocusIn(bool fromBackground)
{
    PanelWindow<>::OnFocusIn(fromBackground);
    // A free summon may have been used while another window was in front, so the marks are worked
    // out again.
    RefreshNewIcons();
}

// Open installs this as OnToRoot. It hides the window and stops the wish request, but unlike
// OnBackButton it neither untracks the window nor finishes mResult.
bool SummonStorePanel::Close()
{
    mWishLoading.Stop();
    SetCanvasVisible(false);
    return true;
}

void SummonStorePanel::OnBackButton()
{
    mWishLoading.Stop();
    SetCanvasVisible(false);
    UntrackWindow();
    // Lets a caller awaiting the window's result go on.
    mResult.Finish();
}

void SummonStorePanel::ShowRewardPlay(int storeId)
{
    DataManager::Stores()[storeId];
    // Development builds skip the advertisement.
    if (!GameInstance::DevelopmentBuild())
        ShellOpeners::ShowRewardAd(storeId);
}

void SummonStorePanel::OnclickedTutoMultipleGacha()
{
    // Starts the tutorial's draw without a confirmation, and its result is not awaited.
    StoreOpeners::MultipleRandomGachaPanel()->OpenTutoGacha();
}

// The wish list.

void SummonStorePanel::ShowWish(int index, int soulId)
{
    // An id that the table does not hold empties the slot; that is how a wish of 0 is shown.
    if (const auto soul = DataManager::Souls().Find(soulId))
        mWishSoulSlots.at(index)->Setup(soul);
    else
        mWishSoulSlots.at(index)->Clear();
}

Routine SummonStorePanel::CoGetGachaWishList()
{
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::WishListRequest{});
    co_await request;
    // On failure mWishSoulIDList stays as it was, possibly without a value, which CoOpenGachaWish
    // checks for.
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::WishListResponse& wishes = request.Result();
    // The order is fixed: knight, assassin, archer, wizard, shaman, priest. The slots, the class
    // index less one and the update request all rely on it.
    mWishSoulIDList = std::vector{wishes.KnightProtoId, wishes.AssassinProtoId, wishes.ArcherProtoId,
                                  wishes.WizardProtoId, wishes.ShamanProtoId,   wishes.PriestProtoId};
    for (int index = 0; index < std::ssize(*mWishSoulIDList); ++index)
        ShowWish(index, (*mWishSoulIDList)[index]);
    mWishModified = false;
}

void SummonStorePanel::OnClickPopupWishList(int classIndex)
{
    Start(CoOpenGachaWish(classIndex));
}

// Lets the player change one class's wish: choose in the popup, show the choice at once, send all
// six wishes, and put the former one back if the server refuses.
Routine SummonStorePanel::CoOpenGachaWish(int classIndex)
{
    mSelectWishCharIndex = classIndex;
    // Classes count from 1 and slots from 0, so class 3 uses slot 2, the archer's.
    const int slot = classIndex - 1;
    // Counts the wishes of grade 3 or more now on show. At two the popup opens with its limit set;
    // at one it still lets the player pick a high grade.
    const int highWishes = static_cast<int>(std::ranges::count_if(mWishSoulSlots, [](const Ref<SoulSlot>& wish) {
        return wish->IsSoulProtoData() && wish->IsSet() && wish->GetSoulDefaultGrade() >= 3;
    }));
    const Shared<ProtoData::SoulProto> current =
        mWishSoulSlots.at(slot)->IsSet() ? mWishSoulSlots.at(slot)->GetSoulProto() : nullptr;
    const auto chosen =
        mPopupGachaWish->Open(static_cast<Enumerations::CharacterType>(classIndex), current, highWishes >= 2);
    co_await chosen;
    // Only -1, leaving without confirming, ends here. A 0 goes on, since removing a wish must
    // reach the server too.
    if (chosen.Value() < 0)
        co_return;
    // The first fetch may have failed or still be under way. The list is needed before sending,
    // because the update carries all six classes and slots not yet filled would go out as 0 and
    // erase those wishes.
    if (!mWishSoulIDList)
    {
        co_await CoGetGachaWishList();
        if (!mWishSoulIDList)
            co_return;
    }
    std::vector<int>& wishes = *mWishSoulIDList;
    // Choosing the same soul again sends nothing.
    if (wishes.at(slot) == chosen.Value())
        co_return;
    // The old id is kept for the rollback after a failed request.
    const int previous = std::exchange(wishes.at(slot), chosen.Value());
    // Has to come before the update is built, because the ids sent are read from the slots, not
    // from the list.
    ShowWish(slot, chosen.Value());

    NetworkMessages::WishUpdateRequest update;
    std::vector<int> shown;
    // An empty slot is sent as 0, meaning no wish for that class.
    for (const Ref<SoulSlot>& wish : mWishSoulSlots)
        shown.push_back(wish->IsSet() && wish->GetSoulProto() ? wish->GetSoulProto()->ID : 0);
    update.KnightProtoId = shown[0];
    update.AssassinProtoId = shown[1];
    update.ArcherProtoId = shown[2];
    update.WizardProtoId = shown[3];
    update.ShamanProtoId = shown[4];
    update.PriestProtoId = shown[5];
    const auto sent = NetworkManager::Instance().SendRequest(update);
    co_await sent;
    if (!sent.IsSucceeded())
    {
        // The server still holds the previous wish: so does the slot.
        wishes.at(slot) = previous;
        ShowWish(slot, previous);
    }
}

void SummonStorePanel::OnClickProbability()
{
    mProbabilityInfo->Open();
}

void SummonStorePanel::OnClickGachaList(bool withEvent)
{
    mGachaListPopup->Open(withEvent);
}

void SummonStorePanel::OnClickSummonEventInfo()
{
    mSummonEventInfo->Open();
}
