#pragma once

#include "core/data/records/StoreProto.h"
#include "core/state/ItemRepresentation.h"

// Prices and purchase limits of goods and packages.
namespace StoreProtoExtensions
{
// The player's amount of the row's currency, whatever the quantity; 0 for one that the player holds no count of.
int GetMyMoney(const ProtoData::StoreProto& row, int quantity = 1);
// Throws when the price is no whole number. A total beyond the range of `int` stays at its limit.
int GetPriceInt(const ProtoData::StoreProto& row, int quantity = 1);
bool HasEnoughMoney(const ProtoData::StoreProto& row, int quantity = 1);

bool IsPurchaseLimitProduct(const ProtoData::StoreBaseProto& row);
// From the player's record of the product; the whole limit without one.
int GetCurrentPurchaseLimitCount(const ProtoData::StoreBaseProto& row);
int GetMaxPurchaseLimitCount(const ProtoData::StoreBaseProto& row);
// From the server's next midnight to the record's reset; 0 without a record.
double GetRemainTimeSec(const ProtoData::StoreBaseProto& row);

// Whether the row is the ten-soul summon, and the player holds a card pack for it.
bool HasEnoughCard(const ProtoData::StoreProto& row);
// "x30" for more than one item, else empty.
std::string GetRealQuantityText(const ProtoData::StoreProto& row, int quantity);
// One entry for each id and kind, in the order of their first appearance.
std::vector<ItemRepresentation> MergeItems(const std::vector<ItemRepresentation>& items);
} // namespace StoreProtoExtensions
