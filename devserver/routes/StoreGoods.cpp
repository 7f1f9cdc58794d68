/*
 * Grants a store row's soul or item, opens the shared stores object of the state, and drops
 * purchase counts when a day starts, with ForgetRenewed asking Renews about each row still in the
 * table.
 */
#include "devserver/routes/StoreGoods.h"

#include "core/data/GameTables.h"
#include "core/data/records/StoreProto.h"
#include "devserver/Refusal.h"
#include "devserver/account/Wire.h"

namespace DevServer
{
JsonObject GrantSoulOrItem(Account& player, const ProtoData::StoreProto& row)
{
    JsonObject newSouls;
    if (row.Goods_Type == Enumerations::StoreGoodsType::SOUL)
    {
        // Goods_Count matters only for pieces; a soul not yet owned is granted once, whatever the
        // count.
        if (player.Souls.contains(row.Goods_Sub_Type))
            player.GrantPieces(row.Goods_Sub_Type, row.Goods_Count);
        else
            newSouls[ToText(row.Goods_Sub_Type)] = Wire::Of(player.GrantSoul(row.Goods_Sub_Type));
    }
    else if (row.Goods_Type == Enumerations::StoreGoodsType::ITEM)
        player.GrantItem(row.Goods_Sub_Type, row.Goods_Count);
    else
        throw Refusal("InvalidStoreItem");
    return newSouls;
}

JsonObject& StoresOf(JsonObject& state)
{
    // The subscript adds an entry when the key is absent, which the test below then turns into an
    // object; an existing object keeps its entries.
    JsonNode& stores = state["stores"];
    if (!stores.is_object())
        stores = JsonObject();
    return stores.as_object();
}

bool Renews(Enumerations::StorePurchaseType type, NewDay day)
{
    using Enumerations::StorePurchaseType;
    switch (type)
    {
    case StorePurchaseType::Daily: return true;
    case StorePurchaseType::Weekly: return day.NewWeek;
    case StorePurchaseType::Monthly: return day.NewMonth;
    // Goods with another kind of limit are not renewed by a new day.
    default: return false;
    }
}

void ForgetRenewed(Call& call, std::map<int, int>& bought, NewDay day)
{
    std::erase_if(bought, [&](const auto& entry) {
        const auto row = call.Tables.Stores.Find(entry.first);
        return !row || Renews(row->Purchase_Type, day);
    });
}
} // namespace DevServer
