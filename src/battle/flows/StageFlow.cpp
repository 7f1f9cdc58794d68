/*
 * Runs a stage battle as one coroutine: loading, an optional story, an optional run-in, then wave
 * after wave until the team has fallen, the battle is ended by force or the formations are used
 * up. SetUp has to come first, because the later steps read the battle, souls, places and
 * formations it stores. For each wave the flow moves the player formation forward, walks the souls
 * to their places in it, waits for arrival and introductions, and then hands over to the monster
 * formation.
 */
#include "battle/flows/StageFlow.h"

#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleFriendListener.h"
#include "battle/story/BattleStoryFormation.h"
#include "battle/story/BattleStoryPanel.h"
#include "battle/story/StoryScreens.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/FighterPlacement.h"
#include "battle/view/actors/MonsterPool.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "battle/view/effects/BattleIntroducePanel.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/StageProto.h"
#include "engine/scene/Template.h"
#include "ui/window/WindowManager.h"

using CameraMode = BattleCameraAnimator::Mode;

namespace
{
// Its last wave leads into the first story battle instead of a result.
constexpr int kPrologueStage = 10101001;
// In fields: where the team stands before it runs in.
constexpr float kOffField = -0.5f;
// The place for a friend whose counterpart in the team is still alive, so that it does not take
// that soul's place.
constexpr int kFriendsPlace = 5;
// The share of a pan that passes in a second.
constexpr float kPanRate = 0.3f;
constexpr float kSecondsAfterIntroduction = 1;
constexpr float kSecondsAfterWave = 2;
constexpr float kWalkInPauseBeforeBanner = 0.3f;
constexpr float kWalkInPauseAfterBanner = 0.1f;
constexpr float kTowerBossHeight = 2;
constexpr float kTowerBossScale = 0.4f;
constexpr int kVictoryHash = PlayableAnimation::AnimationHash("Victory");

// Throws when the template is missing, so callers use the result without a check.
Ref<Object> InstantiateFrom(const char* bundle, const std::string& name, Ref<Object> parent = nullptr)
{
    const auto stored = BundleManager::LoadFromAssetBundle<Template>(bundle, name);
    if (!stored)
        throw std::runtime_error(fmt::format("The bundle {} has no template {}", bundle, name));
    return stored->Instantiate(std::move(parent));
}

// A fighter is under way while it has a target position. The dead are passed over, since one that
// fell while walking could otherwise hold up the wait for good. An empty side counts as arrived.
template <class Fighters>
bool HaveArrived(const Fighters& fighters)
{
    return std::ranges::none_of(fighters, [](const auto& one) { return !one->IsDead() && one->TargetPosition(); });
}

void Walk(SoulController& soul, float speed, const Object& place)
{
    soul.SetMoveSpeed(speed);
    soul.SetDestination(place.Position());
}
} // namespace

// The flow lives in this coroutine's frame, so its members last through every wait inside CoRun.
Routine BattleManager::CoProcessStage(StageRow stage, BattleTeam team, bool runInitial,
                                      Shared<FriendSoulData> friendSoul)
{
    StageFlow flow(*this, std::move(stage), std::move(team), runInitial, std::move(friendSoul));
    co_await flow.CoRun();
}

StageFlow::StageFlow(BattleManager& manager, BattleManager::StageRow stage, BattleTeam team, bool runInitial,
                     Shared<FriendSoulData> friendSoul)
    : mManager(manager),
      mStage(std::move(stage)),
      mTeam(std::move(team)),
      mRunInitial(runInitial),
      mFriendSoul(std::move(friendSoul))
{
}

Routine StageFlow::CoRun()
{
    SetUp();
    co_await mManager.CoEnterGround(mStage->ResourceGround);
    Screen().Setup(mSouls, mBattle, mFriendSoul, mStage->StageType, mStage, mFormations);
    if (HasStory())
        co_await CoPlayStory();
    // The run-in ends on field 0, so CoFightWave puts the first wave on field 1.
    if (mRunInitial)
        co_await CoMarchIn(0, 0);

    for (int wave = 0; wave < std::ssize(mFormations); ++wave)
    {
        co_await CoFightWave(wave);
        const bool isLastWave = wave + 1 == std::ssize(mFormations);
        // Decided before the victory check, so this stage leads on without a celebration or a
        // result.
        if (!mBattle->ForceEnded && isLastWave && mStage->ID == kPrologueStage)
            co_return BattleManager::StartStoryMode();

        // A forced end is no victory, even in the last wave with souls still standing. Of three
        // waves, winning wave 2 gives OnBattleEnded(true); losing the whole team in wave 0 gives
        // OnBattleEnded(false) after the same pause.
        const bool wonLastWave = !mBattle->ForceEnded && isLastWave && Players().HasRemainder();
        if (wonLastWave)
        {
            Celebrate();
            co_await mManager.CoPlayBattleEndCameraWork();
        }
        co_await Seconds(kSecondsAfterWave);
        if (isLastWave || mBattle->ForceEnded || !Players().HasRemainder())
            co_return Screen().OnBattleEnded(wonLastWave);
        // Reached only between two waves; CoFightWave has left the camera stopped.
        mManager.PlayCamera(CameraMode::Default);
    }
}

bool StageFlow::HasStory() const
{
    return mStage->StoryName != "NONE";
}

void StageFlow::SetUp()
{
    BattleManager::CommonSetup();
    mManager.LoadGround(mStage->ResourceGround);
    mBattle = mManager.CreateBattle();

    BattleUtility::SetupFormation(mManager.mPlayerFormation->Owner(), true, kOffField);
    // Worked out from the same list that LoadTeam gets, because WalkSoulsTo and WalkFriend pair a
    // soul with its place by index.
    mPlaces = BattleUtility::SortSoulsForPosition(mTeam.Souls);
    mSouls = mManager.LoadTeam(mTeam, *mBattle, mStage->StageType);
    for (const Ref<SoulController>& soul : mSouls)
    {
        // With a story to play, the souls start out inactive.
        soul->Owner().SetActive(!HasStory());
        soul->CanUseSpecialSkill = true;
        // Souls with speeds of 2, 3 and 2.5 all walk at 3.
        mWalkingSpeed = std::max(mWalkingSpeed, soul->DefaultMoveSpeed);
    }

    // One formation for each wave, in order; the wave's number is the index here and in
    // WaveGrades.
    for (const std::string& name : mStage->WaveFormationNames)
        mFormations.push_back(InstantiateFrom(BundleNames::Stage_Formation, name)->Get<BattleFormationBase>());
    MonsterPool::Instance()->Warmup(*mStage, mFormations);

    mFriend = mManager.Get<BattleFriendListener>();
    mFriend->Setup(*mBattle, mTeam.FirstSoulsLeaderSkill(), mFriendSoul, Screen(), mStage->StageType);
}

Routine StageFlow::CoPlayStory()
{
    // The battle screen has to be at the bottom of the window stack before anything opens over it.
    co_await Until(
        [&] { return WindowManager::Instance()->IsTracked(Screen()) || !GameInstance::IsInSceneTransition(); });
    co_await EndOfFrame();
    co_await StoryScreens::OpeningOpener(Screen().Owner().Parent());

    const Ref<BattleStoryPanel> panel = BattleWindowLinker::Instance()->BattleStoryPanel();
    const Ref<Object> story = InstantiateFrom(BundleNames::Story, mStage->StoryName, panel->Owner());
    co_await panel->Open(mBattle, story->Get<BattleStoryFormation>());
    Screen().ShowAfterStory();
}

// Brings the team to field 0 and shows the battle's opening banner. It serves either the run-in,
// without pauses, or the first wave when there was no run-in.
Routine StageFlow::CoMarchIn(float pauseBeforeBanner, float pauseAfterBanner)
{
    co_await While(GameInstance::IsInSceneTransition);
    WalkSoulsTo(0);
    co_await Until([&] { return HaveArrived(mSouls); });
    Celebrate();
    co_await Seconds(pauseBeforeBanner);
    co_await Screen().ShowBattleStart();
    co_await Seconds(pauseAfterBanner);
    // The caller goes on to the fight, so it must not get control back while a soul's actor still
    // can't move.
    co_await Until(
        [&] { return std::ranges::all_of(mSouls, [](const auto& soul) { return soul->GetActor()->CanMove; }); });
}

Routine StageFlow::CoFightWave(int wave)
{
    const Ref<BattleFormationBase> formation = mFormations[wave];
    // The checked access throws if the stage lists fewer grades than formations.
    const int grade = mStage->WaveGrades.at(wave);
    // With a run-in, waves 0, 1 and 2 lie on fields 1, 2 and 3; without it, on 0, 1 and 2.
    const float forwardAmount = mRunInitial ? wave + 1 : wave;
    mBattle->Bound.SetPosition(BattleUtility::SetupBoundPosition(forwardAmount));
    BattleUtility::SetupFormation(formation->Owner(), false, forwardAmount);
    Monsters monsters;
    formation->SpawnInitialMonsters(grade, mStage, monsters, *mBattle);
    WalkSoulsTo(forwardAmount);
    WalkFriend();

    // True only for the first wave without a run-in. The amount is a whole number, so the exact
    // comparison holds. The team has not marched in yet, and the monsters join the battle only
    // after it has.
    if (forwardAmount == 0)
    {
        co_await CoMarchIn(kWalkInPauseBeforeBanner, kWalkInPauseAfterBanner);
        Join(monsters);
        mManager.PlayCamera(CameraMode::Animate);
    }
    else
    {
        Join(monsters);
        co_await CoPan(forwardAmount);
        // Waits for everyone in the player's group, whereas CoMarchIn waits for the team's souls
        // alone.
        co_await Until([&] { return HaveArrived(Players().Controllers); });
    }
    // Walking gave everyone the team's common speed; the fight needs each fighter's own again.
    for (const FighterRef& fighter : Players().Controllers)
        fighter->SetMoveSpeed(fighter->DefaultMoveSpeed);

    co_await CoIntroduce(monsters);
    co_await Screen().ShowWaveStart(wave);
    mManager.PlayCamera(CameraMode::Animate);
    // The wave is fought during this wait. CoRun then judges the outcome by who is left.
    co_await formation->ProcessFormation(wave, grade, mStage, mBattle);
    mManager.PlayCamera(CameraMode::Stop);
}

// Moves the camera rig to the wave's field along the movement curve. At 0.3 a second the pan takes
// about 3.3 seconds.
Routine StageFlow::CoPan(float forwardAmount)
{
    Object& rig = *mManager.mCameraTransform;
    const Vec3 from = rig.Position();
    const Vec3 to = BattleUtility::SetupBoundPosition(forwardAmount);
    for (float progress = 0; progress < 1; progress += Time::SmoothDelta() * kPanRate)
    {
        rig.SetPosition(Math::Lerp(from, to, mManager.mCameraMovementCurve.Evaluate(progress)));
        // The animated camera takes over from the middle of the pan, while the rig is still
        // moving.
        if (progress > 0.5f)
            mManager.PlayCamera(CameraMode::Animate);
        co_await NextFrame();
    }
    // The loop ends without drawing progress 1, so the exact end is set here.
    rig.SetPosition(to);
}

// The list is taken by value, so the coroutine keeps its own copy across the waits. All monsters
// must be ready before the first boss is shown; waiting for them in turn takes only as long as the
// slowest.
Routine StageFlow::CoIntroduce(Monsters monsters)
{
    for (const Ref<MonsterController>& monster : monsters)
        co_await Until([&] { return monster->IsReadyForBattle(); });

    for (const Ref<MonsterController>& monster : monsters)
    {
        if (monster->MonsterProto()->eJobType == Enumerations::CharacterType::Boss)
        {
            // Without a panel the boss is not introduced, but the pause after it still passes.
            if (const Ref<BattleIntroducePanel> panel = BattleIntroducePanel::Instance())
                co_await panel->Open(*monster);
            co_await Seconds(kSecondsAfterIntroduction);
        }
        // Only the height is replaced, while the scale is multiplied: a body scaled 1 becomes 0.4.
        if (mStage->StageType == Enumerations::StageType::INFINITY_ && monster->GetActor()->InfinityBoss)
        {
            Object& body = monster->Owner();
            body.SetPosition({body.Position().x, kTowerBossHeight, body.Position().z});
            body.SetLocalScale(body.LocalScale() * kTowerBossScale);
        }
    }
}

// The formation is moved first, because the destinations are read from its places. Dead souls are
// left where they fell.
void StageFlow::WalkSoulsTo(float forwardAmount)
{
    PlayerFormation& formation = *mManager.mPlayerFormation;
    BattleUtility::SetupFormation(formation.Owner(), true, forwardAmount);
    for (size_t index = 0; index < mSouls.size(); ++index)
    {
        if (!mSouls[index]->IsDead())
            Walk(*mSouls[index], mWalkingSpeed, formation.Place(mPlaces[index]));
    }
}

// Has to follow WalkSoulsTo, which moves the formation whose places are read here.
void StageFlow::WalkFriend()
{
    if (!mFriend->IsSpawned || mFriend->Controller->IsDead())
        return;
    // DeadController has to be one of mSouls. If it is the soul at index 2 and is dead, the friend
    // walks to mPlaces[2].
    const auto replaced = std::ranges::find(mSouls, mFriend->DeadController);
    const int place = (*replaced)->IsDead() ? mPlaces[replaced - mSouls.begin()] : kFriendsPlace;
    Walk(*mFriend->Controller, mWalkingSpeed, mManager.mPlayerFormation->Place(place));
}

void StageFlow::Celebrate()
{
    for (const Ref<SoulController>& soul : Players().SoulControllers)
    {
        if (!soul->IsDead())
            soul->GetActor()->SetAnimation(kVictoryHash);
    }
}

void StageFlow::Join(const Monsters& monsters)
{
    for (const Ref<MonsterController>& monster : monsters)
        monster->SetBattleGroup(*mBattle, false);
}
