/*
 * Lists the goods that clan points can buy and carries out an exchange. RefreshItems joins the
 * store table with the player's own StoreProducts, writes the remaining count into each row it
 * keeps and gives the rows to the list, whose cells read that count. A click goes from the cell to
 * OnClickExchane and on to CoWaitForShopBuy, which applies the answer, shows what was received and
 * refreshes the page. The balances and the list thus come from the user state each time.
 */
#include "clans/ClanTabStore.h"
#include "clans/ClanParts.h"

#include "core/state/DataManager.h"
#include "core/state/StoreData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/StoreMessages.h"
#include "shell/ShellOpeners.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"

REGISTER_COMPONENT(ClanStoreListCell);
REGISTER_COMPONENT(ClanStoreScrollView);
REGISTER_COMPONENT(ClanTabStore);

using OptionalParts::Show;

using ClanParts::User;

namespace
{
constexpr int kTextPoints = 775;
constexpr int kTextExchanges = 844;

std::string Points(int64_t points)
{
    return StringTable::GetFormatString(kTextPoints, {{"POINT", InterfaceUtility::FormatCurrency(points)}});
}

// The table keeps the price as text. "1200" gives 1200 and "12.5" gives 12, as std::stoi stops at
// the first character it cannot use; text without a leading number, or a number too large for int,
// gives 0 instead of an exception.
int PriceOf(const ProtoData::StoreProto& row)
{
    try
    {
        return std::stoi(row.Goods_Price);
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

std::string StoreName()
{
    return ShellOpeners::PlatformStoreName();
}
} // namespace

void ClanStoreListCell::Describe(Members<ClanStoreListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mText_Name)).Field(NAMED(mImage_Icon)).Field(NAMED(mText_Count));
    m.Field(NAMED(mText_Price)).Field(NAMED(mButton_Exchange)).Action(NAMED(OnClickExchange));
}

void ClanStoreListCell::UpdateContent(const Shared<ProtoData::StoreProto>& row)
{
    CurrentProto = row;
    mText_Name->SetTextId(row->NameID);
    const int price = PriceOf(*row);
    mText_Price->SetText(InterfaceUtility::FormatCurrency(price));
    // Goods of purchase type None show no count. For the others the remaining number comes first
    // and the total second, in the order the text's placeholders need.
    const bool limited = row->Purchase_Type != Enumerations::StorePurchaseType::None;
    Show(mText_Count, limited);
    if (limited)
        mText_Count->SetText(DescriptionStringHelper::GetRegexStringFormat(
            {std::to_string(row->CurrentLimitCount), std::to_string(row->TotalLimitCount)}, kTextExchanges));
    // With 250 clan points a price of 300 disables the button and a price of 250 leaves it
    // enabled. The test uses clanPoint alone, without the ClanWarPoint that the page's first label
    // adds.
    mButton_Exchange->Interactable = User().clanPoint >= price && row->CurrentLimitCount != 0;
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_Icon, row->BundleName, row->Icon_Name);
}

void ClanStoreListCell::OnClickExchange()
{
    GetInParents<ClanTabStore>()->OnClickExchane(CurrentProto);
}

void ClanTabStore::Describe(Members<ClanTabStore>& m)
{
    m.Base<ClanTabBase>().Field(NAMED(mText_CurrentClanPoint)).Field(NAMED(mText_ClanRaidPoint));
    m.Field(NAMED(mText_ClanBattlePoint)).Field(NAMED(mText_TotalPoint)).Field(NAMED(mScrollView));
    m.Optional(NAMED(mText_Empty));
}

void ClanTabStore::Open()
{
    ClanTabBase::Open();
    RefreshItems();
}

// Goods still offered and not sold out, paid with clan points, in the table's order.
void ClanTabStore::RefreshItems()
{
    const UserData& user = User();
    mText_CurrentClanPoint->SetText(Points(static_cast<int64_t>(user.ClanWarPoint) + user.clanPoint));
    mText_ClanRaidPoint->SetText(Points(user.clanPoint));
    mText_ClanBattlePoint->SetText(Points(user.TotalClanWarPoint));
    mText_TotalPoint->SetText(Points(static_cast<int64_t>(user.TotalClanRaidPoint) + user.TotalClanWarPoint));

    // Taken once, so that all offers are judged against the same moment.
    const DateTime now = DateTime::UtcNow();
    std::vector<Shared<ProtoData::StoreProto>> rows;
    for (const auto& [id, row] : DataManager::Stores())
    {
        const StoreProductData* offered = FindValue(user.StoreProducts, id);
        if (!offered || row->Payment_Type != Enumerations::StorePaymentType::ClanPoint)
            continue;
        // The end time is exclusive: an offer that ends exactly now is already dropped.
        if (offered->Allow_End <= now || offered->IsBlock == Enumerations::LockingType::LOCK ||
            offered->PurchaseLimitCount <= 0)
            continue;
        // This writes into the row shared with the store table, not into a copy. It has to happen
        // before the rows reach the list, because the cell takes its count and button state from
        // here.
        row->CurrentLimitCount = offered->PurchaseLimitCount;
        rows.push_back(row);
    }
    Show(mText_Empty, rows.empty());
    mScrollView->SetCellData(std::move(rows));
    mScrollView->UpdateSelection();
}

void ClanTabStore::OnClickExchane(const Shared<ProtoData::StoreProto>& row)
{
    Start(CoWaitForShopBuy(row));
}

Routine ClanTabStore::CoWaitForShopBuy(Shared<ProtoData::StoreProto> row)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ShopBuyRequest{.ItemID = row->ID, .PlatformID = StoreName()});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // Applied before any popup, so the state is already up to date while the player looks at the
    // rewards. New souls are shown one after another, then the reward popup, and RefreshItems runs
    // once that is closed.
    const auto result = request.Result().Apply();
    for (const Shared<BaseSoulData>& soul : result.list_NewSouls)
        co_await PopupManager::NewSoulOpener(soul);
    co_await PopupManager::Instance()
        ->OpenReward()
        .SetSample(StringConstants::POPUP_TITLE_NOTICE, StringConstants::POPUP_MAIL_REWARD_DESCRIPTION)
        .SetRewardItem(result.Items)
        .AsyncResult();
    RefreshItems();
}
