/*
 * Serves the requests that change a single piece of equipment, by enchanting, upgrading to tier
 * four, re-rolling properties and locking them, and the one that enlarges the inventory. The
 * equipment handlers begin with OwnedEquipment, which resolves the id in the request to the
 * account's item and its table record. Handlers that charge a price spend it through the account,
 * and several call ForgetChanges first so that Wire::ChangedItems covers only what the request
 * itself touched. Option locks set by one request are honoured by later re-rolls.
 */
#include "core/data/GameTables.h"
#include "devserver/Dice.h"
#include "devserver/Route.h"

namespace DevServer
{
namespace
{
using Enumerations::EquipmentItemType;
using Enumerations::ItemPropertyType;
using ProtoData::EquipmentItemProto;

constexpr int kOptionTicket = 205001;
constexpr int kLockTicket = 233001;
constexpr int kTierFour = 4;
// A tier-four item's sixth property opens at this enchant level.
constexpr int kSixthPropertyLevel = 5;
constexpr size_t kTierFourProperties = 6;
constexpr size_t kRandomProperties = ProtoData::ItemPropertyProto::MAX_COUNT;
// A sub-property gains a level every so many enchant levels.
constexpr int kSubPropertyStep = 3;

// Both members are references, so handlers that unpack a Piece into const bindings still change
// the account's own item through the first of them.
struct Piece
{
    Item& Stack;
    const EquipmentItemProto& Proto;
};

// An owned piece of equipment that the request names.
Piece OwnedEquipment(Call& call, std::string_view member)
{
    Account& player = call.Player();
    const uint64_t id = call.Body[member].Id();
    const auto found = player.Items.find(id);
    Require(found != player.Items.end() && found->second.Count >= 1, "InvalidItemId");
    // The conversion gives null for an item of another kind, which is then refused as the wrong
    // type.
    const auto proto = call.Tables.Items.Find(found->second.ProtoId).As<EquipmentItemProto>();
    Require(proto != nullptr, "InvalidItemType");
    return {player.EditItem(id), *proto};
}

// Tiers count from 1 and the list from 0, so tier 3 reads index 2. A tier outside the list is
// refused before it can be used as an index.
int MaxEnchant(const Call& call, int tier)
{
    const std::vector<int>& levels = call.Tables.GameSettings.MaxEnchantLevel;
    Require(tier >= 1 && tier <= static_cast<int>(levels.size()), "InvalidItem");
    return levels[tier - 1];
}

// One enchant step: the costs of the table's row are spent whatever the outcome, which the dice decide.
JsonObject Enchant(Call& call)
{
    Account& player = call.Player();
    const auto [item, proto] = OwnedEquipment(call, "baseId");
    Require(item.EnchantLevel < MaxEnchant(call, proto.Tier), "MaxEnchantLevel");
    const auto& enchants = call.Tables.EnchantEquipments;
    // Built before the level can rise, so gold, materials and chance all belong to the level being
    // left.
    const ProtoData::EnchantSubject subject(item.ProtoId, item.EnchantLevel);
    const int gold = enchants.GetEnchantGold(subject);
    const float chance = enchants.GetEnchantPercent(subject);

    player.ForgetChanges();
    // OwnedEquipment called EditItem before the changes were forgotten, so it is called again to
    // have the item among the changes of this request.
    player.EditItem(item.Id);
    player.Spend(Currency::Gold, gold);
    for (const auto& material : enchants.GetEnchantMaterials(subject))
        if (material.ID != 0 && material.NeedCount > 0)
            player.SpendItem(material.ID, material.NeedCount, "NotEnoughMaterial");

    const bool success = call.Random.Chance(chance);
    if (success)
    {
        ++item.EnchantLevel;
        // With a step of 3, enchant levels 3, 6 and 9 each add one level. An item without a
        // sub-property is passed over.
        if (item.SubProperty.Type != ItemPropertyType::None && item.EnchantLevel % kSubPropertyStep == 0)
            ++item.SubProperty.Level;
        // Tested for equality, so the property opens at the moment the item reaches level 5. Its
        // type is the number right after the fifth property's type, which is why the fifth must
        // hold one; the size check guards both indexes.
        if (proto.Tier == kTierFour && item.EnchantLevel == kSixthPropertyLevel &&
            item.Options.size() >= kTierFourProperties && item.Options[4].Type != ItemPropertyType::None)
            item.Options[5].Type = static_cast<ItemPropertyType>(static_cast<int>(item.Options[4].Type) + 1);
    }
    OnDeed::Run(call, {success ? "ENCHANT_EQUIP_SUCCESS" : "ENCHANT_EQUIP_FAIL", 1, proto.ID});
    // The item comes first, then the materials.
    JsonArray items{Wire::Of(item)};
    // The item already stands first in the list, so its own entry among the changes is skipped and
    // it does not appear twice.
    for (const JsonNode& stack : Wire::ChangedItems(player))
        if (stack.as_object().at("id").to_number<uint64_t>() != item.Id)
            items.push_back(stack);
    return Wire::WithMoney(player, {{"enchantResult", success ? "SUCCESS" : "FAIL"}, {"items", items}});
}

// A tier-three piece of grade 2 or above at its tier's highest level becomes the tier-four item of its row, with
// its grade and properties and the first of its tier-four pair. The answer leaves out the gold.
JsonObject Upgrade(Call& call)
{
    Account& player = call.Player();
    const auto [item, proto] = OwnedEquipment(call, "n_base_id");
    const ProtoData::UpgradeEquipmentProto* row = nullptr;
    // The first row with this item as its main material is taken; later matches are ignored.
    for (const auto& candidate : call.Tables.UpgradeEquipmentProtos.Values())
        if (!row && candidate->MainMaterialID == item.ProtoId)
            row = candidate.get();
    Require(row != nullptr && call.Tables.Items.ContainsKey(row->UpgradeItem), "InvalidItem");
    Require(proto.Tier == 3 && item.Grade >= 2, "InvalidItem");
    Require(item.EnchantLevel >= MaxEnchant(call, proto.Tier), "NotMaxExpWeapon");

    player.ForgetChanges();
    player.Spend(Currency::Gold, row->UpgradeGold);
    for (const auto& material : row->MaterialInfos)
        if (material.ID != 0 && material.NeedCount > 0)
            player.SpendItem(material.ID, material.NeedCount, "NotEnoughMaterial");
    // Taken before the new piece is created, so that it lists what the payment changed and not the
    // new item.
    const JsonArray materials = Wire::ChangedItems(player);

    // A copy, because the old stack is erased further down while its id is still in use.
    const Item old = item;
    Item& made = player.CreateItem(row->UpgradeItem, old.Grade);
    made.SubProperty = old.SubProperty;
    made.Options = old.Options;
    // Makes places 4 and 5 exist before they are written, however many properties the old piece
    // had.
    made.Options.resize(kTierFourProperties);
    // The fifth property takes the first type listed in the row, at level 1, or type 0 when the
    // row lists none. The sixth is cleared, and Enchant fills in its type at enchant level 5.
    made.Options[4] = {static_cast<ItemPropertyType>(row->Properties.empty() ? 0 : row->Properties.front()), 1};
    made.Options[5] = {};
    made.WornBy = old.WornBy;
    // The wearer is recorded on the item and in the soul's equipment list, so both have to move to
    // the new piece. Without the replacement a soul would go on holding the id that is erased
    // below.
    for (auto& [soulId, soul] : player.Souls)
        std::ranges::replace(soul.Equipment, old.Id, made.Id);
    // Copied before the erase; the answer then looks the piece up by id and does not rely on the
    // reference.
    const uint64_t madeId = made.Id;
    player.Items.erase(old.Id);

    JsonArray left;
    for (const JsonNode& stack : materials)
    {
        const auto& members = stack.as_object();
        left.push_back(
            JsonObject{{"id", members.at("id")}, {"proto_id", members.at("proto_id")}, {"count", members.at("count")}});
    }
    return {{"item", Wire::Of(player.Items.at(madeId))}, {"materialitems", left}};
}

// Decides whether a spare piece can pay for a re-roll. Tier, grade and subtype must agree. Only
// weapons are compared by class as well, so other equipment passes whatever its class.
bool SameKind(const Call& call, const Item& item, const EquipmentItemProto& proto, const Item& other)
{
    const auto otherProto = call.Tables.Items.Find(other.ProtoId).As<EquipmentItemProto>();
    return otherProto && otherProto->Tier == proto.Tier && other.Grade == item.Grade &&
           otherProto->eSubType == proto.eSubType &&
           (proto.eSubType != EquipmentItemType::WEAPON || otherProto->eClassType == proto.eClassType);
}

// Rolls every unlocked random property again. The material is an option ticket or a spare piece of the same kind; the
// special material makes one new roll take the highest level.
JsonObject ChangeOptions(Call& call)
{
    Account& player = call.Player();
    const auto [item, proto] = OwnedEquipment(call, "baseId");
    Require(proto.Tier >= 3, "InvalidItem");
    const uint64_t materialId = call.Body["materialId"].Id();
    // An item cannot be its own material, since it would be spent while its properties are being
    // rolled.
    Require(materialId != item.Id && player.Items.contains(materialId), "InvalidItemId");
    const Item& material = player.Items.at(materialId);
    const bool ticket = material.ProtoId == kOptionTicket;
    Require(ticket || (material.WornBy == 0 && SameKind(call, item, proto, material)), "NotSameSubTypeItem");

    player.ForgetChanges();
    player.EditItem(item.Id);
    player.SpendStack(materialId, 1);
    bool boosted = false;
    // The member may be absent or 0, and both mean that no special material was added.
    if (const uint64_t moonId = call.Body["moonId"] ? call.Body["moonId"].Id() : 0; moonId != 0)
    {
        // The setting is a pair kept as floats: first the item's table id, then how many are
        // spent, raised to at least 1.
        const std::vector<float>& special = call.Tables.GameSettings.OptionChangeGet5StarUp;
        Require(special.size() >= 2 && player.Items.contains(moonId) &&
                    player.Items.at(moonId).ProtoId == static_cast<int>(special[0]),
                "InvalidItemId");
        player.SpendStack(moonId, std::max(static_cast<int>(special[1]), 1));
        boosted = true;
    }
    for (size_t place = 0; place < std::min(item.Options.size(), kRandomProperties); ++place)
    {
        ItemOption& option = item.Options[place];
        if (option.Locked || option.Type == ItemPropertyType::None)
            continue;
        // The roll is given the item as it stands, with the earlier places already renewed.
        option = player.RollOption(item);
        // The flag is cleared as it is read, so only the first place that is rolled takes the
        // highest level. If place 0 is locked and place 1 is not, place 1 gets it.
        if (std::exchange(boosted, false))
            option.Level = ProtoData::ItemPropertyProto::MAX_LEVEL;
    }
    JsonArray items{Wire::Of(item)};
    for (const JsonNode& stack : Wire::ChangedItems(player))
        if (stack.as_object().at("id").to_number<uint64_t>() != item.Id)
            items.push_back(stack);
    return {{"items", items}};
}

// Resolves the request's pos, counted from 0, for both locking and unlocking. Places beyond the
// random properties and places that hold no type are refused. The result refers into the item, so
// setting its flag changes the item.
ItemOption& Place(Call& call, Item& item)
{
    const int place = call.Body["pos"].Int();
    Require(place >= 0 && place < static_cast<int>(std::min(item.Options.size(), kRandomProperties)),
            "InvalidParameter");
    ItemOption& option = item.Options[place];
    Require(option.Type != ItemPropertyType::None, "InvalidParameter");
    return option;
}

// A locked property is passed over by ChangeOptions. One that is already locked is refused before
// the ticket is spent.
JsonObject LockOption(Call& call)
{
    Account& player = call.Player();
    const auto [item, proto] = OwnedEquipment(call, "itemId");
    ItemOption& option = Place(call, item);
    Require(!option.Locked, "InvalidParameter");
    player.ForgetChanges();
    player.SpendItem(kLockTicket, 1, "NotEnoughLockUseItem");
    option.Locked = true;
    JsonArray tickets;
    for (const JsonNode& stack : Wire::ChangedItems(player))
        if (stack.as_object().at("proto_id").to_number<int>() == kLockTicket)
            tickets.push_back(stack);
    // Answers with the first changed stack of lock tickets, or an empty node when there is none.
    return {{"result", true}, {"items", tickets.empty() ? JsonNode() : tickets.front()}};
}

// Unlocking is free, but locking the same property again costs another ticket.
JsonObject UnlockOption(Call& call)
{
    const auto [item, proto] = OwnedEquipment(call, "itemId");
    ItemOption& option = Place(call, item);
    Require(option.Locked, "InvalidParameter");
    option.Locked = false;
    return {{"result", true}};
}

JsonObject IncreaseInventory(Call& call)
{
    Account& player = call.Player();
    const auto& settings = call.Tables.GameSettings;
    // The expansions made so far index the price of the next, so the first one costs entry 0. The
    // list's length is checked besides the maximum, because a shorter price list would otherwise
    // be read past its end.
    const int done = player.InventoryExpansions;
    Require(done < settings.MaxInventoryExpansionCount &&
                done < static_cast<int>(settings.InventoryExpansionGemCost.size()),
            "MaxInventoryCount");
    player.Spend(Currency::Gem, settings.InventoryExpansionGemCost[done]);
    ++player.InventoryExpansions;
    return {{"result", true},
            {"paidGem", player.Balance(Currency::PaidGem)},
            {"bonusGem", player.Balance(Currency::Gem)},
            {"inventoryExpansionCount", player.InventoryExpansions}};
}

const Route kEnchant("/item/enchant_item", Enchant);
const Route kUpgrade("/item/upgrade_item", Upgrade);
const Route kChange("/item/change_item", ChangeOptions);
const Route kLock("/item/lock_option", LockOption);
const Route kUnlock("/item/unlock_option", UnlockOption);
const Route kIncrease("/user/increaseInventory", IncreaseInventory);
} // namespace
} // namespace DevServer
