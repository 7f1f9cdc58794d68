#pragma once

#include "core/data/enums/StoreEnums.h"
#include "devserver/account/Account.h"

// The parts of an account as answers carry them.
namespace DevServer::Wire
{
// In the server's zone; the earliest date stands for none.
std::string Date(DateTime utc);

// In the answer's memory, or with the storage given, in that one's.
JsonObject Of(const Item& item, int gained = 0, const boost::json::storage_ptr& storage = {});
JsonObject Of(const Soul& soul, const boost::json::storage_ptr& storage = {});
JsonObject Of(int teamNumber, const Team& team, std::string_view partyType = "DEFAULT_PARTY");
JsonObject Of(int stageId, const Stage& stage);
// The short form: id, level and grade.
JsonObject Summary(const Soul& soul);
// A counter that grows with time; negative seconds mean that it does not.
JsonObject IntervalPoint(int current, int max, int intervalSeconds, int secondsToNext);

JsonObject BattlePoint(const Account& account);
// A store's row as the stores list it: the purchases left ("limit_count"), when they are counted afresh, and the
// time in which it is offered.
JsonObject Product(const Account& account, int purchasesLeft, DateTime resetsAt);
// When the purchases of a row of that type are counted afresh: the account's next day, week or month.
DateTime PurchasesResetAt(const Account& account, Enumerations::StorePurchaseType type);

// "gold", "paidGem" and "bonusGem", followed by the other members.
JsonObject WithMoney(const Account& account, JsonObject others = {});

// The stacks that this request changed, with their totals and gains, as a list or by id.
JsonArray ChangedItems(const Account& account);
JsonObject ChangedItemsById(const Account& account);
JsonArray ChangedPieces(const Account& account);

// These are all by id.
JsonObject Souls(const Account& account, const boost::json::storage_ptr& storage = {});
JsonObject Items(const Account& account, const boost::json::storage_ptr& storage = {});
JsonObject ItemsWornBy(const Account& account, const std::vector<int>& soulIds);
JsonObject Pieces(const Account& account, const boost::json::storage_ptr& storage = {});
JsonObject Stages(const Account& account);
JsonObject Teams(const std::map<int, Team>& teams, std::string_view partyType = "DEFAULT_PARTY");
} // namespace DevServer::Wire
