/*
 * Builds the list of game tables, pairing each asset name with the steps that turn a sheet into
 * stored bytes and those bytes into a member of GameTables. Rows supplies the import and reading
 * shared by tables kept as plain row lists; Keyed and Indexed add a generic install step to it,
 * while the named Install functions group or filter. Settings and items have their own parsers and
 * stored types. Each install step completes its new value before assigning it to GameTables, so an
 * exception while reading or indexing leaves the previous table in place.
 */
#include "core/data/TableAsset.h"

#include "core/data/GameTables.h"
#include "core/data/import/DataParser.h"
#include "core/data/import/ProtoDataParserSpecial.h"
#include "engine/reflect/Binary.h"

using namespace ProtoData;

namespace
{
template <class Record>
using RowsOf = std::vector<Shared<Record>>;

// A table stored as the list of its rows.
template <class Record, class Installer>
TableAsset Rows(std::string_view name, Installer install)
{
    // Only Name, Import and Install are given here, so Contains stays empty unless a caller such
    // as Keyed or SoulAsset fills it afterwards.
    return {name,
            [](std::string_view sheet, ImportSession& session) {
                // The install step below reads these bytes back as RowsOf<Record>, so both sides
                // have to agree on the layout of a row.
                return Binary::Write(DataParser<Record>::ParseCsvToList(sheet, session));
            },
            [=](std::string_view bytes, GameTables& tables) { install(Binary::Read<RowsOf<Record>>(bytes), tables); }};
}

// A table with one key per row, read through the member pointer `key`. Record comes from the
// dictionary's mapped type, so callers name only the table and the key. KeyMember is a free
// template parameter, which also admits a key that Record inherits from a base.
template <class Dictionary, class KeyMember>
TableAsset Keyed(std::string_view name, Dictionary GameTables::* table, KeyMember key)
{
    using Record = typename Dictionary::mapped_type::element_type;
    // Captures by value, because the lambda lives on inside the asset after `table` and `key` have
    // gone out of scope.
    TableAsset asset = Rows<Record>(name, [=](const RowsOf<Record>& rows, GameTables& tables) {
        Dictionary dictionary;
        for (const Shared<Record>& row : rows)
            dictionary.Add((*row).*key, row);
        // Comes after the loop on purpose: if an Add throws, only the local dictionary is lost.
        tables.*table = std::move(dictionary);
    });
    // The id is compared with whatever member served as key, so for account_stat, keyed by Level,
    // it is a level.
    asset.Contains = [=](const GameTables& tables, int id) { return (tables.*table).ContainsKey(id); };
    return asset;
}

// A set that builds its own indexes from the rows.
template <class Set>
TableAsset Indexed(std::string_view name, Set GameTables::* set)
{
    using Record = typename Set::Rows::value_type::element_type;
    // Set has to offer a Rows type and a constructor from the row list. Contains stays empty for
    // these tables.
    return Rows<Record>(name, [=](const RowsOf<Record>& rows, GameTables& tables) { tables.*set = Set(rows); });
}

// Builds a map of tables, reached as groups[group][key]. Record is deduced from the rows and from
// both member pointers, so the members must be declared in Record itself and not in a base.
template <class Record, class Group, class Key>
GroupedTable<Group, Key, Record> Grouped(const RowsOf<Record>& rows, Group Record::* group, Key Record::* key)
{
    GroupedTable<Group, Key, Record> groups;
    // A group comes into being with its first row, so no group is empty. The records are shared
    // with `rows`, not copied.
    for (const Shared<Record>& row : rows)
        groups[(*row).*group].Add((*row).*key, row);
    return groups;
}

// Takes the list by value: erasing drops pointers from this copy, while the caller's const list
// and the records stay as they are.
template <class Record>
RowsOf<Record> WithProperty(RowsOf<Record> rows)
{
    // Left in, such a row would appear as an entry under None in its group.
    std::erase_if(rows, [](const Shared<Record>& row) { return row->type == Enumerations::ItemPropertyType::None; });
    return rows;
}

// Indexed by grade first and property type second; swapping the two member pointers would swap the
// order of lookup.
void InstallItemProperties(const RowsOf<ItemPropertyProto>& rows, GameTables& tables)
{
    tables.ItemProperties = Grouped(WithProperty(rows), &ItemPropertyProto::ItemGrade, &ItemPropertyProto::type);
}

void InstallSoulAttributions(const RowsOf<SoulAttributionProto>& rows, GameTables& tables)
{
    tables.SoulAttributionProtos =
        Grouped(WithProperty(rows), &SoulAttributionProto::category, &SoulAttributionProto::type);
}

// Unlike the two property tables above, this one keeps every row.
void InstallChapterRewards(const RowsOf<ChapterClearRewardProto>& rows, GameTables& tables)
{
    tables.ChapterClearRewards = Grouped(rows, &ChapterClearRewardProto::Chapter, &ChapterClearRewardProto::Difficulty);
}

// Keeps just one number of each row: a row of sub type s and tier t becomes RawValues[s][t], and
// the record itself is not retained by the set.
void InstallEquipGradeStats(const RowsOf<EquipGradeStatProto>& rows, GameTables& tables)
{
    EquipGradeStatProtoSet set;
    // The range-for keeps the temporary map from Grouped alive until the outer loop ends, so the
    // references to `byTier` and `row` stay valid inside it.
    for (const auto& [type, byTier] : Grouped(rows, &EquipGradeStatProto::SubType, &EquipGradeStatProto::Tier))
        for (const auto& [tier, row] : byTier)
            set.RawValues[type][tier] = row->AddedMainStat;
    tables.EquipMainStatAdd = std::move(set);
}

// Works like Keyed on ID, but needs its own install step to leave out locked souls.
TableAsset SoulAsset()
{
    TableAsset asset = Rows<SoulProto>("character", [](const RowsOf<SoulProto>& rows, GameTables& tables) {
        MapTable<int, SoulProto> souls;
        for (const Shared<SoulProto>& soul : rows)
            if (soul->eLocking != Enumerations::LockingType::LOCK)
                souls.Add(soul->ID, soul);
        tables.Souls = std::move(souls);
    });
    // Asks the filtered table, so a locked soul counts as absent although its row is in the stored
    // bytes.
    asset.Contains = [](const GameTables& tables, int id) { return tables.Souls.ContainsKey(id); };
    return asset;
}

// Holds a single settings object instead of rows, so there is no id to look up and Contains stays
// empty.
TableAsset SettingsAsset()
{
    return {"gamesetting",
            [](std::string_view sheet, ImportSession& session) {
                return Binary::Write(ProtoDataParserSpecial::ParseGameSettings(sheet, session));
            },
            [](std::string_view bytes, GameTables& tables) {
                tables.GameSettings = Binary::Read<ProtoGameSettings>(bytes);
            }};
}

// A row of the item asset: the slot of the item's kind is filled and the others are empty.
struct StoredItem
{
    // Each slot has a concrete type, so which one is non-null tells the kind of the item after
    // reading.
    Shared<EquipmentItemProto> Equipment;
    Shared<ConsumableItemProto> Consumable;
    Shared<SystemItemProto> System;
    Shared<RuneItemProto> Rune;
    Shared<UsableItemProto> Usable;
    Shared<CostumeItemProto> Costume;

    static StoredItem Of(const Shared<ItemProto>& item)
    {
        return {item.As<EquipmentItemProto>(), item.As<ConsumableItemProto>(), item.As<SystemItemProto>(),
                item.As<RuneItemProto>(),      item.As<UsableItemProto>(),     item.As<CostumeItemProto>()};
    }

    // Undoes Of by returning the first filled slot as the base type. A rune, for example, passes
    // three empty slots and is returned from the fourth.
    Shared<ItemProto> Item() const
    {
        for (const Shared<ItemProto>& slot :
             std::initializer_list<Shared<ItemProto>>{Equipment, Consumable, System, Rune, Usable})
            if (slot)
                return slot;
        // Also reached when all slots are empty; the result is then null.
        return Costume;
    }

    // A new kind of item needs a slot among the fields, in Of, in Item and in this list.
    static void Describe(Members<StoredItem>& m)
    {
        m.Stored(NAMED(Equipment)).Stored(NAMED(Consumable)).Stored(NAMED(System));
        m.Stored(NAMED(Rune)).Stored(NAMED(Usable)).Stored(NAMED(Costume));
    }
};

// The parser yields pointers to the base type; each is spread over a StoredItem so that
// InstallItems can read back the same vector type.
std::string ImportItems(std::string_view sheet, ImportSession& session)
{
    std::vector<StoredItem> rows;
    for (const Shared<ItemProto>& item : ProtoDataParserSpecial::ParseItemProto(sheet, session))
        rows.push_back(StoredItem::Of(item));
    return Binary::Write(rows);
}

// Add gets no separate id here, as ItemTable takes the item alone.
void InstallItems(std::string_view bytes, GameTables& tables)
{
    ItemTable items;
    for (const StoredItem& row : Binary::Read<std::vector<StoredItem>>(bytes))
        items.Add(row.Item());
    tables.Items = std::move(items);
}

TableAsset ItemAsset()
{
    return {"item", ImportItems, InstallItems,
            [](const GameTables& tables, int id) { return tables.Items.ContainsKey(id); }};
}
} // namespace

// The list is built on the first call, which C++ makes thread-safe, and the same vector is
// returned from then on.
const std::vector<TableAsset>& TableAsset::All()
{
    // The string names the asset and need not resemble the member it fills: "world" goes to Stages
    // and "raidboss" to Raids. Position matters too, since this is the load order.
    static const std::vector<TableAsset> kAll = {
        SettingsAsset(),
        ItemAsset(),
        Indexed("itemdrop", &GameTables::ItemDrops),
        Indexed("adventure_item_drop", &GameTables::AdventureItemDrops),
        Rows<ItemPropertyProto>("property", InstallItemProperties),
        Indexed("enchant_equipment", &GameTables::EnchantEquipments),
        Keyed("account_stat", &GameTables::AccountStats, &AccountStatProto::Level),
        Keyed("achievement", &GameTables::Achievements, &AchievementProto::ID),
        Keyed("battle_effect", &GameTables::BattleEffects, &BattleEffectProto::ID),
        SoulAsset(),
        Keyed("dailyreward", &GameTables::DailyRewards, &DailyRewardProto::ID),
        Keyed("dispatch", &GameTables::Dispatchs, &DispatchProto::ID),
        Keyed("event_stat", &GameTables::EventStats, &EventStat::ID),
        Keyed("monster", &GameTables::Monsters, &MonsterProto::ID),
        Keyed("passive", &GameTables::Passives, &PassiveProto::ID),
        Keyed("quest", &GameTables::Quests, &QuestProto::ID),
        Keyed("raidboss", &GameTables::Raids, &RaidProto::ID),
        Keyed("recipe", &GameTables::Recipes, &RecipeProto::ID),
        Keyed("skill", &GameTables::Skills, &SkillProto::ID),
        Keyed("stat", &GameTables::Stats, &StatProto::Level),
        Keyed("store", &GameTables::Stores, &StoreProto::ID),
        Keyed("package", &GameTables::Packages, &PackageProto::ID),
        Keyed("sweep", &GameTables::Sweeps, &SweepProto::ID),
        Keyed("synergy", &GameTables::Synergies, &SynergyProto::ID),
        Keyed("temple", &GameTables::Temples, &TempleProto::Key),
        Keyed("world", &GameTables::Stages, &StageProto::ID),
        Indexed("story", &GameTables::Stories),
        Rows<EquipGradeStatProto>("equipstat", InstallEquipGradeStats),
        Rows<SoulAttributionProto>("soul_upgrade", InstallSoulAttributions),
        Keyed("leaderskill", &GameTables::LeaderSkills, &LeaderSkillProto::ID),
        Rows<ChapterClearRewardProto>("chapter_clear_rewards", InstallChapterRewards),
        Keyed("loading", &GameTables::LoadingProtos, &LoadingProto::LoadingId),
        Keyed("adreward", &GameTables::AdsRewardProtos, &AdsRewardProto::ID),
        Keyed("adreward_group", &GameTables::AdsRewardGroupProtos, &AdsRewardGroupProto::ID),
        Keyed("upgrade_equipment", &GameTables::UpgradeEquipmentProtos, &UpgradeEquipmentProto::ID),
        Keyed("property_t4", &GameTables::PropertyT4Protos, &PropertyT4Proto::ID),
        Keyed("package_buff", &GameTables::Package_buffs, &Package_buff::ID),
        Keyed("packagebuff_master", &GameTables::Packagebuff_masters, &Packagebuff_master::ID),
        Keyed("ingameguide", &GameTables::IngameGuideProtos, &IngameGuideProto::ID),
        Keyed("mileage", &GameTables::MileageProtos, &MileageProto::Id),
        Keyed("rolling_banner", &GameTables::RollingBannerProtos, &RollingBannerProto::id),
        Keyed("event_mission", &GameTables::EventMissions, &EventMissionProto::ID),
        Keyed("stage_td", &GameTables::StageTDProtos, &StageTDProto::ID),
        Keyed("monster_td", &GameTables::MonsterTDProtos, &MonsterTDProto::ID),
        Keyed("monster_cd", &GameTables::MonsterCDProtos, &MonsterCDProto::ID),
    };
    return kAll;
}

// Expects the exact, case-sensitive name without the ".table" ending. The result points into the
// static list, so it stays valid and is not the caller's to delete.
const TableAsset* TableAsset::Find(std::string_view name)
{
    const auto found = std::ranges::find(All(), name, &TableAsset::Name);
    return found == All().end() ? nullptr : &*found;
}
