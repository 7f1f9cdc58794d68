/*
 * Fills an account with a starting set and, for the veteran, piles a well-advanced one on top. The
 * starter part runs for both presets, so the veteran steps find team 1 and its first souls in
 * place. Their order matters: souls are levelled before they are dressed, because worn pieces have
 * level limits, and items exist before the dressing looks through them. The upgrade weapon comes
 * after that and takes the place of the one put on before. Souls, runes and equipment are picked
 * by their position in the tables.
 */
#include "devserver/account/Presets.h"

#include "core/data/GameTables.h"
#include "devserver/routes/StoreGoods.h"

namespace DevServer
{
namespace
{
using Enumerations::ItemType;

// ApplyPreset opens this stage and also records it as the last one played.
constexpr int kFirstStage = 10101011;
constexpr int kStartingGold = 10'000;
constexpr int kStartingGems = 300;

constexpr int kVeteranLevel = 50;
constexpr int kVeteranGold = 50'000'000;
constexpr int kVeteranPoints = 50'000;
constexpr int kVeteranSoulGrade = 5;
constexpr int kVeteranPieces = 300;
constexpr int kVeteranStackSize = 200;
constexpr int kVeteranRunes = 8;
// A stack of every rune would fill the inventory.
constexpr int kOwnedRuneEvery = 3;
constexpr int kVeteranEquipment = 80;
// The grade of the worn piece that is ready for the tier-four upgrade.
constexpr int kUpgradableGrade = 2;
// Every so-manieth soul is left to be summoned.
constexpr int kUnownedEvery = 5;
// What such a soul has gathered towards it.
constexpr int kUnownedPieces = 5;
constexpr int kItemGrades = 5;
constexpr size_t kDressedSouls = 2;
constexpr int kLastTutorial = 25;
// What the veteran has paid for in money, by gem package and times bought: its gems and a mileage that has passed
// every step but the last.
constexpr std::pair<int, int> kVeteranPurchases[] = {{1000004, 2}, {1000003, 1}, {1000001, 5}};
constexpr int kAllStars = 0b111;

void GrantFirstSouls(Account& account, const GameTables& tables)
{
    // Ids that the soul table does not hold are dropped. If none is left, the table's first soul
    // steps in, so the team is empty only when the table is.
    std::vector<int> soulIds = tables.GameSettings.InitialSouls;
    std::erase_if(soulIds, [&](int id) { return !tables.Souls.ContainsKey(id); });
    if (soulIds.empty() && tables.Souls.Count() > 0)
        soulIds.push_back(tables.Souls.Keys().front());
    for (const int id : soulIds)
        account.GrantSoul(id);

    // Surplus souls stay owned but outside the team; missing ones leave places at 0, which means
    // empty. Leader slot 0 takes the first member.
    Team& team = account.Teams[1];
    std::copy_n(soulIds.begin(), std::min(soulIds.size(), team.size()), team.begin());
    account.Leaders[0] = team[0];
}

void GrantVeteranSouls(Account& account, const GameTables& tables)
{
    // The starter souls already stand in this team; the loop fills the places that are still 0.
    Team& team = account.Teams[1];
    int position = 0;
    for (const int id : tables.Souls.Keys())
    {
        // The position advances for owned souls too, since it is counted before the ownership
        // test. The 5th, 10th and 15th souls of the table are passed over, unless the starter set
        // already granted them. One that needs 3 pieces gets 2, and one that needs 10 gets 5.
        if (++position % kUnownedEvery == 0 && !account.Souls.contains(id))
        {
            // Short of the pieces that would bring it: such a soul is still to be collected.
            account.GrantPieces(id, std::clamp(tables.Souls[id]->InitialCardPiece() - 1, 0, kUnownedPieces));
            continue;
        }
        account.GrantPieces(id, kVeteranPieces);
        Soul& soul = account.GrantSoul(id);
        // A soul takes the first empty place, but not a second one if it is a starter that already
        // has its own.
        if (const auto gap = std::ranges::find(team, 0); gap != team.end() && std::ranges::count(team, id) == 0)
            *gap = id;

        // The team is strong; the others are left room to grow.
        const bool inTeam = std::ranges::count(team, id) > 0;
        const int grades = static_cast<int>(tables.GameSettings.SoulLimitLevels.size());
        // The grade is capped by the number of limit rows: with four rows the team gets grade 4. A
        // soul that is already higher keeps its grade.
        if (inTeam)
            soul.Grade = std::max(soul.Grade, std::min(kVeteranSoulGrade, grades));
        // A veteran has rolled the attribution of every grade above the first; the pick leaves the dice alone.
        const auto attack = account.AttributionChoices(soul, Enumerations::ESoulAttributionCategory::ATK);
        const auto defence = account.AttributionChoices(soul, Enumerations::ESoulAttributionCategory::DEF);
        // Slot 0 belongs to the first grade and is left alone, so a soul of grade 3 gets slots 1
        // and 2. The id and slot choose the pair: for id 101, slot 1, four attack choices and
        // three defence choices, the indexes are 102 % 4 = 2 and 708 % 3 = 0. Empty choices are
        // skipped, as the remainder needs a divisor above zero.
        for (size_t slot = 1; slot < soul.Attributions.size() && std::cmp_less(slot, soul.Grade); ++slot)
            if (!attack.empty() && !defence.empty())
                soul.Attributions[slot] =
                    Attribution{.Attack = attack[(static_cast<size_t>(id) + slot) % attack.size()],
                                .Defence = defence[(static_cast<size_t>(id) * 7 + slot) % defence.size()]};
        // A grade beyond the table's rows counts as a highest level of 1, which adds no levels.
        // With a highest level of 40, a team member climbs to 40 and the others to 20, or to the
        // last level that has a Stats row.
        const int maxLevel = soul.Grade <= grades ? tables.GameSettings.GetSoulMaxLevel(soul.Grade, 0) : 1;
        while (soul.Level < (inTeam ? maxLevel : maxLevel / 2) && tables.Stats.ContainsKey(soul.Level + 1))
            ++soul.Level;

        // The first granted soul of a class in table order becomes its leader. Slots that are
        // already set are kept, and a class number outside the array has no slot.
        const auto job = static_cast<size_t>(tables.Souls[id]->eClassType);
        if (job < account.Leaders.size() && account.Leaders[job] == 0)
            account.Leaders[job] = id;
    }
}

void GrantVeteranItems(Account& account, const GameTables& tables)
{
    // Equipment is only collected here, because the choice below needs the full list; other kinds
    // are granted on the spot. The rune counter moves for runes alone, so the 1st, 4th and 7th
    // rune are owned.
    std::vector<int> equipment;
    int runes = 0;
    for (const auto& item : tables.Items.Values())
    {
        if (item->eType == ItemType::EQUIPMENT)
            equipment.push_back(item->ID);
        else if (item->eType == ItemType::COSTUME)
            account.CreateItem(item->ID);
        // Mileage comes only with purchases.
        else if (item->ID == ProtoData::SystemItemProto::MILEAGE)
            continue;
        else if (item->eType != ItemType::RUNE)
            account.GrantItem(item->ID, kVeteranStackSize);
        else if (runes++ % kOwnedRuneEvery == 0)
            account.GrantItem(item->ID, kVeteranRunes);
    }
    // The pieces are spread evenly over the whole list: of 200 kinds, 80 are made, from indexes 0,
    // 2, 5, 7 and so on up to 197. Grades cycle from 0 to 4. With no equipment the loop does not
    // run, so nothing is divided by zero.
    const size_t pieces = std::min<size_t>(equipment.size(), kVeteranEquipment);
    for (size_t index = 0; index < pieces; ++index)
        account.CreateItem(equipment[index * equipment.size() / pieces], static_cast<int>(index % kItemGrades));

    // A full inventory would turn away every battle.
    account.InventoryExpansions = tables.GameSettings.MaxInventoryExpansionCount / 2;
}

// The first souls of the team come dressed: a weapon and an armour piece of their class, a rune and a costume. The
// others are left bare.
void DressVeteranTeam(Account& account, const GameTables& tables)
{
    const Team& team = account.Teams[1];
    // The first empty place ends the loop, even if a later one is filled.
    for (size_t place = 0; place < kDressedSouls && team[place] != 0; ++place)
    {
        Soul& soul = account.Souls.at(team[place]);
        const auto& record = *tables.Souls[soul.Id];
        bool armour = false;
        bool rune = false;
        bool costume = false;
        for (auto& [id, item] : account.Items)
        {
            const auto proto = tables.Items.Find(item.ProtoId);
            // An item that the previous soul has put on is skipped here, so two souls never share
            // one.
            if (item.WornBy != 0 || !proto)
                continue;
            if (const auto equipment = proto.As<ProtoData::EquipmentItemProto>())
            {
                using enum Enumerations::EquipmentItemType;
                const bool fits = (equipment->eClassType == record.eClassType ||
                                   equipment->eClassType == Enumerations::CharacterType::ALL) &&
                                  soul.Level >= equipment->MinEquipLevel;
                const bool weapon = equipment->eSubType == WEAPON;
                // Slot 0 takes one weapon and slot 1 one helm; other kinds of equipment are passed
                // over.
                if (!fits || (weapon ? soul.Equipment[0] != 0 : armour || equipment->eSubType != HELM))
                    continue;
                // Wearing is recorded twice, as the item's id in the soul's slot and as the soul's
                // id in WornBy. The two have to change together, here and for runes and costumes.
                soul.Equipment[weapon ? 0 : 1] = id;
                armour = armour || !weapon;
                item.WornBy = soul.Id;
            }
            else if (proto->eType == ItemType::RUNE && !rune &&
                     soul.Level >= tables.GameSettings.RuneSlotUnlockLv.at(0))
            {
                // Only the first rune slot is filled, and only if the soul has reached that slot's
                // unlock level.
                soul.Runes[0] = id;
                rune = true;
                item.WornBy = soul.Id;
            }
            else if (const auto dress = proto.As<ProtoData::CostumeItemProto>();
                     dress && !costume && dress->SubType == Enumerations::CostumeType::HEAD &&
                     dress->IsAvailableGender(record))
            {
                soul.Costumes[0] = id;
                costume = true;
                item.WornBy = soul.Id;
            }
        }
    }
}

// The first soul of the team wears a tier-three weapon at its tier's highest level, ready for the tier-four upgrade.
void ArmVeteranForUpgrade(Account& account, const GameTables& tables)
{
    const int soulId = account.Teams[1][0];
    const auto& maxLevels = tables.GameSettings.MaxEnchantLevel;
    // The third tier's limit is read below at index 2, so at least three entries are needed.
    if (soulId == 0 || maxLevels.size() < 3)
        return;
    Soul& soul = account.Souls.at(soulId);
    const auto job = tables.Souls[soulId]->eClassType;
    // The first row whose main material is a weapon of the soul's class and within its level wins,
    // and the function returns there. If none fits, the soul keeps what it wears.
    for (const auto& row : tables.UpgradeEquipmentProtos.Values())
    {
        const auto weapon = tables.Items.Find(row->MainMaterialID).As<ProtoData::EquipmentItemProto>();
        if (!weapon || weapon->eSubType != Enumerations::EquipmentItemType::WEAPON || weapon->eClassType != job ||
            soul.Level < weapon->MinEquipLevel)
            continue;
        Item& piece = account.CreateItem(weapon->ID, kUpgradableGrade);
        piece.EnchantLevel = maxLevels[2];
        // The old weapon is released first; otherwise it would still name a wearer whose slot
        // holds another piece. An empty slot matches no item.
        if (account.Items.contains(soul.Equipment[0]))
            account.Items.at(soul.Equipment[0]).WornBy = 0;
        soul.Equipment[0] = piece.Id;
        piece.WornBy = soulId;
        return;
    }
}

void ClearEasyStages(Account& account, const GameTables& tables)
{
    using Enumerations::StageType;
    std::vector<Shared<ProtoData::StageProto>> stages = tables.Stages.Values();
    std::erase_if(stages, [](const auto& stage) {
        return (stage->StageType != StageType::DUNGEON && stage->StageType != StageType::BOSS) ||
               stage->LockType == Enumerations::ProtoLockType::Locked;
    });
    // All clears are made before the next loop asks about them, because a stage may stand in the
    // table ahead of the one that unlocks it.
    for (const auto& stage : stages)
        if (stage->Difficulty == Enumerations::StageDifficulty::Easy)
            account.Stages[stage->ID] = {.Cleared = true, .Stars = kAllStars};
    // A stage whose UnlockStage is cleared gets an entry and so becomes open without being
    // cleared. An entry that exists already is left as it is, so the clears above survive.
    for (const auto& stage : stages)
        if (ValueOr(account.Stages, stage->UnlockStage).Cleared)
            account.Stages.try_emplace(stage->ID);
}

void MakeVeteran(Account& account, const GameTables& tables)
{
    account.Name = "Veteran" + std::to_string(account.Id);
    // Stops below the wanted level if the table has no row for the next one.
    while (account.Level < kVeteranLevel && tables.AccountStats.ContainsKey(account.Level + 1))
        ++account.Level;
    account.Grant(Currency::Gold, kVeteranGold);
    for (const Currency currency :
         {Currency::Gem, Currency::ArenaPoint, Currency::ClanPoint, Currency::FriendRaidPoint})
        account.Grant(currency, kVeteranPoints);
    // Bought gems and mileage come only with the purchases.
    for (const auto& [packageId, times] : kVeteranPurchases)
        if (const auto package = tables.Packages.Find(packageId))
            for (int time = 0; time < times; ++time)
                RecordPastPurchase(account, tables, *package);
    account.Grant(Currency::BattlePoint, account.MaxBattlePoints());

    account.ReadStory = true;
    for (int tutorial = 1; tutorial <= kLastTutorial; ++tutorial)
        account.TutorialsDone.insert(tutorial);
    GrantVeteranSouls(account, tables);
    GrantVeteranItems(account, tables);
    DressVeteranTeam(account, tables);
    ArmVeteranForUpgrade(account, tables);
    ClearEasyStages(account, tables);
}
} // namespace

// The account needs its Id beforehand, as the name is built from it: 7 gives "Keeper7", which the
// veteran preset then replaces with "Veteran7". The veteran's gold and gems are granted on top of
// the starter's.
void ApplyPreset(Account& account, Preset preset, const GameTables& tables)
{
    account.Name = "Keeper" + std::to_string(account.Id);
    account.Grant(Currency::Gold, kStartingGold);
    account.Grant(Currency::Gem, kStartingGems);
    // An entry with default values: the stage is there to be played but not yet cleared.
    account.Stages[kFirstStage] = {};
    account.LastPlayedStage = kFirstStage;
    GrantFirstSouls(account, tables);
    if (preset == Preset::Veteran)
        MakeVeteran(account, tables);
}
} // namespace DevServer
