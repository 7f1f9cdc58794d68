/*
 * Battles are played through a simulated player, with checks on waves, camera, fighters, HUD and
 * the report sent to the server. A test starts a stage or a battle info, waits for a wave or a
 * condition, then reads the running battle through BattleManager and the fixture's accessors, so
 * the wait has to come before the read. Two fixtures share this path and differ in their account:
 * one marks the battle tutorial as complete, the other starts as "veteran". Settings, stage rows
 * and random seeds are changed before the battle that depends on them starts.
 */
#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleFriendListener.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/gfx/Camera.h"
#include "engine/reflect/Json.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "net/messages/BattleEndMessages.h"
#include "tests/support/game/BattleSceneFixture.h"

namespace
{
constexpr int kBossStage = 10101061;
constexpr int kLastHellStage = 10103064;
constexpr int kPrologue = 10101001;

class NewPlayersBattles : public BattleSceneFixture
{
protected:
    // The opening battle's lesson has its own tests; here it has been seen.
    NewPlayersBattles() { DataManager::UserData()->TutorialComplete->insert_or_assign(TUTORIAL_TARGET::BATTLE, 1); }
};

class VeteransBattles : public BattleSceneFixture
{
protected:
    VeteransBattles() : BattleSceneFixture("veteran") {}

    // Gives the first soul in map order that is owned and not on an adventure, or 0 when there is
    // none.
    static int SoulOutsideTheTeam()
    {
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        {
            if (soul->HasSoul() && !soul->IsAdventure())
                return id;
        }
        return 0;
    }

    static float CameraRigX() { return BattleManager::Instance()->CameraRoot->Position().x; }

    // Looks only at the newest request, so it matches while the end request is the last one
    // received. back() needs at least one request to have arrived already.
    std::string WaitForEndRequest()
    {
        const auto isSent = [&] { return Game.Server().Received().back().Path == "/adventure/end"; };
        Player.WaitUntil(isSent, "the end request");
        return Game.Server().Received().back().Body;
    }
};
} // namespace

TEST_F(VeteransBattles, ThreeWavesWithAnAmbushABossAndAFriend)
{
    StartStage(kBossStage, SoulOutsideTheTeam());
    const Ref<BattleFriendListener> helper = BattleManager::Instance()->Get<BattleFriendListener>();
    const Ref<SoulController> first = Players().SoulControllers[0];
    // Read before any time is run, while the soul is still left of the field and about to run in.
    EXPECT_LT(first->Position().x, -7.5f);
    Player.RunSeconds(1);
    Shot("stage-run-in");

    WaitForWave(0);
    // The rig stands at 15 in wave 0 and at 30 in wave 1, one step of 15 for each wave reached.
    EXPECT_EQ(CameraRigX(), 15);
    EXPECT_TRUE(Battle().Bound.IsInside(first->Position()));
    EXPECT_FALSE(helper->Controller->Owner().IsActive());
    // No frame runs between this death and the checks below, so the helper has to take over the
    // fallen soul's place within the call itself. The death also costs a star in the final report.
    first->ForceDead();
    EXPECT_TRUE(helper->Controller->IsFighting());
    EXPECT_EQ(helper->Controller->Position(), first->Position());
    Shot("stage-friend");

    WaitForWave(1);
    EXPECT_EQ(CameraRigX(), 30);
    EXPECT_TRUE(Battle().Bound.IsInside(helper->Controller->Position()));
    for (const FighterRef& monster : FighterList(Enemies().Controllers))
        monster->ForceDead();
    Player.RunSeconds(1);
    EXPECT_TRUE(Battle().IsInBattle()) << "the ambush is still to come";
    // The monsters of this wave were killed above, so a remainder here means that new ones have
    // arrived.
    Player.WaitUntil([] { return Enemies().HasRemainder(); }, "the ambush");
    Shot("stage-ambush");

    Player.Wait("BattleIntroducePanel/\"Elderbark\"", 60);
    Player.RunSeconds(0.5f);
    Shot("stage-boss");
    // A mask of 0 draws no layer at all: the battle is hidden while the boss is introduced, and
    // the mask is non-zero again once wave 2 is under way.
    EXPECT_EQ(BattleManager::BattleCamera()->CullingMask, 0u);
    EXPECT_FALSE(Player.IsVisible("BattleHudCanvas"));
    WaitForWave(2);
    EXPECT_NE(BattleManager::BattleCamera()->CullingMask, 0u);
    EXPECT_FALSE(first->Owner().IsActive()) << "it has long faded";

    // Asserted, since the checks on the report below describe a won battle: waves 0, 1 and 2 make
    // the count of 3.
    ASSERT_TRUE(FightToTheEnd(kBossStage));
    Shot("stage-victory");
    const auto report = Json::Read<NetworkMessages::AdventureEndRequest>(WaitForEndRequest());
    EXPECT_EQ(report.ClearedWaveCount, 3);
    // Bits 0 and 2 are set, which makes 5; bit 1 stays clear because the first soul was killed in
    // wave 0.
    EXPECT_EQ(report.StarCount, 0b101) << "all but the star for losing nobody";
}

TEST_F(VeteransBattles, ASpecialSkillHasTheStageToItself)
{
    StartStage(kLastHellStage);
    WaitForWave(0);
    const Ref<SoulController> caster = Players().SoulControllers[0];
    const FighterRef bystander = Enemies().Controllers.back();
    const Ref<Camera> camera = BattleManager::BattleCamera();
    // Kept from before the cast, to check at the end that the caster is back on its own layer.
    const int ownLayer = caster->Owner().Layer();
    while (!caster->IsPossibleSpecial())
        caster->AddSkillPoint(SoulController::kMaxSkillPoint);
    // With the points filled, the cooldowns cleared and the skill queued, the cast does not depend
    // on how the fight happens to go.
    caster->Cooldowns.Clear();
    caster->SetNextSkill(caster->Skills[0]);
    Player.WaitUntil([&] { return camera->CullingMask != Layers::kAll; }, "the special skill");
    Player.RunFrames(2);

    // Sampled once the skill is running. Only the shot lies between these samples and the
    // comparisons, which are exact: battle time and bystander must not move at all.
    const float battleTime = Battle().BattleTime;
    const Vec3 standing = bystander->Position();
    Shot("special-skill");
    // Just the caster's layer is drawn; on layer 3, for example, the mask would be 8. The
    // bystander must therefore be on another layer to stay out of the picture.
    EXPECT_EQ(camera->CullingMask, 1u << caster->Owner().Layer());
    EXPECT_NE(bystander->Owner().Layer(), caster->Owner().Layer());
    EXPECT_EQ(Battle().BattleTime, battleTime);
    EXPECT_EQ(bystander->Position(), standing);
    EXPECT_LT(glm::distance(camera->Owner().Position(), caster->Position()), 14);
    EXPECT_FALSE(Player.IsVisible("BattleHudCanvas"));

    Player.WaitUntil([&] { return camera->CullingMask == Layers::kAll; }, "the battle's return", 2);
    Shot("special-skill-after");
    EXPECT_EQ(caster->Owner().Layer(), ownLayer);
    EXPECT_GT(Battle().BattleTime, battleTime);
    EXPECT_EQ(BattleCameraAnimator::Instance()->CurrentMode(), BattleCameraAnimator::Mode::Animate);
    EXPECT_TRUE(Player.IsVisible("BattleHudCanvas"));
}

TEST_F(NewPlayersBattles, TheFirstTwoAreWonWithoutASingleCommand)
{
    for (int seed = 1; seed <= 6; ++seed)
    {
        // Seeding makes a failure repeatable from the seed in its message. The second battle
        // carries on with the same random sequence, and the account is not reset between rounds.
        Random::Seed(seed);
        StartStage(BattleManager::kFirstStoryStage);
        SkipStory();
        EXPECT_TRUE(FightToTheEnd(BattleManager::kFirstStoryStage)) << "seed " << seed;
        StartStage(kFirstStage);
        EXPECT_TRUE(FightToTheEnd(kFirstStage)) << "seed " << seed;
    }
}

TEST_F(NewPlayersBattles, TheLastHellStageIsLost)
{
    // Auto mode is on for all five entries, so the loss does not come from skills left waiting for
    // a command.
    GameInstance::GameSave().SoulsAutoMode.assign(5, true);
    StartStage(kLastHellStage);
    EXPECT_FALSE(FightToTheEnd(kLastHellStage));
    // Still wave 0: the team falls to the first wave.
    EXPECT_EQ(Battle().CurrentWave, 0);
}

TEST_F(NewPlayersBattles, ThePrologueLeadsIntoTheFirstStoryBattle)
{
    // Switched on beforehand, so that finding it off later shows that the prologue cleared it.
    GameInstance::GameSave().FastMode = true;
    StartStage(kPrologue);
    // The prologue lends a soul of level 70; the story battle after it starts with one of level 1.
    EXPECT_EQ(Players().SoulControllers[0]->Level, 70);
    Player.Tap("OpeningPanel/\"Skip\"");
    Player.Wait("BattleStoryPanel");
    EXPECT_FALSE(Player.IsVisible("BattleStoryPanel/Skip"));
    // As gives null for any other kind of battle info, so this waits until the next battle is a
    // story battle.
    Player.WaitUntil([] { return GameInstance::NextBattleInfo().As<StoryBattleInfo>() != nullptr; }, "the story", 200);
    EXPECT_FALSE(GameInstance::GameSave().FastMode);
    Player.Wait("OpeningPanel");
    EXPECT_EQ(Players().SoulControllers[0]->Level, 1);
}

TEST_F(NewPlayersBattles, PracticeIsAgainstAHarmlessDummyOfACorrectedLevelAndElement)
{
    // Both values are out of range on purpose: level 250 comes out as 200, and All, which is no
    // single element, as Earth.
    StartBattle(MakeShared<PracticeBattleInfo>(1, 250, Enumerations::ElementalType::All));
    WaitForWave(0);
    Player.RunSeconds(6);
    Shot("practice");
    const FighterRef dummy = Enemies().Controllers.at(0);
    EXPECT_EQ(dummy->Level, 200);
    EXPECT_EQ(dummy->Elemental, Enumerations::ElementalType::Earth);
    EXPECT_EQ(dummy->MaxHp, 100'000);
    // Six seconds of fighting must have hurt the dummy, while no soul has lost any health.
    EXPECT_LT(dummy->CurrentHp, dummy->MaxHp);
    for (const FighterRef& soul : Players().Controllers)
        EXPECT_EQ(soul->CurrentHp, soul->MaxHp);

    Battle().EndBattle(true);
    Player.Wait("PopupBattleDetailInfo");
}

TEST_F(NewPlayersBattles, ABattleThatCannotBeSetUpIsLeftAgain)
{
    StartBattle(MakeShared<StoryBattleInfo>(4, kFirstStage));
    EXPECT_EQ(Log::TakeUncaught().size(), 1u) << "there is no fourth team";
    Player.WaitUntil(GameInstance::IsInSceneTransition, "the way back", 1);
}

TEST_F(VeteransBattles, EveryOtherModeOnStageRowsRunsToItsEnd)
{
    using Enumerations::StageType;
    GameInstance::GameSave().SoulsAutoMode.assign(5, true);
    // The sample world has no defence stage.
    const auto defence = DataManager::Stages()[kBossStage];
    // Turns the boss stage's own row into a defence stage, so the search below finds one.
    defence->StageType = StageType::DEFENCE;
    defence->WaveFormationNames = {"wave_defence"};

    // INFINITY is a macro of <cmath>, which an enumerator of that exact name would collide with.
    for (const StageType type : {StageType::DAILY, StageType::DEFENCE, StageType::INFINITY_})
    {
        // Held in a variable because find_if returns an iterator into it; on a temporary,
        // std::ranges would give back std::ranges::dangling instead.
        const auto stages = DataManager::Stages().Values();
        const auto stage = std::ranges::find_if(stages, [&](const auto& row) { return row->StageType == type; });
        ASSERT_NE(stage, stages.end());
        StartStage((*stage)->ID);
        WaitForWave(0);
        EXPECT_EQ(CameraRigX(), 0) << "the team walks in, without a pan";
        EXPECT_TRUE(FightToTheEnd((*stage)->ID)) << (*stage)->ID;
    }
}
