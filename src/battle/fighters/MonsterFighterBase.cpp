/*
 * Turns a monster record into a fighter's stats, target code, properties and skills. AdoptRecord
 * stores the record that ResetProperties and ReturnActor read, so it must run before them.
 */
#include "battle/fighters/MonsterFighterBase.h"

#include "battle/rules/BattleUtility.h"
#include "core/state/DataManager.h"

void MonsterFighterBase::AdoptRecord(Shared<ProtoData::MonsterProto> monster, int statLevel)
{
    mProto = std::move(monster);
    mStats = StatusHelper::GetBaseStats(*mProto, statLevel);
    Elemental = mProto->Elemental;
    CharacterType = mProto->eJobType;
    TargetCode = BattleUtility::BuildTargetCode(CharacterType, Elemental);
    SetDefaultSkills(mProto->DefaultAttackIds);
    // LearnSkills only appends, so without this a pooled fighter would keep the skills of its
    // previous record.
    Skills.clear();
    LearnSkills(mProto->Skills);
}

void MonsterFighterBase::ResetProperties()
{
    mProperties.clear();
    for (const auto& [type, value] : mProto->Properties)
    {
        if (type != Enumerations::ItemPropertyType::None)
            mProperties[type] = value;
    }
    // Comes last because the final stats follow from the finished map.
    BuildFinalStats();
}

void MonsterFighterBase::LearnSkills(const std::vector<int>& skillIds)
{
    for (const int id : skillIds)
    {
        const SkillRow skill = id != 0 ? DataManager::Skills().Find(id) : nullptr;
        if (skill && std::ranges::count(Skills, skill) == 0)
            Skills.push_back(skill);
    }
}

void MonsterFighterBase::OnJoining()
{
    // The exchange clears the request, so one call to StaggerCooldowns affects one join.
    if (!std::exchange(mStaggersCooldowns, false))
        return;
    // A skill with a cooldown of 8 draws a value between 4 and 8.
    for (const SkillRow& skill : Skills)
        Cooldowns.UseSkill(skill->ID, Draws().Range(0.5f * skill->Cooldown, skill->Cooldown));
}

void MonsterFighterBase::ReturnActor()
{
    ActorSetup(mProto->DefaultAttackRange, mProto->DefaultAttackDelay, mProto->MoveSpeed);
}
