#include "shell/lobby/TopCurrencyList.h"

#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/window/Navigation.h"

using ProtoData::SystemItemProto;

using InterfaceUtility::CountOfCap;
using InterfaceUtility::FormatCurrency;
using namespace OptionalParts;

REGISTER_COMPONENT(TopCurrencyList);

namespace
{

bool IsRefilling(const IntervalPoint& points)
{
    return !points.IsFull() && points.IsUpdatable;
}

std::string Countdown(const IntervalPoint& points)
{
    return InterfaceUtility::FormatTimeSpan(TimeSpan::FromSeconds(points.RemainTimeSec));
}
} // namespace

void TopCurrencyList::Describe(Members<TopCurrencyList>& m)
{
    m.Field(NAMED(mBattlePointText)).Field(NAMED(mBattlePointBar)).Field(NAMED(mBattlePointRefreshText));
    m.Field(NAMED(mGoldText)).Field(NAMED(mGemText));
    m.Optional(NAMED(mArenaPointText)).Optional(NAMED(mFriendPointText)).Optional(NAMED(mRaidPointText));
    m.Optional(NAMED(mClanPointText)).Optional(NAMED(mMileagePointText)).Optional(NAMED(mArenaTicketText));
    m.Optional(NAMED(mRaidTicketText)).Optional(NAMED(mClanRaidTicketText)).Optional(NAMED(mClanRaidTicketTime));
    m.Action(NAMED(OnChargeBattlePointClicked)).Action(NAMED(OnChargeGoldClicked)).Action(NAMED(OnChargeGemClicked));
    m.Action(NAMED(OnChargeArenaTicketClicked)).Action(NAMED(OnChargeFriendRaidTicket));
}

void TopCurrencyList::Refresh()
{
    if (!DataManager::UserData())
        return;
    const UserData& user = *DataManager::UserData();
    UpdateBattlePoints();
    SetText(mGoldText, FormatCurrency(user.Gold));
    SetText(mGemText, FormatCurrency(int64_t{user.CashGem} + user.BonusGem));
    SetText(mArenaPointText, FormatCurrency(user.ArenaPoint));
    SetText(mFriendPointText, CountOfCap(user.FriendPoint, DataManager::GameSettings().LimitFriendPoint));
    SetText(mRaidPointText, FormatCurrency(user.CurrentFriendRaidPoint));
    SetText(mClanPointText, FormatCurrency(int64_t{user.clanPoint} + user.ClanWarPoint));
    SetText(mMileagePointText, FormatCurrency(user.Mileage));
    UpdateArenaTicket();
    UpdateRaidTicket();
    UpdateClanRaidTicket();
}

void TopCurrencyList::UpdateBattlePoints()
{
    const IntervalPoint& points = DataManager::UserData()->BattlePoint;
    mBattlePointText->SetText(CountOfCap(points.Current, points.Max));
    Show(mBattlePointBar, IsRefilling(points));
    if (!IsRefilling(points))
        return;
    mBattlePointRefreshText->SetText(Countdown(points));
    mBattlePointBar->SetFillAmount(1 - points.RemainTimeSec / static_cast<float>(std::max(points.Internval, 1)));
}

void TopCurrencyList::UpdateArenaTicket()
{
    if (mArenaTicketText)
        mArenaTicketText->SetText(ToText(DataManager::UserData()->OriArenaTicket()));
}

void TopCurrencyList::UpdateRaidTicket()
{
    if (mRaidTicketText)
        mRaidTicketText->SetText(ToText(DataManager::UserData()->OriRaidTicket()));
}

void TopCurrencyList::UpdateClanRaidTicket()
{
    const IntervalPoint& tickets = DataManager::UserData()->ClanRaidTicket;
    // Tickets in plain digits, as the arena's and the raid's.
    SetText(mClanRaidTicketText, Format("{0}/{1}", tickets.Current, DataManager::GameSettings().LimitClanRaidPoint));
    ShowText(mClanRaidTicketTime, IsRefilling(tickets) ? Countdown(tickets) : "");
}

void TopCurrencyList::SetStoreCurrencyList(Enumerations::StoreDisplayAreaType category)
{
    ShowParent(mGemText, true);
    for (const Ref<Label>& text :
         {mGoldText, mMileagePointText, mArenaPointText, mFriendPointText, mRaidPointText, mClanPointText})
        ShowParent(text, false);

    switch (category)
    {
        using enum Enumerations::StoreDisplayAreaType;
    case ARENAPOINT:
    case COLOSSEUMPOINT: return ShowParent(mArenaPointText, true);
    case FRIENDRAIDPOINT: return ShowParent(mRaidPointText, true);
    case FRIENDPOINT: return ShowParent(mFriendPointText, true);
    case CLANPOINT: return ShowParent(mClanPointText, true);
    case INSTANCE: ShowParent(mFriendPointText, true); break;
    default: ShowParent(mMileagePointText, true); break;
    }
    ShowParent(mGoldText, true);
}

void TopCurrencyList::OnChargeBattlePointClicked()
{
    PopupManager::Instance()->OpenBattlePointTicket(false);
}

void TopCurrencyList::OnChargeGoldClicked()
{
    Navigation::Goto(Enumerations::MainPanelType::GoldStore);
}

void TopCurrencyList::OnChargeGemClicked()
{
    Navigation::Goto(Enumerations::MainPanelType::GemStore);
}

void TopCurrencyList::OnChargeArenaTicketClicked()
{
    const ProtoData::ProtoGameSettings& settings = DataManager::GameSettings();
    PopupManager::Instance()->OpenBuyTicket(SystemItemProto::ARENA_TICKET, settings.LimitArenaPoint,
                                            StringConstants::ARENA_TICKET, settings.ArenaRefillCost);
}

void TopCurrencyList::OnChargeFriendRaidTicket()
{
    const ProtoData::ProtoGameSettings& settings = DataManager::GameSettings();
    PopupManager::Instance()->OpenBuyTicket(SystemItemProto::FRIENDRAID_TICKET, settings.LimitRaidPoint,
                                            StringConstants::FRIEND_RAID_TICKET, settings.RaidRefillCost);
}
