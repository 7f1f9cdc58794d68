/*
 * Runs a practice battle of the given team against a single monster that has its skill lists
 * emptied and its health fixed. LoadDummy prepares the monster, and CoProcessPracticeBattle places
 * both sides, runs the battle until the group leaves it, then shows the details and returns to the
 * main scene.
 */
#include "battle/fighters/MonsterController.h"
#include "battle/flows/BattleManager.h"
#include "battle/formations/BattleFormationBase.h"
#include "battle/rules/BattleUtility.h"
#include "battle/time/BattleTimeManager.h"
#include "battle/view/actors/FighterPlacement.h"
#include "battle/view/actors/MonsterPool.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "battle/view/screen/PopupBattleDetailInfo.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"

using Enumerations::ElementalType;

namespace
{
constexpr float kDummyHp = 100'000;
constexpr int kHighestDummyLevel = 200;
constexpr float kSecondsBefore = 2;
constexpr float kSecondsAfter = 3;

Ref<MonsterController> LoadDummy(const Object& place, int level, ElementalType element)
{
    const auto record = DataManager::Monsters()[ProtoData::MonsterProto::PracticeMonster];
    // The level is held between 1 and 200, so 0 becomes 1 and 250 becomes 200.
    const Ref<MonsterController> dummy = MonsterPool::Instance()->LoadMonster(
        record, place.Position(), place.Rotation(), std::clamp(level, 1, kHighestDummyLevel));
    dummy->SetCustomHp(kDummyHp);
    dummy->DefaultSkills.clear();
    dummy->Skills.clear();
    // All and None are not elements a fighter can be matched by, so Earth stands in for them.
    // Element and job must be set before the target code, which is built from both.
    dummy->Elemental = element == ElementalType::All || element == ElementalType::None ? ElementalType::Earth : element;
    dummy->CharacterType = record->eJobType;
    dummy->TargetCode = BattleUtility::BuildTargetCode(dummy->CharacterType, dummy->Elemental);
    return dummy;
}
} // namespace

Routine BattleManager::CoProcessPracticeBattle(BattleTeam team, int level, ElementalType elemental)
{
    CommonSetup();
    LoadGround(PvPMapName);
    const Shared<BattleGroup> battle = CreateBattle();
    // One formation object serves both sides. The team has to be loaded before the second
    // SetupFormation call turns it to the opposing side, where the dummy takes the position of the
    // formation itself.
    BattleUtility::SetupFormation(mPlayerFormation->Owner(), true, 0);
    const SoulFighters souls = LoadTeam(team, *battle, Enumerations::StageType::NONE);
    BattleUtility::SetupFormation(mPlayerFormation->Owner(), false, 0);
    LoadDummy(mPlayerFormation->Owner(), level, elemental)->SetBattleGroup(*battle, false);
    co_await CoEnterGround(PvPMapName);

    mRootUIPanel->Setup(souls, battle, nullptr, Enumerations::StageType::NONE, nullptr, {});
    co_await While(GameInstance::IsInSceneTransition);
    co_await Seconds(kSecondsBefore);
    battle->StartBattle(0);
    PlayCamera(BattleCameraAnimator::Mode::Animate);
    // There is no time limit in this routine; it waits for as long as the group reports a battle.
    co_await While([&] { return battle->IsInBattle(); });
    co_await Seconds(kSecondsAfter);

    BattleTimeManager::Instance()->Clear();
    co_await BattleWindowLinker::Instance()->BattleDetailInfo()->Open(battle, false);
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}
