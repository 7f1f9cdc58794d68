/*
 * Covers the widgets that show souls and their skills: slots of several shapes, portraits,
 * tooltips and the scrolling list. The tests set up the user's souls and the game tables, fill
 * widgets found by their markup names, and then read texts and visibility or press and tap through
 * Player. Grades, levels and IDs are mostly assigned by hand, so the expected stars, texts and
 * orders follow from the numbers in each test.
 */
#include "core/text/StringTable.h"
#include "souls/widgets/IllustSoulSlot.h"
#include "souls/widgets/LeaderSoulSlot.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/SoulListCell.h"
#include "souls/widgets/SoulPortraitList.h"
#include "souls/widgets/SoulScrollView.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/SoulTooltip.h"
#include "tests/cards/CardFixture.h"
#include "ui/tooltips/ToolTipCanvas.h"

using namespace Enumerations;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
using SoulCards = CardFixture;

TEST_F(SoulCards, ShowTheGradeLevelAndMarksOfTheirSoul)
{
    const auto slots = Show(R"(
        <Column anchor="fill" padding="20" gap="16">
          <Row><SoulSlot repeat="10" marks="true"/></Row>
          <Row stretch="false" align="top-left">
            <IllustSoulSlot name="Owned"/><IllustSoulSlot name="Prototype"/>
            <Column stretch="false" align="top-left">
              <Row stretch="false"><SoulSlot shape="tall" size="120 170" marks="true"/><SoulSlot shape="wide" size="240 100"/>
                <SoulSlot size="64"/><LeaderSoulSlot/></Row>
              <SoulPortraitList/>
              <SkillRow name="Skill" width="560"/>
            </Column>
          </Row>
        </Column>)")
                           ->GetAllInChildren<SoulSlot>();
    for (int index = 0; index < 13; ++index)
    {
        // The user needs at least thirteen souls, since stepping past the end of the container is
        // undefined.
        const auto soul = std::next(User().AvailableSouls.begin(), index)->second;
        // Grades run from 1 to 6 and start over. Slot 2 gets 2 % 6 + 1 = 3, so its third star must
        // be lit and its fourth dark.
        soul->Grade = index % 6 + 1;
        soul->Level = std::max(soul->Level, 1);
        soul->SetIsNewlyAdded(index == 6);
        if (index == 7)
            User().DispatchedSoulList = {soul->ProtoID};
        slots[index]->Setup(soul, false, index % 4 == 1);
    }
    slots[8]->SetAsTeam(true);
    slots[9]->SetSelected(true);
    slots[2]->SetupElement(ElementalType::Fire);
    slots[3]->SetupElement(ElementalType::Fire);
    The<IllustSoulSlot>("Owned").Setup(Leader());
    The<IllustSoulSlot>("Prototype").Setup(DataManager::Souls().Values().back());
    The<LeaderSoulSlot>("LeaderSoulSlot").Setup(*Leader());
    The<SkillSlot>("Skill").SetSkill(Leader()->ActiveSkill_1());
    The<SoulPortraitList>("SoulPortraitList").UpdatePortrait(0);
    Shot("souls");

    EXPECT_EQ(The<SoulPortraitList>("SoulPortraitList").GetCurrentTeamSouls().at(0), Leader());
    EXPECT_TRUE(slots[2]->Owner().FindDeep("Star3")->IsActive());
    EXPECT_FALSE(slots[2]->Owner().FindDeep("Star4")->IsActive());

    SoulSlot& away = *slots[7];
    EXPECT_THAT(TextsOf(away.Owner()), HasSubstr("Away"));
    // The slot is filled again after the stage type changes. In the arena the Away text is gone,
    // and the exact comparison leaves the level alone.
    away.SetStageType(StageType::ARENA);
    away.Setup(away.GetSoulData());
    EXPECT_EQ(TextsOf(away.Owner()), fmt::format("Lv.{}|", away.GetSoulData()->Level));
    away.Setup(away.GetSoulProto());
    EXPECT_EQ(TextsOf(away.Owner()), "");
    // The null pointer is typed to choose the overload for an owned soul. Both calls must return
    // false for the check to hold.
    away.Setup(Shared<BaseSoulData>());
    EXPECT_FALSE(away.IsSet() || away.IsTootipAvailable());
}

TEST_F(SoulCards, HoldingShowsTheTooltipOfTheirKind)
{
    Show(
        R"(<Row anchor="left" padding="40"><SoulSlot name="Own" tooltip="touch"/><SoulSlot name="Rival" tooltip="arena"/>
            <SkillSlot name="Skill"/></Row>)");
    Leader()->Equipments = {Equipment(3)->ID, 0, Equipment(4)->ID};
    The<SoulSlot>("Own").Setup(Leader());
    The<SoulSlot>("Rival").Setup(Leader());
    The<SoulSlot>("Rival").SetItemData(User().Items);
    The<SkillSlot>("Skill").SetSkill(Leader()->ActiveSkill_1());
    // The second call replaces the first, and the case below expects the passive skill.
    The<SkillSlot>("Skill").SetSkill(Leader()->PassiveSkill());

    // The closing bar ends the number: "Lv.1|" is not found in "Lv.12|", so a longer level cannot
    // pass for a shorter one.
    const std::string title =
        fmt::format("{} Lv.{}|", StringTable::GetString(Leader()->Proto()->iName), Leader()->Level);
    const std::tuple<const char*, const char*, std::string> cases[] = {
        {"Own", "SoulTooltip", title}, {"Rival", "ArenaSoulTooltip", title}, {"Skill", "ItemSkillTooltip", "Passive|"}};
    for (const auto& [card, view, text] : cases)
    {
        Player.Press(Player.Locate(card));
        Shot(view);
        ASSERT_TRUE(Player.IsVisible(view)) << view;
        EXPECT_THAT(TextsOf(ToolTipCanvas::Instance()->Owner()), HasSubstr(text));
        Player.Release();
    }
}

TEST_F(SoulCards, TheTeamTooltipOffersDetailsAndEventBonuses)
{
    // Assign is tied to Close, so a tooltip still active after the tap at the end shows that no
    // assignment took place.
    Show(R"(<Row anchor="center" align="top" stretch="false" gap="16"><SoulTooltip onAssign="Close"/>
              <IllustSoulSlot name="Won">
                <Column anchor="top-right" pivot="0 1" at="16 0" width="300" gap="8">
                  <AttributionRow of="IllustSoulSlot" name="Row$number" repeat="6"/>
                </Column>
              </IllustSoulSlot><Group name="BesideTheCard" width="300"/></Row>)");
    const auto soul = Leader();
    // The table row, the prototype's EventStatID and its stage type, which is also passed to
    // Setup, have to agree for the bonuses to show. The fractions 0.05 and 0.2 are expected as 5%
    // and 20%.
    GameTables::Current().EventStats.Add(9999, {.ID = 9999, .AttackPct = 0.05f, .RewardPct = 0.2f});
    soul->Proto()->EventStatID = 9999;
    soul->Proto()->EventStageType = StageType::ARENA;
    const auto firstOf = [](auto category) { return DataManager::SoulAttributionProtos().at(category).Keys()[0]; };
    const auto rolled = MakeShared<SoulAttribution>(
        SoulAttribution{firstOf(ESoulAttributionCategory::ATK), firstOf(ESoulAttributionCategory::DEF)});
    // An empty roll is no row.
    soul->Attributions = {rolled, MakeShared<SoulAttribution>(), nullptr, rolled};
    soul->Grade = 4;

    SoulTooltip& tooltip = The<SoulTooltip>("SoulTooltip");
    Shared<BaseSoulData> asked;
    tooltip.showDetailInfo.Subscribe(&tooltip, [&](Shared<BaseSoulData> shown) { asked = shown; });
    tooltip.Setup(soul, StageType::ARENA, true);
    // Two of the four entries hold a roll, so COMPLETE shows rows up to Row2. GRADEUP then refills
    // the same card, and its second row must be hidden again.
    The<IllustSoulSlot>("Won").Setup(soul, true, PopupSoulCollectType::COMPLETE);
    Shot("team_tooltip");
    EXPECT_THAT(TextsOf(tooltip.Owner()), HasSubstr("Attack|5%|Rewards|20%|"));
    EXPECT_TRUE(Player.IsVisible("Row2") && !Player.IsVisible("Row3"));
    The<IllustSoulSlot>("Won").Setup(soul, true, PopupSoulCollectType::GRADEUP);
    EXPECT_TRUE(Player.IsVisible("Row1") && !Player.IsVisible("Row2"));

    Player.Tap("Details");
    EXPECT_EQ(asked, soul);
    Player.Tap(Player.Locate("Assign"));
    EXPECT_TRUE(tooltip.Owner().IsActive()) << "a soul in the team was assigned";
}

TEST_F(SoulCards, ListsFilterSortAndPutTheTeamFirst)
{
    Show(
        R"(<CellList name="Souls" component="SoulScrollView" cell="template:SoulListCell" cellSize="104 104" perLine="5"
                      size="600 400" anchor="center"/>)");
    SoulScrollView& list = The<SoulScrollView>("Souls");
    // Taken before the list is cleared: the shared pointer keeps this soul alive as the pattern
    // for the copies.
    const auto original = Leader();
    User().AvailableSouls.clear();
    const auto add = [&](int id, ElementalType element, CharacterType type, int level, int grade) {
        // Element and class belong to the prototype, level and grade to the soul. Each soul
        // therefore gets its own prototype copy, stored under the ID that the soul's ProtoID
        // names.
        ProtoData::SoulProto proto = *original->Proto();
        proto.ID = id;
        proto.Elemental = element;
        proto.eClassType = type;
        GameTables::Current().Souls.Add(id, proto);
        const auto soul = User().AvailableSouls[id] = MakeShared<BaseSoulData>(*original);
        soul->ProtoID = id;
        soul->Level = level;
        soul->Grade = grade;
    };
    add(1, ElementalType::Fire, CharacterType::Knight, 10, 1);
    add(2, ElementalType::Water, CharacterType::Archer, 10, 1);
    add(3, ElementalType::Leaf, CharacterType::Knight, 20, 1);
    add(4, ElementalType::Fire, CharacterType::Knight, 10, 1);
    // This soul has the highest level, yet with grade 0 it appears in none of the results below.
    add(5, ElementalType::Earth, CharacterType::Knight, 30, 0);
    const auto sorted = [&](auto filter, SoulSortSubOrder order, bool isDescending, auto... more) {
        list.Sort(filter, order, isDescending, more...);
        std::vector<int> ids;
        for (const auto& soul : list.CellData())
            ids.push_back(soul->ProtoID);
        return ids;
    };

    using enum SoulSortSubOrder;
    // Soul 3 leads with level 20, while 2, 1 and 4 tie at 10. The ascending result is the exact
    // reverse, ties included.
    EXPECT_THAT(sorted(CharacterType::ALL, Level, true), ElementsAre(3, 2, 1, 4));
    EXPECT_THAT(sorted(CharacterType::ALL, Level, false), ElementsAre(4, 1, 2, 3));
    // Fire is a sort order here, not a filter: souls 1 and 4 come first and the others still
    // follow.
    EXPECT_THAT(sorted(CharacterType::ALL, Fire, true), ElementsAre(1, 4, 2, 3));
    EXPECT_THAT(sorted(CharacterType::Knight, Health, true), ElementsAre(3, 1, 4));
    EXPECT_THAT(sorted(ElementalType::All, Leaf, true, std::vector{2}), ElementsAre(1, 3, 4));
    EXPECT_THAT(sorted(ElementalType::Fire, Level, false), ElementsAre(4, 1));
    list.SetExcludeSoulIds({3, 1});
    // The last list is the team here. Soul 3 stays and leads, although it is excluded and its
    // level 20 would put it last. Soul 1 is excluded and drops out, and the 0 adds no cell.
    EXPECT_THAT(sorted(CharacterType::ALL, Level, false, StageType::NONE, std::vector{3, 0}), ElementsAre(3, 4, 2));

    // No cell has the index -1, so a tap that raised no event cannot pass for a click.
    int clicked = -1;
    list.CellClicked.Subscribe(&list, [&](int index) { clicked = index; });
    Shot("soul_list");
    Player.Tap(Player.Locate("Souls/SoulSlot[1]"));
    EXPECT_EQ(clicked, 1);
}
} // namespace
