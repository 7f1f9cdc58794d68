/*
 * Fills and runs a confirmation popup that is used in two modes, told apart by IsLimitCount. Setup
 * shows a store record, either single goods or a package, and a press on the buy button then
 * raises OnBuyConfirmClick with that record. SetupLimitCount shows the reset mode instead, where
 * the same button closes the popup with a result of true. Either one must run before the button is
 * used, since it picks the branch that OnBuyButton takes.
 */
#include "store/general/StorePurchasePopup.h"

#include "core/data/records/ItemProto.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "souls/SoulOpeners.h"
#include "store/widgets/StoreBuyButton.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/StoreProtoExtensions.h"
#include "ui/widgets/ItemSlot.h"

REGISTER_COMPONENT(StorePurchasePopup);

using Enumerations::StoreDisplayAreaType;
using Enumerations::StoreGoodsType;
using Enumerations::StorePurchaseType;
using OptionalParts::Show;

namespace
{
constexpr int kTextLimit = 3287;
constexpr int kTextPurchase = 3316;
constexpr int kTextReset = 700231;

// Puts the pair in brackets into the limit text: 2 left of 5 goes in as "(2/5)".
std::string Fraction(int left, int total)
{
    return StringTable::GetFormatString(kTextLimit, Format("({0}/{1})", left, total));
}
} // namespace

void StorePurchasePopup::Describe(Members<StorePurchasePopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mBuyButton)).Field(NAMED(mNameText)).Field(NAMED(mPurchaseText));
    m.Field(NAMED(mLimitCountText)).Field(NAMED(mTrans_ItemRoot)).Field(NAMED(mItemList));
    m.Action(NAMED(OnBuyButton)).Action(NAMED(OnClickItemSlot)).Action(NAMED(Close));
}

void StorePurchasePopup::ShowSlot(size_t index, const ItemRepresentation& item, bool withGrade)
{
    // A package may hold more items than the layout has slots; the surplus is dropped here. Setup
    // must size mSlotSouls to mItemList first, because this check covers the write to both lists.
    if (index >= mItemList.size())
        return;
    mItemList[index]->Owner().SetActive(true);
    mItemList[index]->Setup(item);
    mItemList[index]->SetGradeVisible(withGrade);
    // For card pieces the item's ID is a soul's, which OnClickItemSlot looks up later. Other items
    // store 0, so a tap on them does nothing.
    mSlotSouls[index] = item.IsCardPiece ? static_cast<int>(item.ID) : 0;
}

void StorePurchasePopup::Setup(Shared<ProtoData::StoreBaseProto> row)
{
    // The popup may have been in reset mode before; without this the button would confirm a reset
    // instead of buying.
    IsLimitCount = false;
    mStoreBaseProto = row;
    Show(mTrans_ItemRoot, true);
    // Clears the souls of the goods shown before, and has to come ahead of the ShowSlot calls that
    // write into the list.
    mSlotSouls.assign(mItemList.size(), 0);
    for (const Ref<ItemSlot>& slot : mItemList)
        slot->Owner().SetActive(false);
    mNameText->SetTextId(row->NameID);

    if (const auto goods = row.As<ProtoData::StoreProto>())
    {
        // Goods_Sub_Type is a soul's ID for SOUL goods and an item's ID otherwise. An ID that the
        // item table lacks is logged and leaves every slot hidden.
        if (goods->Goods_Type == StoreGoodsType::SOUL)
            ShowSlot(0, ItemRepresentation::CardPieces(goods->Goods_Sub_Type, goods->Goods_Count), true);
        else if (DataManager::Items().Find(goods->Goods_Sub_Type))
            ShowSlot(0, ItemRepresentation::Prototype(goods->Goods_Sub_Type, goods->Goods_Count), false);
        else
            Debug::LogError("Not Found Item ID : " + std::to_string(goods->Goods_Sub_Type));
        // GEM goods skip the balance check. For the rest a balance equal to the price is enough:
        // 300 held against a price of 300 enables the button.
        mBuyButton->Interactable =
            goods->Goods_Type == StoreGoodsType::GEM ||
            StoreProtoExtensions::GetMyMoney(*goods) >= StoreProtoExtensions::GetPriceInt(*goods);
    }
    else if (const auto package = row.As<ProtoData::PackageProto>())
    {
        const std::vector<ProtoData::PackageItemInfo> items = package->ItemList();
        // A subscription shows just its first item. The min in the loop keeps an empty package
        // from being read at index 0.
        const size_t shown = row->Display_Area_Type == StoreDisplayAreaType::SUBSCRIPTION ? 1 : items.size();
        for (size_t index = 0; index < std::min(shown, items.size()); ++index)
        {
            const ProtoData::PackageItemInfo& item = items[index];
            ShowSlot(index, ItemRepresentationExtension::GetItemRepresentation(item.Type, item.ProtoID, item.Count),
                     item.Type == Enumerations::RewardType::CARD_PIECE);
        }
        mBuyButton->Interactable = true;
    }

    // The record's count is what is left of the limit.
    const bool limited = row->TotalLimitCount >= 1 && row->Purchase_Type != StorePurchaseType::None;
    Show(mLimitCountText, limited);
    if (limited)
        mLimitCountText->SetText(
            Fraction(StoreProtoExtensions::GetCurrentPurchaseLimitCount(*row), row->TotalLimitCount));
    // A price in money names no currency after it: its sign stands before the amount.
    const int currency = ValueOr(StringConstants::STORE_PAYMENT_NAMES, row->Payment_Type, -1);
    // An empty currency name would leave the space after the price dangling, so without a currency
    // "5 " becomes "5" for a price of "5".
    const std::string price = StoreBuyButton::PriceOf(*row);
    const std::string text =
        StringTable::GetFormatString(kTextPurchase, price, currency > 0 ? StringTable::GetString(currency) : "");
    mPurchaseText->SetText(currency > 0 ? text : Strings::Replace(text, price + " ", price));
}

void StorePurchasePopup::SetupLimitCount(int limitCount, int totalLimitCount)
{
    IsLimitCount = true;
    mNameText->SetTextId(ValueOr(StringConstants::STORE_DISPLAY_NAMES, StoreDisplayAreaType::INSTANCE, -1));
    Show(mTrans_ItemRoot, false);
    mPurchaseText->SetTextId(kTextReset);
    // Shown or hidden as the last goods left it.
    mLimitCountText->SetText(Fraction(limitCount, totalLimitCount));
    // The last Setup may have disabled the button for lack of money, which has no bearing on a
    // reset.
    mBuyButton->Interactable = true;
}

WindowResult<bool> StorePurchasePopup::Open()
{
    // Drops any earlier confirmation, so that leaving by the back button yields false.
    mConfirmed = false;
    return OpenWindowAnimated();
}

void StorePurchasePopup::Close()
{
    SoulOpeners::HideCostumePreview();
    // The result is delivered once: with none pending, a further call just hides the costume
    // preview. The exchange hands over mConfirmed and clears it in one step.
    if (mResult)
        CloseWindow(std::exchange(mConfirmed, false));
}

void StorePurchasePopup::OnBuyButton()
{
    if (IsLimitCount)
    {
        // Must be set before Close, which reads it as the window's result.
        mConfirmed = true;
        Close();
        return;
    }
    Debug::Log("PurchasePopup.OnBuyButton");
    // Buying goes through the event, for one unit, and this branch leaves the popup open. The
    // window's result stays false unless a reset was confirmed.
    OnBuyConfirmClick(mStoreBaseProto, 1);
}

void StorePurchasePopup::OnClickItemSlot(int index)
{
    // Before the first Setup mSlotSouls is empty, so the range check also covers a tap that comes
    // too early. A 0 marks a slot without a soul.
    if (index < 0 || static_cast<size_t>(index) >= mSlotSouls.size() || mSlotSouls[static_cast<size_t>(index)] == 0)
        return;
    if (const auto soul = DataManager::Souls().Find(mSlotSouls[static_cast<size_t>(index)]))
        OnSoulDetailClick(soul);
}
