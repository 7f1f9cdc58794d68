/*
 * Runs two friend-raid windows: the season ranking and the store that takes raid points. Each
 * opens its window first and later hands a list of rows to a recycling scroll view, whose cells
 * fill themselves in UpdateContent. The ranking waits for a server answer, while the store lists
 * what the store table and the user data already hold and sends a request only for a purchase. A
 * click in a store cell climbs to the parent window, which buys, shows the rewards and then
 * rebuilds the list. Both windows read the player's own figures through User(), so the user data
 * must be present by then.
 */
#include "raids/RaidStore.h"

#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemProto.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentation.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/StoreMessages.h"
#include "shell/ShellOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/ObjectRows.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"

using Enumerations::StorePaymentType;

REGISTER_COMPONENT(PopupRaidRankingListCell);
REGISTER_COMPONENT(PopupRaidRanking);
REGISTER_COMPONENT(PopupRaidRewardStoreScrollView);
REGISTER_COMPONENT(PopupRaidRewardStoreListCell);
REGISTER_COMPONENT(PopupRaidRewardStore);

namespace
{
constexpr int kTextRank = 781;
constexpr int kTextPoint = 775;
constexpr int kTextYouGet = 3046;
constexpr int kTextExchange = 602;
constexpr int kFaceBoxSize = 100;
constexpr int kIconSize = 160;

UserData& User()
{
    return *DataManager::UserData();
}

std::string PointText(int points)
{
    return StringTable::GetFormatString(kTextPoint, {{"POINT", InterfaceUtility::FormatCurrency(points)}});
}

// Shows rank object r - 1 for the top ranks and the rank text otherwise; true for a top rank.
bool ShowRank(const std::vector<Ref<Object>>& sprites, Label& text, int rank, std::string_view unranked)
{
    // Rank 0 takes the caller's unranked text, such as "-" for the player's own row; if that text
    // is empty, 0 goes through the number format like any other rank.
    return InterfaceUtility::ShowRankBadge(sprites, text, rank,
                                           rank == 0 && !unranked.empty()
                                               ? std::string(unranked)
                                               : StringTable::GetFormatString(kTextRank, {{"NUMBER", rank}}));
}

// The tier picture, level and name, the level written after the name.
void ShowGrade(int grade, Image& icon, Label& level, Label& name)
{
    const int tierLevel = InterfaceUtility::GetArenaGradeLevel(grade);
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(grade), tierLevel, icon, level, &name);
    // The suffix goes onto the name just set, so this has to follow SetArenaGradeInfo: level 2
    // turns a name X into "X 2", and level 0 leaves it bare.
    if (tierLevel != 0)
        name.SetText(name.Text() + " " + ToText(tierLevel));
}

// The table keeps the price as text. "150.9" gives 150, and text that does not parse gives 0.
int Price(const ProtoData::StoreProto& row)
{
    return static_cast<int>(std::floor(Strings::TryParse<double>(row.Goods_Price).value_or(0)));
}
} // namespace

// ---- The season ranking

void RaidSeasonRow::ShowMine(int rank) const
{
    ShowRank(RankSprites, *Rank, rank, "-");
    // Without arena info the grade falls back to 0, so the row can still be drawn.
    ShowGrade(User().ArenaInfo ? User().ArenaInfo->Grade : 0, *GradeIcon, *GradeLevel, *GradeName);
    Name->SetText(User().UserName);
    NationFlag->SetSprite(StaticResourceManager::GetNationIcon(DataManager::AccountNation));
    RaidPoint->SetText(PointText(User().TotalFriendRaidPoint));
}

void PopupRaidRankingListCell::Describe(Members<PopupRaidRankingListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank));
    m.Field(NAMED(mImage_GradeIcon)).Field(NAMED(mText_GradeLevel)).Field(NAMED(mText_GradeName));
    m.Field(NAMED(mText_Name)).Field(NAMED(mImage_NationFlag)).Field(NAMED(mText_RaidPoint)).Field(NAMED(mShiny));
}

void PopupRaidRankingListCell::UpdateContent(const RaidRankRow& item)
{
    // The shine follows the return value, so a reused cell loses it again when it moves on to a
    // row below the top ranks.
    mShiny->SetActive(ShowRank(mObj_RankSprites, *mText_Rank, item->Rank, ""));
    ShowGrade(item->Grade, *mImage_GradeIcon, *mText_GradeLevel, *mText_GradeName);
    mText_Name->SetText(item->UserName);
    mImage_NationFlag->SetSprite(StaticResourceManager::GetNationIcon(item->Nation));
    mText_RaidPoint->SetText(PointText(item->Point));
}

void PopupRaidRanking::Describe(Members<PopupRaidRanking>& m)
{
    m.Base<WindowBase>().Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank)).Field(NAMED(mImage_GradeIcon));
    m.Field(NAMED(mText_GradeLevel)).Field(NAMED(mText_GradeName)).Field(NAMED(mText_Name));
    m.Field(NAMED(mImage_NationFlag)).Field(NAMED(mText_RaidPoint)).Field(NAMED(mMyRow)).Field(NAMED(mScrollView));
    m.Action(NAMED(Close));
}

RaidSeasonRow PopupRaidRanking::Mine() const
{
    // Filled by position, in the order RaidSeasonRow declares its fields. Several neighbours are
    // labels, so a swapped pair would still compile and show its texts in the wrong places.
    return {mObj_RankSprites, mText_Rank, mImage_GradeIcon,  mText_GradeLevel,
            mText_GradeName,  mText_Name, mImage_NationFlag, mText_RaidPoint};
}

WindowResult<> PopupRaidRanking::Open()
{
    const WindowResult<> result = OpenWindow();
    // Hidden before the load, so a reopened window does not show the previous figures while the
    // request runs. The caller gets the window's result at once and does not wait for the ranking.
    mMyRow->SetActive(false);
    InterfaceUtility::SetActive(mObj_RankSprites, false);
    Start(CoLoad());
    return result;
}

Routine PopupRaidRanking::CoLoad()
{
    // The list stays hidden until the answer is in. A failed request returns early and leaves both
    // the list and the player's row hidden.
    mScrollView->Owner().SetActive(false);
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::FriendRaidTotalRankListRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::RaidRankListResponse& answer = request.Result();
    mMyRow->SetActive(true);
    // An answer without the player's own data counts as rank 0, which ShowMine writes as "-".
    Mine().ShowMine(answer.MyRankData ? answer.MyRankData->Rank : 0);
    mScrollView->Owner().SetActive(true);
    mScrollView->SetCellData(answer.List_RankData);
    mScrollView->UpdateSelection();
}

// ---- The raid point store

void PopupRaidRewardStoreListCell::Describe(Members<PopupRaidRewardStoreListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mText_Name)).Field(NAMED(mImage_Icon));
    m.Field(NAMED(mText_NeedFriendPoint)).Field(NAMED(mText_GetCount)).Field(NAMED(mText_Exchange));
    m.Field(NAMED(mButton_Exchange)).Action(NAMED(OnClickExchange));
}

void PopupRaidRewardStoreListCell::UpdateContent(const StoreRow& item)
{
    // Kept for the exchange click: the window reads it back through CurrentProto() to learn which
    // row the cell shows.
    mCurrentProto = item;
    mText_Name->SetTextId(item->NameID);
    const int price = Price(*item);
    mText_NeedFriendPoint->SetText(InterfaceUtility::FormatCurrency(price));
    mText_GetCount->SetText(fmt::format("{} {}", StringTable::GetString(kTextYouGet), item->Goods_Count));
    // Needs the points for one purchase and something left of the limit. At a price of 300, 300
    // points are enough and 299 are not.
    mButton_Exchange->Interactable = User().CurrentFriendRaidPoint >= price && item->CurrentLimitCount != 0;
    // A total of 0 is written as 1. With 3 left of 5 the button reads (3/5); with 1 left and a
    // total of 0 it reads (1/1).
    mText_Exchange->SetText(fmt::format("{} ({}/{})", StringTable::GetString(kTextExchange), item->CurrentLimitCount,
                                        item->TotalLimitCount == 0 ? 1 : item->TotalLimitCount));
    // The size is set for every row, since a recycled cell may last have shown the other kind.
    const bool isFace = item->BundleName == "face_box";
    const float side = static_cast<float>(isFace ? kFaceBoxSize : kIconSize);
    mImage_Icon->Owner().Get<UiRect>()->SetSizeDelta({side, side});
    // The face box of the current style, a built-in system icon, or the row's own bundle.
    CardPicture::LoadIcon(*mImage_Icon, item->BundleName, item->Icon_Name);
}

void PopupRaidRewardStoreListCell::OnClickExchange()
{
    if (const auto store = GetInParents<PopupRaidRewardStore>())
        store->OnClickExchange(this);
}

void PopupRaidRewardStore::Describe(Members<PopupRaidRewardStore>& m)
{
    m.Base<WindowBase>().Field(NAMED(mText_RaidLevel)).Field(NAMED(mText_CurrentRaidPoint)).Field(NAMED(mScrollView));
    m.Action(NAMED(Close));
}

WindowResult<> PopupRaidRewardStore::Open()
{
    const WindowResult<> result = OpenWindow();
    mText_RaidLevel->SetText(InterfaceUtility::FormatLevel(User().RaidInfo ? User().RaidInfo->RaidLevel : 0));
    RefreshItems();
    return result;
}

std::vector<StoreRow> PopupRaidRewardStore::OfferedGoods()
{
    const DateTime now = DateTime::UtcNow();
    std::vector<StoreRow> goods;
    for (const auto& row : DataManager::Stores().Values())
    {
        // Joins the store table with the player's product states by id; a row without a state is
        // not offered.
        const auto state = User().StoreProducts.find(row->ID);
        if (state == User().StoreProducts.end())
            continue;
        const StoreProductData& product = state->second;
        // An offer that ends exactly now already counts as over.
        if (product.Allow_End <= now || product.IsBlock == Enumerations::LockingType::LOCK ||
            product.PurchaseLimitCount <= 0)
            continue;
        // Writes the remaining count into the shared table row, where the cells read it. It comes
        // before the payment check, so rows with other payments are updated too, while rows
        // skipped above keep their earlier count.
        row->CurrentLimitCount = product.PurchaseLimitCount;
        if (row->Payment_Type == StorePaymentType::FriendRaidPoint &&
            row->Display_Type != Enumerations::StoreDisplayType::HIDE)
            goods.push_back(row);
    }
    // Being stable, the sort leaves rows with equal Sort values in table order.
    std::ranges::stable_sort(goods, {}, &ProtoData::StoreProto::Sort);
    return goods;
}

void PopupRaidRewardStore::RefreshItems()
{
    // Also runs after a purchase, so the balance, the limits and the set of offered rows are all
    // read afresh.
    mText_CurrentRaidPoint->SetText(PointText(User().CurrentFriendRaidPoint));
    mScrollView->SetCellData(OfferedGoods());
    mScrollView->UpdateSelection();
}

void PopupRaidRewardStore::OnClickExchange(Ref<PopupRaidRewardStoreListCell> cell)
{
    if (cell && cell->CurrentProto())
        Start(CoExchange(cell->CurrentProto()));
}

// Takes its own share of the row, because the cell may be filled with another one while the
// request runs.
Routine PopupRaidRewardStore::CoExchange(StoreRow row)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ShopBuyRequest{.ItemID = row->ID, .PlatformID = ShellOpeners::PlatformStoreName()});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    NetworkMessages::ShopBuyResponse::ApplyResult bought = request.Result().Apply();
    // New souls are shown one at a time, each awaited, before the reward popup opens.
    for (const Shared<BaseSoulData>& soul : bought.list_NewSouls)
        co_await PopupManager::NewSoulOpener(soul);
    // A ticket purchase adds its own entry of Goods_Count tickets. This must happen before the
    // list is moved into the popup below.
    if (row->ID == RAID_TICKET_PROTO_ID)
        bought.Items.push_back(
            ItemRepresentation::Prototype(ProtoData::SystemItemProto::FRIENDRAID_TICKET, row->Goods_Count));
    PopupManager::Instance()->OpenReward().SetRewardItem(std::move(bought.Items));
    RefreshItems();
}
