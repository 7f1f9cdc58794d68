/*
 * Checks the rules by which the interface words and sorts game data: property texts, arena grades,
 * word filter, slots, prices and merged store items. Most cases call a free function with fixed
 * input and compare the result. Those that need the game's tables use the card fixture, while the
 * slot and merge tests run without it.
 */
#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "store/widgets/StoreBuyButton.h"
#include "tests/cards/CardFixture.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/rules/BadWords.h"
#include "ui/rules/ClanRules.h"
#include "ui/rules/SlotRules.h"
#include "ui/rules/StoreProtoExtensions.h"

using namespace Enumerations;
using namespace InterfaceUtility;
using testing::ElementsAre;

namespace
{
using InterfaceRules = CardFixture;

TEST_F(InterfaceRules, PropertiesAreWordedByTheirKind)
{
    using namespace DescriptionStringHelper;
    using enum ItemPropertyType;
    // Only the end of each text is matched, which leaves the property's name open, and " ?" allows
    // a space before the percent sign. A second value makes a range, as in +5.0%~12.0%.
    EXPECT_THAT(BuildPropertyString(CriticalPercent, 12), testing::ContainsRegex(" X12.0 ?%$"));
    EXPECT_THAT(BuildPropertyString(HpPercent, 5, 12), testing::ContainsRegex(" \\+5.0 ?%~12.0 ?%$"));
    EXPECT_THAT(UnBuildPropertyString(HpPercent, 5), testing::ContainsRegex(" -5.0 ?%$"));
    EXPECT_THAT(BuildPropertyString(T4_RecoveryDebuff, 3), testing::Not(testing::HasSubstr("[#")));
    // The first entry takes the place of [#Level] and a surplus one is ignored. With no entries
    // the placeholder stays in the text.
    EXPECT_EQ(GetRegexStringFormat({"$1", "unused"}, 1904), "Lv.$1");
    EXPECT_EQ(GetRegexStringFormat({}, 1904), "Lv.[#Level]");
}

TEST_F(InterfaceRules, ArenaGradesSplitIntoTiersAndLevels)
{
    using enum ArenaTierGradeType;
    // The cases fit three levels to a tier from grade 1 on: grade 8 is the second of the third
    // tier, so Gold 2. Grade 14 lies past Diamond and falls back to Iron 0.
    const std::tuple<int, ArenaTierGradeType, int> cases[] = {{0, Iron, 0},      {3, Bronze, 3},   {8, Gold, 2},
                                                              {10, Platinum, 1}, {13, Diamond, 0}, {14, Iron, 0}};
    for (const auto& [grade, tier, level] : cases)
        EXPECT_EQ(std::pair(GetArenaGrade(grade), GetArenaGradeLevel(grade)), std::pair(tier, level)) << grade;

    const auto& settings = DataManager::GameSettings();
    // Comparing addresses shows that the reward is the settings' own entry. Grade 11 is Platinum
    // 2, hence index 1.
    EXPECT_EQ(&GetArenaReward(11), &settings.ArenaRewards[1].Platinum);
    EXPECT_EQ(NextTierPoint(ArenaRealTierGrade::Gold03), settings.ArenaPlatinumScore[0]);
    EXPECT_EQ(CurrentTierPoint(ArenaRealTierGrade::Platinum02), 0);
}

TEST_F(InterfaceRules, TheClanConditionGoesRound)
{
    Label& label = *ShowGrid<Label>("<Label/>")[0];
    std::string seen;
    auto condition = ClanConditionArenaTier::All;
    // The loop starts and ends at All, so it must step once before it tests. It ends only if the
    // cycle leads back to All.
    do
    {
        condition = SetClanConditionArenaGrade(condition, label);
        seen += label.Text() + " ";
    } while (condition != ClanConditionArenaTier::All);
    EXPECT_EQ(seen, "Bronze3 Silver3 Gold1 Gold2 Gold3 Platinum1 Platinum2 Platinum3 All ");
}

TEST_F(InterfaceRules, TheWordFilterSparesInnocentWords)
{
    EXPECT_FALSE(ContainsBadWord("An oxymoron, OK?"));
    // "Idiot" is caught whatever its case, while the "moron" inside "oxymoron" above is not, as it
    // is only part of a word.
    EXPECT_THAT(GetBadWords("Idiot, see gold4u.com!!!!!!"), ElementsAre("Idiot", "gold4u.com", "!!!!!!"));
    // One star for each character, not each byte: the two Korean syllables take six bytes in UTF-8
    // but give two stars.
    EXPECT_EQ(GetFilteredBadWord("é MORON 병신 a.com"), "é ***** ** a.com");
}

TEST(SlotRules, TypesFindTheirSlots)
{
    EXPECT_EQ(GetEquipmentIndexAtSlot(EquipmentItemType::EARRING), 3);
    EXPECT_EQ(GetEquipmentIndexAtSlot(EquipmentItemType::NONE), 5);
    EXPECT_TRUE(IsAvailablAtTab(RuneItemType::FIRE, 4));
    EXPECT_EQ(GetCostumeIndexAtSlot(GetCostumeTypeAtSlot(2)), 2);
    // An index past the last costume slot throws instead of yielding a default type.
    EXPECT_THROW(GetCostumeTypeAtSlot(4), std::out_of_range);
}

TEST_F(InterfaceRules, APriceInMoneyHasItsSignAndOneInAGameCurrencyItsSeparators)
{
    using enum StorePaymentType;
    // Cash is padded to two decimals, so "10" becomes $10.00. A price that isn't a number is shown
    // as it stands.
    const std::tuple<StorePaymentType, const char*, const char*> cases[] = {
        {Cash, "4.99", "$4.99"}, {Cash, "10", "$10.00"}, {Gem, "1500", "1,500"}, {Gold, "a lot", "a lot"}};
    for (const auto& [payment, price, shown] : cases)
    {
        ProtoData::PackageProto row;
        row.Payment_Type = payment;
        row.Goods_Price = price;
        EXPECT_EQ(StoreBuyButton::PriceOf(row), shown) << price;
    }
}

TEST(MergeItems, KeepsKindsWithEqualIdsApart)
{
    using Item = ItemRepresentation;
    // Amounts add up only where kind and id both match: prototypes 2 + 3 = 5, card pieces 1 + 1 =
    // 2, and the owned item keeps its 4. The results stand in the order in which each kind first
    // appeared.
    EXPECT_THAT(StoreProtoExtensions::MergeItems({Item::Prototype(7, 2), Item::CardPieces(7, 1), Item::Owned(7, 4),
                                                  Item::Prototype(7, 3), Item::CardPieces(7, 1)}),
                ElementsAre(Item::Prototype(7, 5), Item::CardPieces(7, 2), Item::Owned(7, 4)));
}
} // namespace
