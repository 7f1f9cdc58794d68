/*
 * Runs an ordinary wave from its spawn points. Points without a delay are loaded up front; the
 * others wait in a list sorted by the battle time at which they are due, and the wave's routine
 * loads them as the clock passes. Until that list is empty the enemy side may not end, so a moment
 * with no enemy on the field does not finish the wave.
 */
#include "battle/formations/BattleFormation.h"

#include "battle/fighters/MonsterController.h"
#include "battle/model/BattleGroup.h"
#include "battle/view/actors/BattleActor.h"
#include "core/analytics/AttributionHelper.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"

REGISTER_COMPONENT(BattleFormation);

namespace
{
// A point whose index lies outside the stage's list stays idle instead of failing. A point of
// Grade 2 is idle in a wave of grade 1 and used from grade 2 upwards.
bool IsUsed(const BattleFormationElement& point, int grade, const ProtoData::StageProto& stage)
{
    return point.MonsterIndex >= 0 && point.MonsterIndex < std::ssize(stage.UsingMonsterIDs) && point.Grade <= grade;
}
} // namespace

Ref<MonsterController> BattleFormation::LoadMonster(const BattleFormationElement& point,
                                                    const ProtoData::StageProto& stage)
{
    return LoadMonsterAt(point, DataManager::Monsters()[stage.UsingMonsterIDs[point.MonsterIndex]]);
}

void BattleFormation::SpawnInitialMonsters(int grade, const StageRow& stage, Monsters& monsters, BattleGroup&)
{
    for (const Ref<BattleFormationElement>& point : mElements)
    {
        if (!point->Delay && IsUsed(*point, grade, *stage))
            monsters.emplace_back(LoadMonster(*point, *stage))->SpawnInit(true);
    }
}

Routine BattleFormation::CoProcessFormation(int waveCount, int grade, StageRow stage, Shared<BattleGroup> battle)
{
    for (const Ref<BattleFormationElement>& point : mElements)
    {
        if (point->Delay && IsUsed(*point, grade, *stage))
            mDelayedElements.Add(battle->BattleTime + point->DelayTime, point);
    }
    // Set before the battle starts, since the wave may open with delayed monsters only.
    battle->GetGroup(false).CanBeEnded = false;
    battle->StartBattle(waveCount);

    if (stage->StageType == Enumerations::StageType::STORY)
    {
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf("story_battle"));
        // Delayed monsters wait for this too, because the loop below starts only when the lesson
        // is done.
        co_await Lessons::Instance()->CoStartTutorial(TUTORIAL_TARGET::BATTLE);
    }

    while (mDelayedElements.Count() > 0 && battle->IsInBattle())
    {
        // Only the front is checked, as it is due first. After a spawn the loop goes on without
        // waiting a frame, so monsters due together join together.
        if (mDelayedElements.Keys().front() >= battle->BattleTime)
        {
            co_await NextFrame();
            continue;
        }
        const Ref<MonsterController> monster = LoadMonster(*mDelayedElements.ValueAt(0), *stage);
        mDelayedElements.RemoveAt(0);
        monster->SetBattleGroup(*battle, false);
        monster->GetActor()->ShowSummonEffect();
    }

    // The loop also stops when the battle does, and then there is nothing left to end.
    if (battle->IsInBattle())
        AllowEnd(*battle);
    co_await While([&] { return battle->IsInBattle(); });
}
