/*
 * Checks the stats and the battle power of souls against figures that can be worked out by hand.
 * The fixture fills the current game tables with a few round records, and StatusHelper reads them
 * for the souls that Soul builds. StatRules is handed its tables instead and must reach the same
 * results. Bonuses from synergies, item properties and monthly passes are then laid over the same
 * base.
 */
#include "core/stats/StatusHelper.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/reflect/Json.h"

#include <gmock/gmock.h>

using namespace StatusHelper;
using Enumerations::CharacterType;
using Property = Enumerations::ItemPropertyType;
using Stat = Enumerations::SoulStatusType;

namespace
{
// Ids of three souls and of the synergy that ties the first two together. The loner is a knight
// like the first, but outside the synergy.
constexpr int kKnight = 1, kPriest = 2, kLoner = 3, kBond = 7;

class Stats : public testing::Test
{
protected:
    // A base stat is the soul's own figure times that of its level's row times the bonus of its
    // grade. At level 10 and grade 2 physical attack is 5 x 10 x 2 = 100 and health 10 x 100 x 2 =
    // 2000. Level 10 is the one level with a row here.
    Stats()
    {
        mTables.GameSettings.SoulBaseAttackSpeed = 1;
        mTables.GameSettings.SoulBaseCriticalMultiplier = 1.5f;
        mTables.GameSettings.SoulBasePeneration = 0.25f;
        mTables.Stats.Add(10, {.Hp = 100, .Attack = 10});
        mTables.Skills.Add(1, {.iLevel = 1});
        mTables.Skills.Add(6, {.iLevel = 6});
        mTables.Passives.Add(1, {.iLevel = 1});
        mTables.Synergies.Add(kBond, {.ID = kBond, .IncreaseHp = 0.25f, .IncreaseHpAdd = 0.25f, .MinCount = 2});
        for (const int id : {kKnight, kPriest, kLoner})
        {
            mTables.Souls.Add(id, {.ID = id,
                                   .eClassType = id == kPriest ? CharacterType::Priest : CharacterType::Knight,
                                   .fCriticalChance = 0.5f,
                                   .GradeStatBonus = {1, 2},
                                   .Physical_Attack = 5,
                                   .Magical_Attack = 1,
                                   .Physical_Defence = 2,
                                   .Magical_Defence = 2,
                                   .Hp = 10,
                                   .HitRate = 1,
                                   .Dodge = 0.125f,
                                   .Synergies = {0, id == kLoner ? 0 : kBond}});
        }
    }

    static Shared<BaseSoulData> Soul(int id)
    {
        return MakeShared<BaseSoulData>(
            BaseSoulData{.Level = 10, .Grade = 2, .ProtoID = id, .PassiveProtoID = 1, .Skills = {1, 1}});
    }

    // A reference to the tables in use, so whatever a test adds here is seen by the functions
    // under test.
    GameTables& mTables = GameTables::Current();
};
} // namespace

// Neither the stats nor battle power depend on the rule set of the game data.
constexpr PROTO_DATA_MODE kModes[] = {PROTO_DATA_MODE::ORIGINAL, PROTO_DATA_MODE::WORLD};

// Attack 100, health 2000, defences 40: 100 x 1.75 + 100 x 0.5 + 80 x 0.125 + 2000 x 0.05 = 335.
TEST_F(Stats, BattlePowerMatchesTheFiguresWorkedOutByHand)
{
    for (const PROTO_DATA_MODE mode : kModes)
    {
        SCOPED_TRACE(EnumName(mode));
        DataManager::ProtoDataMode = mode;
        const Shared<BaseSoulData> trained = Soul(kKnight);
        trained->Skills = {1, 6};

        // The priest has the knight's stats but comes to 1.2 times as much: 335 x 1.2 = 402.
        // Raising one skill from level 1 to level 6 is worth 50.
        EXPECT_EQ(GetBattlePower(*Soul(kKnight)), 335);
        EXPECT_EQ(GetBattlePower(*Soul(kPriest)), 402);
        EXPECT_EQ(GetBattlePower(*trained), 385);
        // One member is too few for the synergy, which needs two. With two, health rises by a
        // quarter to 2500 and adds 25 to each member's power, but nothing to the loner's. A third
        // member brings the further quarter, so health is 3000 and each gains 50. The same soul
        // counts again when it is repeated.
        EXPECT_EQ(GetTeamBattlePower({Soul(kKnight), Soul(kLoner)}), 670);
        EXPECT_EQ(GetTeamBattlePower({Soul(kKnight), Soul(kKnight), Soul(kLoner)}), 2 * 360 + 335);
        EXPECT_EQ(GetTeamBattlePower({Soul(kKnight), Soul(kKnight), Soul(kKnight)}), 3 * 385);
    }
}

// The development server's way to the same figure: a set of tables of its own, and what it gathered from its records.
TEST_F(Stats, TheTablesRulesGiveTheFiguresOfTheSetTheyAreHanded)
{
    // The current tables are left empty, so a rule that looked there instead of in its argument
    // could not reach these figures.
    const GameTables tables = std::exchange(mTables, GameTables{});
    const ProtoData::SoulProto& knight = *tables.Souls[kKnight];
    const StatRules::Standing held{.Level = 10, .Grade = 2, .SkillLevel = 2};
    EXPECT_EQ(StatRules::SoulPower(tables, knight, held, {}), 335);
    EXPECT_EQ(StatRules::SoulPower(tables, *tables.Souls[kPriest], held, {}), 402);
    // Health 2000 x 1.25 x 1.5 weighs 187.5 instead of 100; a soul not held has half the stats of grade two.
    EXPECT_EQ(StatRules::SoulPower(tables, knight, {.Level = 10, .Grade = 2, .SkillLevel = 2, .HpFactor = 1.5f},
                                   {{Property::HpPercent, 0.25f}}),
              422);
    // Fractions are dropped, not rounded: 335 + 87.5 gives 422 above, and half of 335 gives 167
    // here.
    EXPECT_EQ(StatRules::SoulPower(tables, knight, {.Level = 10, .SkillLevel = 2}, {}), 167);
    // The tables have no row for level 11, and that is an error rather than a power of zero.
    EXPECT_THROW(StatRules::SoulPower(tables, knight, {.Level = 11, .Grade = 2}, {}), std::invalid_argument);
}

// Without any player state, so health is not raised by a pass.
TEST_F(Stats, EachStatFollowsItsOwnRule)
{
    const PropertyMap properties{
        {Property::AttackBonusPercent, 0.5f}, {Property::AttackBonus, 7},           {Property::Hp, 100},
        {Property::HpPercent, 0.25f},         {Property::T4_HpBonusPercent, 0.25f}, {Property::PctFinalHpModifier, 1},
        {Property::CriticalPercent, 0.5f},    {Property::Critical, 0.125f},         {Property::T4_AttackSpeed, 0.5f},
        {Property::HitRatePercent, 0.25f}};
    ASSERT_FALSE(DataManager::UserData());
    for (const PROTO_DATA_MODE mode : kModes)
    {
        SCOPED_TRACE(EnumName(mode));
        DataManager::ProtoDataMode = mode;
        StatMap stats = GetBaseStats(*Soul(kKnight));
        ApplyItemProperties(stats, properties);

        // Attack is 100 x 1.5 + 7, the percentage before the flat bonus. For health the two
        // percentages are added first: 2000 x 1.5 + 100 = 3100, which the final modifier of 1
        // doubles to 6200. Critical is 0.5 x 1.5 + 0.125. The fractions used are exact in binary,
        // so the results can be compared without a tolerance.
        const std::pair<Stat, float> expected[] = {
            {Stat::PhysicalAttack, 157}, {Stat::MagicalAttack, 20}, {Stat::Hp, 6200},
            {Stat::Critical, 0.875f},    {Stat::AttackSpeed, 1.5f}, {Stat::HitRate, 1.25f}};
        for (const auto& [stat, value] : expected)
            EXPECT_EQ(stats.at(stat), value) << EnumName(stat);
    }
}

TEST_F(Stats, BothMonthlyPassesRaiseHealth)
{
    for (const int type : {1, 2})
    {
        ProtoData::PackageProto pass;
        pass.ID = pass.mUserType = type;
        mTables.Packages.Add(type, pass);
    }
    mTables.Package_buffs.Add(1003, {.ID = 1003, .property_value = 50});
    mTables.Packagebuff_masters.Add(10000003, {.buff_id = {1003}});

    DataManager::SetUserData(Json::Read<Shared<UserData>>(R"({"stores": {"1": {}}})"));
    // One pass alone changes nothing. With the second in the stores as well, the buff's 50 counts
    // as a percentage: 100 becomes 150.
    EXPECT_EQ(ApplyItemProperty({}, 100, Stat::Hp), 100);
    DataManager::UserData()->StoreProducts[2] = {};
    EXPECT_EQ(ApplyItemProperty({}, 100, Stat::Hp), 150);
}

TEST_F(Stats, ItemsAddFractionsAndTierFourOptionsNeedTierFour)
{
    mTables.LoadCsv("item", "ID,main_type,tier\n3,EQUIPMENT,3\n4,EQUIPMENT,4");
    // Four tiers with the same single value, so the tier of the item makes no difference to its
    // dodge.
    const std::vector<ProtoData::ItemPropertyProto::ValueInfo> values(4, {{15}});
    mTables.ItemProperties[0].Add(Property::Dodge, {.ValueByTier = values});
    mTables.PropertyT4Protos.Add(
        1, {.Property = Property::T4_SkillDmg, .EnchantGrade = 1, .Enchant = {5}, .EnchantValue = {20, 40}});
    const auto items = Json::Read<ItemMap>(R"({
        "3": {"proto_id": 3, "property_type_00": "DODGE", "property_level_00": 1, "property_type_01": "T4_SKILL_DMG", "property_level_01": 1},
        "4": {"proto_id": 4, "property_type_00": "T4_SKILL_DMG", "property_level_00": 1},
        "5": {"proto_id": 4}})");
    const Shared<BaseSoulData> soul = Soul(kKnight);

    // An empty place, an id the player has no item for and an item without properties are passed
    // over. The dodge of 15 comes out as the fraction 0.15, without the soul's own 0.125.
    soul->Equipments = {3, 0, 99, 5};
    EXPECT_FLOAT_EQ(GetItemStats(*soul, &items).at(Property::Dodge), 0.15f);
    EXPECT_FALSE(GetItemStats(*soul, &items).contains(Property::T4_SkillDmg));
    soul->Equipments = {4};
    EXPECT_TRUE(GetItemStats(*soul, &items).contains(Property::T4_SkillDmg));
}
