/*
 * Plays a scripted story scene with puppets, which are fighters that carry a TutorialController
 * and stay hidden until a step needs them. Open and SetupBattleGroup prepare the puppets, and
 * CoRunStory then starts the steps in order, turning each into a routine through StepOf. A step
 * names its puppet by the place in the soul or monster list, so the order in which those lists are
 * filled is part of the scene's data. Open must come before the scene runs, because a skipped talk
 * reports to the panel stored there. RemoveDatas hides what the scene has brought on.
 */
#include "battle/story/BattleStoryFormation.h"

#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/GameBattleInputs.h"
#include "battle/model/BattleGroup.h"
#include "battle/story/BattleStoryPanel.h"
#include "battle/story/StoryScreens.h"
#include "battle/story/TutorialController.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/FighterLoading.h"
#include "core/sound/SoundManager.h"
#include "core/state/UserData.h"
#include "engine/audio/SoundClip.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/Template.h"

REGISTER_COMPONENT(BattleStoryFormation);

using ElementType = BattleStoryElement::ElementType;

namespace
{
constexpr float kSecondsToTurn = 0.1f;

// The controller sits on the fighter's own object, so hiding that object hides the fighter too.
Ref<TutorialController> MakePuppet(BattleControllerBase& fighter)
{
    const Ref<TutorialController> puppet = fighter.Owner().Add<TutorialController>();
    puppet->Owner().SetActive(false);
    return puppet;
}

// Moves the puppet while it may still be hidden, so that it does not show at its old place first.
BattleActor& BringOn(const TutorialController& puppet, Vec3 position)
{
    puppet.Owner().SetPosition(position);
    puppet.Owner().SetActive(true);
    return *puppet.Actor();
}
} // namespace

void BattleStoryFormation::Describe(Members<BattleStoryFormation>& m)
{
    m.Base<Component>().Optional(NAMED(TestMode)).Optional(NAMED(TestDataMode)).Optional(NAMED(TestSouls));
    m.Optional(NAMED(Monsters)).Optional(NAMED(ReviveAllAtStart)).Optional(NAMED(Elements));
}

void BattleStoryFormation::Open(BattleStoryPanel& storyPanel)
{
    // The test run loads the data tables, so it has to come before the monsters are looked up in
    // them.
    if (TestMode)
        SetUpTestRun();
    SetupMonsters();
    mStoryPanel = storyPanel;
}

void BattleStoryFormation::SetUpTestRun()
{
    // The soul lookups below need these tables.
    DataManager::StaticLoadProtoData(TestDataMode);
    const auto battle = MakeShared<BattleGroup>(GameBattleInputs());
    for (const int id : TestSouls)
        battle->GetGroup(true).SoulControllers.push_back(
            BattleUtility::CreateEmptyBaseSoulData(*DataManager::Souls()[id]));
    SetupBattleGroup(battle);
}

void BattleStoryFormation::SetupBattleGroup(Shared<BattleGroup> battle)
{
    mBattleGroup = std::move(battle);
    // A test run has already filled its battle from TestSouls, so only the battle is stored.
    if (TestMode)
        return;
    for (const int id : DataManager::GameSettings().InitialSouls)
    {
        const Ref<SoulController> soul = BattleUtility::CreateEmptyBaseSoulData(*DataManager::Souls()[id]);
        // The place in InitialSouls becomes the step's Actor: the third id is Actor 2.
        mTutorialSoulController.push_back(MakePuppet(*soul));
        // A soul that the user owns brings its runes and equipment into the scene; the others keep
        // the empty base data.
        if (const auto own = ValueOr(DataManager::UserData()->AvailableSouls, id); own && own->HasSoul())
        {
            soul->SoulData()->Runes = own->Runes;
            soul->SoulData()->Equipments = own->Equipments;
        }
    }
}

// The place in Monsters likewise becomes the Actor of the monster steps.
void BattleStoryFormation::SetupMonsters()
{
    for (const int id : Monsters)
    {
        const auto record = DataManager::Monsters()[id];
        const Ref<MonsterController> monster = BattleUtility::LoadMonster(*record, Vec3(0), {1, 0, 0, 0});
        monster->GetActor()->MoveSpeed = record->MoveSpeed;
        mTutorialMonsterController.push_back(MakePuppet(*monster));
    }
}

// Only hides things; the lists keep their entries. The outer loop copies the two lists, but the
// copies refer to the same puppets.
void BattleStoryFormation::RemoveDatas()
{
    for (const Puppets& puppets : {mTutorialSoulController, mTutorialMonsterController})
        for (const Ref<TutorialController>& puppet : puppets)
            puppet->Owner().SetActive(false);
    for (const Ref<Object>& effect : mEffect_List)
        effect->SetActive(false);
}

// A single step that follows a run of simultaneous ones waits for only the last of them.
Routine BattleStoryFormation::CoRunStory()
{
    Owner().SetPosition(Vec3(0));
    co_await NextFrame();
    RoutineHandle latest;
    for (const BattleStoryElement& step : Elements)
    {
        // Take steps A and B that are Multiple and then a Single C. A and B start together, C
        // starts once B has ended, and the step after C waits for C. Multiple steps at the very
        // end are not waited for, so this routine can finish before they do.
        const bool isSingle = step.Execute == BattleStoryElement::ExecuteType::Single;
        if (isSingle)
            co_await latest;
        latest = Start(StepOf(step));
        if (isSingle)
            co_await latest;
    }
}

// Each animation also gets the other side's list, from which its TargetIndex picks. An Actor
// outside its list throws.
Routine BattleStoryFormation::StepOf(const BattleStoryElement& step)
{
    switch (step.Type)
    {
    case ElementType::Move: return CoMove(step, mTutorialSoulController.at(step.Actor));
    case ElementType::MonsterMove: return CoMove(step, mTutorialMonsterController.at(step.Actor));
    case ElementType::Animation:
        return CoAnimation(step, mTutorialSoulController.at(step.Actor), mTutorialMonsterController);
    case ElementType::MonsterAnimation:
        return CoAnimation(step, mTutorialMonsterController.at(step.Actor), mTutorialSoulController);
    case ElementType::Effect: return CoEffect(step);
    case ElementType::Sound: return CoWaitForSound(step);
    case ElementType::Delay: return CoWaitForDelay(step);
    case ElementType::Talk: return CoWaitTalk(step);
    case ElementType::Popup: return CoWaitPopup(step);
    }
    // Reached only when the type holds a value outside the enumeration, since all its members
    // return above.
    throw std::logic_error("A story step of no known type");
}

// The step and the puppet come by value, so the routine's own frame keeps them across its waits.
// The other step routines do the same.
Routine BattleStoryFormation::CoMove(BattleStoryElement step, Ref<TutorialController> puppet)
{
    BattleActor& body = BringOn(*puppet, step.StartPosition);
    if (step.Teleport)
        body.SetDestinationWithTeleport(step.Position);
    else
        body.SetDestination(step.Position);
    // The walk is over once the body no longer has a target position. The final rotation is set
    // only then.
    co_await While([&] { return body.TargetPosition.has_value(); });
    body.SetRotation(step.Rotation);
    co_await Seconds(kSecondsToTurn);
}

Routine BattleStoryFormation::CoAnimation(BattleStoryElement step, Ref<TutorialController> puppet, Puppets opponents)
{
    BattleActor& body = BringOn(*puppet, step.StartPosition);
    const bool attacks = step.TargetIndex != BattleStoryElement::kNoTarget;
    // A soul that attacks keeps its present rotation; a monster takes the start rotation even when
    // it attacks.
    if (!attacks || step.Type == ElementType::MonsterAnimation)
        body.SetRotation(step.StartRotation);
    // The step ends at once here, with the target set, so even a Single attack does not hold up
    // the scene.
    if (attacks)
        co_return puppet->SetTarget(opponents.at(step.TargetIndex));

    body.SetAnimation(PlayableAnimation::AnimationHash(step.AnimationName));
    // Comes after the animation has been set, since it is that animation's blend that is dropped.
    if (step.IsSkilBlending)
        body.Animator->DefaultLayer.DiscardBlend();
    co_await While([&] { return body.Animator->DefaultLayer.IsPlaying(); });
}

Routine BattleStoryFormation::CoEffect(BattleStoryElement step)
{
    // Kept in the list so that RemoveDatas can still hide the effect if the scene ends before this
    // routine does.
    const Ref<Object> effect = mEffect_List.emplace_back(Shared<Template>(step.Effect)->Instantiate());
    effect->SetPosition(step.Position);
    effect->SetRotation(Math::FromEuler(step.Rotation));
    const Ref<ParticleEmitter> particles = effect->GetInChildren<ParticleEmitter>();
    // An effect without a particle emitter does not wait at all and is hidden straight away.
    co_await While([&] { return particles && particles->IsPlaying(); });
    effect->SetActive(false);
}

Routine BattleStoryFormation::CoWaitForSound(BattleStoryElement step)
{
    SoundManager::Instance()->PlaySound(step.AudioClip, VolumnGroup::Effect);
    // Waits for the clip's length rather than asking the sound manager whether it still plays.
    co_await Seconds(Shared<SoundClip>(step.AudioClip)->Length());
}

Routine BattleStoryFormation::CoWaitForDelay(BattleStoryElement step)
{
    co_await Seconds(step.DelayTime);
}

Routine BattleStoryFormation::CoWaitTalk(BattleStoryElement step)
{
    const WindowResult<bool> skipped = StoryScreens::StoryOpener(step.TalkGroupIndex);
    co_await skipped;
    // The window's answer is there only after the wait. When it is true, the panel handles it like
    // a click on skip.
    if (skipped.Value())
        mStoryPanel->OnClickSkip();
}

Routine BattleStoryFormation::CoWaitPopup(BattleStoryElement step)
{
    co_await StoryScreens::HelpOpener(step.TutorialType);
}
