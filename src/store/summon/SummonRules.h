#pragma once

#include "core/data/records/StoreProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/EventManager.h"
#include "engine/runtime/Routine.h"

// What the summon store and the two reveals agree on: tickets, twins, discounts, prices and the team that new souls
// join.
namespace SummonRules
{
inline constexpr int kTutorialSummon = 4;

// The player's tickets for a product's kind of summon.
int TicketCount(const ProtoData::StoreProto& row);
// The one row of the whole table that sells the same summon for that way of paying, or null. Two are a data error.
Shared<ProtoData::StoreProto> TwinOf(const ProtoData::StoreProto& row, Enumerations::StorePaymentType payType);
// The ticket-paid twin while the player holds enough tickets for it, else the gem-paid one.
Shared<ProtoData::StoreProto> RetryProduct(const ProtoData::StoreProto& row);

// The running discount of a product: one past its end date is none.
EventDiscount RunningDiscount(int productId);
bool IsRunning(const EventDiscount& discount);
// What a purchase of the row costs now, in its own currency.
int PriceOf(const ProtoData::StoreProto& row);

// The price that the confirmation shows: the plain number, without group separators, as the buttons have them.
std::string ConfirmedPrice(const ProtoData::StoreProto& row);
// Asks the player to confirm the price, then checks the gems. True when the summon may go ahead.
RoutineOf<bool> CoConfirm(Shared<ProtoData::StoreProto> row);

// Puts new souls, in order, into the empty places of team "1", skipping those already in it, and saves the team.
Routine CoFillFirstTeam(std::vector<Shared<BaseSoulData>> queue);
Routine SavePartyToServer(std::map<std::string, std::vector<int>> parties);

// The card's grade: a soul's default grade, a rune's level.
int SoulGrade(int soulId);
int RuneLevel(int runeId);
} // namespace SummonRules
