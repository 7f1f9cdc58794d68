// A raid: the souls against one boss in the round arena of the boss's ground, for at most five minutes of battle
// time. There is no winner; the result is the boss's health left, the time and the boss's hit figures.

#include "battle/fighters/RaidBossController.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleManager.h"
#include "battle/formations/BattleFormationBase.h"
#include "battle/model/BattleGroup.h"
#include "battle/rules/BattleUtility.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/FighterLoading.h"
#include "battle/view/actors/FighterPlacement.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "battle/view/huds/BattleHudCanvas.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "core/app/GameInstance.h"
#include "core/data/records/MonsterProto.h"
#include "core/log/Debug.h"
#include "core/state/RaidData.h"
#include "core/stats/StatusHelper.h"
#include "engine/scene/Scenes.h"

namespace
{
constexpr float kTimeLimit = 300;
constexpr float kEndWait = 4;

Ref<RaidFormation> ArenaFormation()
{
    // The formation is part of the ground's scene, so this can succeed once the ground is in
    // place.
    const Ref<RaidFormation> formation = Scenes::Find<RaidFormation>(true);
    if (!formation)
        throw std::logic_error("A raid's ground needs a raid formation");
    return formation;
}
} // namespace

Routine BattleManager::CoProcessRaid(Shared<RaidData> raid, BattleTeam team, Enumerations::StageType stageType)
{
    CommonSetup();
    const auto proto = raid->Proto();
    LoadGround(proto->MapResources);
    // Unlike in the player battles, the ground is entered before any fighter is loaded, because
    // the places for souls and boss come from the formation found in it.
    co_await CoEnterGround(proto->MapResources);

    const Shared<BattleGroup> battle = CreateBattle(1);
    const std::vector<int> places = BattleUtility::SortSoulsForPosition(team.Souls);
    const Ref<RaidFormation> formation = ArenaFormation();
    // Checked up front, as the places are looked up by index and the boss's place is dereferenced
    // below.
    if (formation->PlayerPositions.size() < team.Souls.size() || !formation->RaidBossPosition)
        throw std::logic_error("A raid formation needs a place for the boss and for every soul");
    // The fight is bounded by a circle around the formation's position, with the radius that the
    // formation gives.
    battle->Bound.BoundType = StageBound::Type::Round;
    battle->Bound.SetPosition(formation->Owner().Position());
    battle->Bound.SetRadius(formation->Radius);
    PlayCamera(BattleCameraAnimator::Mode::Animate);

    const SynergyMap synergies = StatusHelper::GetAvailableSynergies(team.Souls);
    SoulFighters souls;
    for (size_t index = 0; index < team.Souls.size(); ++index)
    {
        // As in LoadSide, places[index] belongs to the soul at the same index.
        const Object& place = *formation->PlayerPositions.at(places[index]);
        const Ref<SoulController> soul =
            BattleUtility::LoadSoul(&synergies, team.Souls[index], place.Position(), place.Rotation(),
                                    team.LeaderSkill(), stageType, team.ForeignItems());
        soul->SetBattleGroup(*battle, true);
        soul->CanUseSpecialSkill = false;
        souls.push_back(soul);
    }
    if (team.HasLeader && !souls.empty())
        battle->GetGroup(true).LeaderSoulController = souls.front();

    const Object& bossPlace = *formation->RaidBossPosition;
    // The boss starts with the health that the raid has left, not with a full bar, so damage from
    // earlier attempts counts.
    const Ref<RaidBossController> boss = BattleUtility::LoadRaidMonster(*proto, static_cast<float>(raid->CurrentBossHp),
                                                                        bossPlace.Position(), bossPlace.Rotation());
    BattleUtility::SetupRaidCamera(*CameraRoot, *boss);
    boss->SetBattleGroup(*battle, false);
    // The boss's animation is frozen while the scene change runs and released after it, so its
    // entrance is not played behind the transition.
    boss->GetActor()->Animator->AnimationSpeed = 0;

    mRootUIPanel->Setup(souls, battle, nullptr, stageType, nullptr, {});
    co_await While(GameInstance::IsInSceneTransition);
    boss->GetActor()->Animator->AnimationSpeed = 1;
    // The lambda tests the reference first: a boss that has gone away ends the wait instead of
    // blocking it.
    co_await Until([&] { return !boss || boss->IsReadyForBattle(); });
    battle->StartBattle(0);

    co_await While([&] { return battle->IsInBattle() && battle->BattleTime < kTimeLimit; });
    // Still in battle here means that the 300 seconds of battle time are used up, so the battle is
    // ended by force. A battle decided earlier is left as it is.
    if (battle->IsInBattle())
        battle->EndBattle(true);
    if (!boss || !boss->IsReadyForBattle())
        co_await NextFrame();
    co_await Seconds(kEndWait);

    Debug::Log("BattleEnded");
    // A last hit may take the health below zero: -250 is reported as 0. A boss that no longer
    // exists after the wait also counts as 0, and so do its hit count and largest hit.
    const float hpLeft = boss ? std::max(0.f, boss->CurrentHp) : 0.f;
    mRootUIPanel->OnRaidBattleEnded(hpLeft, battle->BattleTime, battle, boss ? boss->DamageReceiveCount : 0,
                                    boss ? boss->MaxDamageReceived : 0);
}
