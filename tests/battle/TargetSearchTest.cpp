/*
 * Checks how a fighter finds its targets: by condition, by priority rule, by distance, and by the
 * shape of a hit. TargetSearch sets up one asker and four enemies whose places, classes, health
 * and attacks differ, so that a search can be compared with a short string of letters. The hit
 * shapes need no battle and are tried on a bare model.
 */
#include "battle/rules/BattleHitBox.h"
#include "battle/rules/BattleUtility.h"
#include "tests/support/game/BattleFixture.h"

namespace
{
using Condition = BattleTargetCondition;
using Code = BattleTargetCode;
using Names = std::string;

// A fire knight faces four enemies, named A to D by their place in their side.
class TargetSearch : public BattleFixture
{
public:
    // From the asker at the origin the order by distance is C at 3, B at about 3.6, D at 6 and A
    // at 8. B and C share the lowest health, so that ties show. The leader's last victim is D.
    TargetSearch()
    {
        using enum Enumerations::CharacterType;
        Asker = AddSoul(kPlayer, {.Position = Vec3(0), .IsLeader = true});
        Foes = {AddSoul(kEnemy, {.Class = Archer, .Position = Vec3(8, 0, 0)}),
                AddSoul(kEnemy, {.Element = Enumerations::ElementalType::Water, .Position = Vec3(2, 0, 3)}),
                AddSoul(kEnemy, {.Class = Priest, .Position = Vec3(3, 0, 0), .IsLeader = true}),
                AddSoul(kEnemy, {.Class = Priest, .Position = Vec3(6, 0, 0)})};
        const float hp[] = {500, 300, 300, 900};
        for (int index = 0; index < 4; ++index)
            Foes[index]->CurrentHp = hp[index];
        Foes[0]->DefaultAttackRange = Foes[3]->DefaultAttackRange = 6;
        Foes[2]->DefaultAttackRange = 3;
        SetStat(*Foes[1], Stat::PhysicalAttack, 900);
        SetStat(*Foes[3], Stat::MagicalAttack, 200);
        Foes[3]->LastAttackController = Asker;
        StartBattle();
    }

    // A dash stands for null. A fighter that is not among the foes would read as E, the letter
    // after the last.
    Names NamesOf(const FighterList& fighters) const
    {
        Names names;
        for (const FighterRef& fighter : fighters)
            names += fighter ? static_cast<char>('A' + (std::ranges::find(Foes, fighter) - Foes.begin())) : '-';
        return names;
    }
    const BattleGroup::Group& Side() const { return Battle->GetGroup(kEnemy); }

    FighterRef Asker;
    FighterList Foes;
};

TEST_F(TargetSearch, EachConditionHasATestAPickAndAnOrder)
{
    struct Case
    {
        Condition Asked;
        // What the three functions give in turn: the foes that pass the test one by one, the pick
        // for the condition alone, and the ordered list cut to three. They need not agree. For
        // HighATK the pick is D with its magical 200, while the order begins with B and its
        // physical 900.
        Names Passing, Picked, FirstThree;
    };
    const Case cases[] = {
        {Condition::All, "ABCD", "ABCD", "ABCD"},
        {Condition::LowHP, "B", "B", "BCA"},
        {Condition::HighHP, "D", "D", "DAB"},
        {Condition::LowATK, "A", "A", "ACD"},
        {Condition::HighATK, "D", "D", "BDA"},
        {Condition::Physics, "A", "A", "ABC"},
        {Condition::Magical, "", "", ""},
        {Condition::Melee, "B", "B", "BCA"},
        {Condition::Range, "A", "A", "ADB"},
        {Condition::Leader, "C", "C", "C"},
        {Condition::LastLeaderAttacked, "D", "", "D"},
        {Condition::LastAttackMe, "D", "", "D"},
        {Condition::SameElemental, "ACD", "A", "ACD"},
        {Condition::OtherElemental, "B", "B", "B"},
        {Condition::SameClass, "B", "B", "B"},
        {Condition::OtherClass, "ACD", "A", "ACD"},
        {Condition::Couple, "", "", ""},
        {Condition{55}, "ABCD", "ABCD", "ABCD"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(static_cast<int>(test.Asked));
        FighterList passing = Foes, picked, ordered;
        std::erase_if(passing,
                      [&](auto& foe) { return !BattleUtility::IsTargetableCondition(*Asker, test.Asked, *foe); });
        // The call also fills the list that is compared below, and it returns true exactly when it
        // has found someone.
        EXPECT_EQ(BattleUtility::FindConditionTarget(Side(), *Asker, test.Asked, picked), !test.Picked.empty());
        BattleUtility::FindConditionTarget2(Side(), *Asker, Code::All, test.Asked, 3, ordered);
        EXPECT_EQ(NamesOf(passing), test.Passing);
        EXPECT_EQ(NamesOf(picked), test.Picked);
        EXPECT_EQ(NamesOf(ordered), test.FirstThree);
    }
}

// Without a rule the list runs by distance, C, B, D, and leaves out the hidden A. With one, it
// holds the priests alone, the healthier D before C.
TEST_F(TargetSearch, AnAttackListsItsTargetFirstUnlessItHasAPriorityRule)
{
    FighterList plain, prioritised;
    Foes[0]->ApplyStatus(Status::Hidden);
    BattleUtility::SearchPriorityTargetList(*Asker, false, Side(), 1, plain);
    Asker->ApplyPriorityTarget(Code::Character_Priest, Condition::HighHP, nullptr);
    BattleUtility::SearchPriorityTargetList(*Asker, false, Side(), 5, prioritised);

    EXPECT_EQ(NamesOf(plain), "CBD");
    EXPECT_EQ(NamesOf(prioritised), "DC");
}

TEST_F(TargetSearch, TheCodeIsOnlyAPreferenceInTheSearchForTheClosest)
{
    const auto closest = [&](Code code) { return Battle->FindClosestEnemy(*Asker, kPlayer, code); };
    const auto within = [&](float limit) { return Battle->FindNearbyEnemy(*Asker, kPlayer, Code::All, limit); };
    // No enemy fits Self, and the nearest is returned all the same, while a wish for an archer
    // reaches past three nearer foes to A. The limit is measured against the squared distance: C
    // stands at 3, so 9 is not enough and 9.1 is.
    EXPECT_EQ(NamesOf({closest(Code::Self), closest(Code::Character_Archer), within(9), within(9.1f)}), "CA-C");

    Foes[2]->ApplyStatus(Status::Hidden);
    // With C hidden the search falls back to the nearest visible foe and does not go on to D, the
    // other priest.
    EXPECT_EQ(NamesOf({closest(Code::Character_Priest)}), "B");
    Foes[1]->ApplyStatus(Status::Hidden);
    Battle->subStageType = Enumerations::SubStageType::CHARDEFENSE;
    // In this kind of sub stage B is found although it is hidden.
    EXPECT_EQ(NamesOf({closest(Code::All)}), "B");
    Battle->EndBattle(true);
    EXPECT_EQ(NamesOf({closest(Code::All), Battle->FindRandomEnemy(*Asker, kPlayer)}), "--");
}

TEST(HitShapes, HoldTheBodiesThatReachIntoThem)
{
    using enum BattleHitBox::Type;
    const Ref<Object> model = Object::Create("Model");
    const Ref<BattleHitBox> shape = Object::Create("Shape", model)->Add<BattleHitBox>();
    shape->Length = shape->Size = 4;
    shape->Width = shape->Radius = 2;
    shape->Degree = 90;

    struct Case
    {
        BattleHitBox::Type Shape;
        Vec3 Position;
        bool IsInside;
        float Scale = 1, Heading = 0;
    };
    // The body's radius of 0.625 widens the shapes, and height is ignored. The box runs 4 forward
    // from its origin and 1 to each side. Touching an edge counts, but touching a corner does not:
    // 0.375 and 0.5 past it make exactly 0.625. A scale of 2 doubles the reach but not the body,
    // so the sphere ends at 4.625. The sector opens 45 degrees to each side, which takes in (-2,
    // 2.4) at about 40 but not (2.4, 2) at about 50. Its tip is inside at whatever heading.
    const Case cases[] = {
        {Box, {1.5f, 9, 2}, true},       {Box, {1.375f, 0, -0.5f}, false},  {Box, {1.3f, 0, -0.5f}, true},
        {Box, {0, 0, -0.625f}, true},    {Box, {0, 0, 4.625f}, true},       {Box, {0, 0, 4.7f}, false},
        {Box, {2.5f, 0, 2}, true, 2},    {Box, {2.1f, 0, 4.1f}, false, 2},  {Box, {4, 0, 0}, true, 1, 90},
        {Box, {0, 0, 4}, false, 1, 90},  {Sphere, {2.625f, 5, 0}, true},    {Sphere, {2.7f, 0, 0}, false},
        {Sphere, {4.5f, 0, 0}, true, 2}, {Sector, {-2, 0, 2.4f}, true},     {Sector, {2.4f, 0, 2}, false},
        {Sector, {0, 0, 4.7f}, false},   {Sector, {0, 0, 0}, true, 1, 200},
    };
    for (const Case& test : cases)
    {
        shape->ShapeType = test.Shape;
        // Set on the parent, so the shape has to work from its place in the world and not from its
        // own local values.
        model->SetLocalScale({test.Scale, 1, test.Scale});
        model->SetRotation(Math::FromEuler({0, test.Heading, 0}));
        EXPECT_EQ(shape->IsInside(test.Position, 0.625f), test.IsInside) << &test - cases;
    }
}
} // namespace
