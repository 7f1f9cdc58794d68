/*
 * Checks how fighters, formations and the raid camera are set up before and between fights. The
 * pool tests warm up, take out and give back monsters and look for state that leaks from one life
 * into the next; the others call the loading helpers directly and inspect the resulting scene
 * objects. MonsterPool is reached through a single instance, so what a test returns to it is what
 * a later load in that test receives.
 */
#include "battle/view/actors/FighterLoading.h"
#include "battle/fighters/PathWalker.h"
#include "battle/fighters/RaidBossController.h"
#include "battle/formations/BattleFormation.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/BattleActor_TD.h"
#include "battle/view/actors/FighterPlacement.h"
#include "battle/view/actors/MonsterPool.h"
#include "battle/view/cameras/CameraBoneReplicator.h"
#include "battle/view/cameras/CameraFovModifier.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/LookAt.h"
#include "engine/scene/Scenes.h"
#include "tests/support/game/BattleFixture.h"

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::SizeIs, testing::ThrowsMessage;

namespace
{
using FighterLoading = BattleFixture;

// A quarter turn about the vertical axis, after which Forward() points along positive x.
const Quat kEast = Math::FromEuler({0, 90, 0});

// Each point is a monster index and a grade.
Ref<BattleFormationBase> MakeWave(const std::vector<std::pair<int, int>>& points)
{
    const Ref<Object> root = Object::Create("Wave");
    for (const auto& [index, grade] : points)
    {
        const auto point = Object::Create("Point", root)->Add<BattleFormationElement>();
        point->MonsterIndex = index;
        point->Grade = grade;
    }
    // The formation component is added last, when its points already hang below the root.
    return root->Add<BattleFormation>();
}

TEST_F(FighterLoading, AStagePreloadsWhatItsMostCrowdedWaveNeeds)
{
    const ProtoData::StageProto stage{.UsingMonsterIDs = {AddMonsterRow()->ID}, .WaveGrades = {0, 1, 0}};
    MonsterPool::Instance()->Warmup(
        stage,
        {MakeWave({{0, 0}, {0, 0}}), MakeWave({{0, 0}, {0, 1}, {0, 1}, {0, 2}, {1, 0}}), MakeWave({{0, 0}, {-1, 0}})});
    // Waves are not summed; the most demanding one sets the number. That is the second: of its
    // five points one names index 1, for which the stage lists no monster, and another drops out
    // by its grade, which leaves 3.
    EXPECT_THAT(Scenes::Active().Top().GetAllInChildren<MonsterController>(true), SizeIs(3));
    // Without the flag the search skips inactive objects, so finding none shows that the preloaded
    // monsters wait switched off.
    EXPECT_THAT(Scenes::Active().Top().GetAllInChildren<MonsterController>(), IsEmpty());
}

TEST_F(FighterLoading, APooledMonsterComesBackInItsNewPlaceWithAFreshBody)
{
    MonsterPool& pool = *MonsterPool::Instance();
    const auto row = AddMonsterRow();
    const Ref<MonsterController> monster = pool.LoadMonster(row, Vec3(0), {1, 0, 0, 0});
    BattleActor& body = *monster->GetActor();
    // Stun, flight, destination and a death pose are all left on the body on purpose; any of them
    // surviving the pool would block its skills or move it from its new place.
    body.SetStun(true);
    body.SetFlee({1, 0, 0});
    body.SetDestination({5, 0, 5});
    body.SetAnimation(PlayableAnimation::AnimationHash("Death"), 1, 0, true);
    pool.ReturnToPool(*monster);
    // Returning it twice must not list it twice, otherwise the two loads below would hand the same
    // monster to two owners.
    pool.ReturnToPool(*monster);

    EXPECT_EQ(pool.LoadMonster(row, {2, 0, 3}, kEast), monster);
    EXPECT_NE(pool.LoadMonster(row, Vec3(0), kEast), monster);
    RunFrames(5);
    EXPECT_TRUE(body.CanUseSkill);
    EXPECT_EQ(body.Position(), Vec3(2, 0, 3));
    EXPECT_NEAR(body.Owner().Forward().x, 1, 0.001f);
}

// A monster sticks to a new target for a few seconds, which may outlast its fading; its next life is not bound by that.
TEST_F(FighterLoading, APooledMonsterMayTurnToANewTargetAtOnce)
{
    SoulController& first = AddSoul(kPlayer);
    SoulController& second = AddSoul(kPlayer);
    const auto row = AddMonsterRow();
    MonsterController& monster = AddMonster(kEnemy, row);
    // Monsters keep coming, as in character defence.
    Battle->GetGroup(kEnemy).CanBeEnded = false;
    StartBattle();
    // The longest loyalty.
    FixRolls(1);
    for (int life = 0; life < 2; ++life)
    {
        ASSERT_TRUE(monster.IsFighting()) << "life " << life;
        monster.SetTarget(first);
        // In the first life this binds the monster to its new target for the longest time. In the
        // second the call succeeds only if that bond was dropped along with the old life.
        EXPECT_TRUE(monster.TryChangeTarget(second.BattleID)) << "life " << life;
        EXPECT_EQ(monster.TargetController(), FighterRef(second));
        Kill(first, monster);
        // Waits until the dead monster has faded and is inactive, giving up after 300 rounds. The
        // assertion below then makes sure that the next life uses the same object.
        for (int frame = 0; frame < 300 && monster.Owner().IsActive(); ++frame)
            RunFrames();
        ASSERT_EQ(&AddMonster(kEnemy, row), &monster);
    }
}

TEST_F(FighterLoading, ABodyThatTakesToAPathKeepsItsTemplatesSizeAndWeight)
{
    using Install = Ref<FighterBody> (*)(Object&);
    // The two Install functions belong to different classes; captureless lambdas bring them to one
    // signature so that a single loop can cover both.
    const Install installs[] = {[](Object& model) { return Ref<FighterBody>(PathWalker<BattleBody>::Install(model)); },
                                [](Object& model) { return Ref<FighterBody>(BattleActor_TD::Install(model)); }};
    for (const Install install : installs)
    {
        const Ref<Object> model = MakeBody();
        BattleBody& body = *model->Get<BattleBody>();
        body.RefreshRadius(2);
        body.Weight = 3;
        const Ref<FighterBody> walker = install(*model);
        EXPECT_TRUE(walker->WalksPath());
        EXPECT_EQ(walker->Radius(), 2);
        // The body is looked up again on the model instead of being read through the earlier
        // reference, since installing may have put another in its place.
        EXPECT_EQ(model->Get<BattleBody>()->Weight, 3);
    }
}

TEST_F(FighterLoading, ALoadedSoulKeepsFacingTheWayItWasPlacedAndAMissingModelIsNamed)
{
    const Shared<BaseSoulData> record = AddSoulRecord({});
    const ItemMap noItems;
    const Ref<SoulController> soul = BattleUtility::LoadSoul(nullptr, record, {1, 0, 2}, kEast, nullptr, {}, &noItems);
    // Time has to pass here, because a wrong facing might show only once the body starts updating.
    RunSeconds(1);
    EXPECT_EQ(soul->MaxHp, kHp);
    EXPECT_NEAR(soul->Owner().Forward().x, 1, 0.001f);

    EXPECT_THAT([] { BattleUtility::LoadDefenceObj("nothing", Vec3(0), kEast); },
                ThrowsMessage<std::runtime_error>(HasSubstr("nothing")));
}

TEST_F(FighterLoading, MeleeSoulsStandFirstAndTheSidesFaceEachOther)
{
    using enum Enumerations::CharacterType;
    std::vector<Shared<BaseSoulData>> team;
    for (const auto type : {Archer, Knight, Priest, Assassin, Wizard})
        team.push_back(AddSoulRecord({.Class = type}));
    // Entry i is the place given to team[i]. Knight and Assassin, at indices 1 and 3, get places 0
    // and 1; Archer, Priest and Wizard follow with 2, 3 and 4, keeping their order within the
    // team.
    EXPECT_THAT(BattleUtility::SortSoulsForPosition(team), ElementsAre(2, 0, 3, 1, 4));

    const Ref<Object> root = Object::Create("Formation");
    BattleUtility::SetupFormation(*root, kPlayer, 2);
    EXPECT_EQ(root->Position(), Vec3(25, 0, 0));
    EXPECT_NEAR(root->Forward().x, 1, 0.001f);
    // Distance belongs to the class and not to this root, so the new value affects just the call
    // that follows.
    BattleFormationBase::Distance = 35;
    BattleUtility::SetupFormation(*root, kEnemy, 0);
    EXPECT_EQ(root->Position(), Vec3(20, 0, 0));
    EXPECT_NEAR(root->Forward().x, -1, 0.001f);
}
} // namespace

TEST_F(FighterLoading, TheRaidCameraTakesTheBossCamerasViewAndRidesItsBone)
{
    const Ref<Object> rig = Object::Create("CameraRoot");
    const Ref<Object> lens = Object::Create("BattleCamera", rig);
    const Ref<Camera> battleCamera = lens->Add<Camera>();
    lens->Add<CameraFovModifier>();

    const Ref<Object> model = Object::Create("Boss");
    const Ref<RaidBossController> boss = model->Add<RaidBossController>();
    const Ref<Object> bone = Object::Create("BossCamera", model);
    const Ref<Object> aim = Object::Create("Aim", model);
    bone->Add<Camera>()->FieldOfView = 50;
    bone->Add<LookAt>()->Target = aim;
    bone->SetPosition({3, 4, -5});

    BattleUtility::SetupRaidCamera(*rig, *boss);
    RunFrames(2);
    // The boss's own camera is removed after its field of view has become the default of the
    // battle camera's modifier. The bone itself stays, as the battle camera now follows it.
    EXPECT_FALSE(bone->Get<Camera>());
    EXPECT_EQ(lens->Get<CameraFovModifier>()->DefaultFov, 50);
    EXPECT_TRUE(lens->Get<CameraBoneReplicator>());
    EXPECT_NEAR(glm::distance(lens->Position(), bone->Position()), 0, 0.001f);

    const Ref<Object> bare = Object::Create("Bare");
    // A boss without a camera of its own gives nothing to ride on, which is reported as a logic
    // error.
    EXPECT_THROW(BattleUtility::SetupRaidCamera(*rig, *bare->Add<RaidBossController>()), std::logic_error);
}
