/*
 * Runs a battle between two lists of test entries, with no stage behind it. Each side's monsters
 * and souls are looked up, loaded at the formation and joined to one battle group; the same
 * formation object serves the player's side first and is then set up again for the enemy's. An
 * entry without a record ends the flow before the battle starts.
 */
#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleManager.h"
#include "battle/formations/BattleFormationBase.h"
#include "battle/view/actors/FighterLoading.h"
#include "battle/view/actors/FighterPlacement.h"
#include "battle/view/actors/MonsterPool.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "core/app/GameInstance.h"

using Enumerations::StageType;
using TestProto = TestBattleManager::TestProto;

namespace
{
constexpr float kSecondsBefore = 2;
// Monsters stand in rows of this many, each row one step further back.
constexpr int kMonstersInARow = 7;

// An amount of zero or less leaves the fighter its own hit points. Otherwise the maximum is set
// too, so it starts at full health.
void SetHp(BattleControllerBase& fighter, float hp)
{
    if (hp > 0)
        fighter.MaxHp = fighter.CurrentHp = hp;
}

// One side's fighters at the formation, as its entries ask; the souls that it kept, or nothing when a key names no
// record. Monsters join at once, souls after all the monsters, so that they share their synergies.
std::optional<BattleManager::SoulFighters> PlaceSide(const std::vector<TestProto>& entries, BattleGroup& battle,
                                                     const Object& formation, bool isPlayer, StageType stageType,
                                                     const ItemMap& items)
{
    // Each soul waits here beside its entry's hit points until the whole side has been read.
    std::vector<std::pair<Shared<BaseSoulData>, float>> kept;
    for (size_t index = 0; index < entries.size(); ++index)
    {
        const TestProto& entry = entries[index];
        if (entry.IsSoul())
        {
            const Shared<BaseSoulData> soul = TestBattleManager::SoulOf(entry);
            if (!soul)
            {
                Debug::LogError("TestFailed : Can't fetch souls");
                TestBattleManager::BattleLog("TestFailed : Can't fetch souls");
                return std::nullopt;
            }
            kept.emplace_back(soul, entry.InitHP);
            continue;
        }
        const auto record = DataManager::Monsters().Find(entry.Key());
        if (!record)
        {
            Debug::LogError("TestFailed : Can't fetch monster");
            TestBattleManager::BattleLog("TestFailed : Can't fetch monster");
            return std::nullopt;
        }
        // The division drops the remainder: entries 0 to 6 give row 1, 7 to 13 give 0, 14 to 20
        // give -1. The index counts souls as well, so souls listed first push the monsters behind
        // them further back.
        const float row = 1 - static_cast<float>(static_cast<int>(index) / kMonstersInARow);
        const Ref<MonsterController> monster = MonsterPool::Instance()->LoadMonster(
            record, formation.Position() + formation.Forward() * row, formation.Rotation());
        monster->SetBattleGroup(battle, isPlayer);
        SetHp(*monster, entry.InitHP);
    }

    std::vector<Shared<BaseSoulData>> souls;
    for (const auto& [soul, hp] : kept)
        souls.push_back(soul);
    const SynergyMap synergies = StatusHelper::GetAvailableSynergies(souls);
    // The first soul listed leads its side; a side of monsters alone has no leader skill.
    const auto leaderSkill = souls.empty() ? nullptr : souls.front()->LeaderSkill();
    BattleManager::SoulFighters fighters;
    for (const auto& [soul, hp] : kept)
    {
        const Ref<SoulController> fighter = BattleUtility::LoadSoul(
            &synergies, soul, formation.Position(), formation.Rotation(), leaderSkill, stageType, &items);
        fighter->SetBattleGroup(battle, isPlayer);
        SetHp(*fighter, hp);
        // Enemy souls are left without this permission.
        if (isPlayer)
            fighter->CanUseSpecialSkill = true;
        fighters.push_back(fighter);
    }
    // With monsters alone the group's leader is not touched.
    if (!fighters.empty())
        battle.GetGroup(isPlayer).LeaderSoulController = fighters.front();
    // May be empty, which is a valid side of monsters only; a failure is the missing value
    // instead.
    return fighters;
}
} // namespace

void BattleManager::StartTestBattle(std::vector<TestProto> allies, std::vector<TestProto> enemies, StageType stageType)
{
    StartFlow(CoProcessTestBattle(std::move(allies), ItemMap(), std::move(enemies), stageType));
}

// The lists are taken by value because the coroutine outlives the call that starts it.
Routine BattleManager::CoProcessTestBattle(std::vector<TestProto> allies, ItemMap items, std::vector<TestProto> enemies,
                                           StageType stageType)
{
    CommonSetup();
    LoadGround(PvPMapName);
    const Shared<BattleGroup> battle = CreateBattle();
    Object& formation = mPlayerFormation->Owner();
    BattleUtility::SetupFormation(formation, true, 0);
    const std::optional<SoulFighters> souls = PlaceSide(allies, *battle, formation, true, stageType, items);
    // The reason was already logged by PlaceSide; here the screen is only made ready, and no
    // battle starts.
    if (!souls)
        co_return mRootUIPanel->ForceReady();
    // Moves the one formation over to the enemy's side, so the allies must have been placed before
    // this.
    BattleUtility::SetupFormation(formation, false, 0);
    // The enemy's souls are only checked for failure; the screen is given the player's alone.
    if (!PlaceSide(enemies, *battle, formation, false, stageType, items))
        co_return mRootUIPanel->ForceReady();

    co_await CoEnterGround(PvPMapName);
    // There is no friend, stage or wave formation to show, hence the empty arguments.
    mRootUIPanel->Setup(*souls, battle, nullptr, StageType::NONE, nullptr, {});
    co_await While(GameInstance::IsInSceneTransition);
    co_await Seconds(kSecondsBefore);
    // The whole test counts as wave 0.
    battle->StartBattle(0);
    PlayCamera(BattleCameraAnimator::Mode::Animate);
}
