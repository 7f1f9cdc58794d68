#pragma once

#include "battle/fighters/DamageInfo.h"
#include "battle/model/BattleGroup.h"
#include "core/data/enums/SoulEnums.h"

class BattleHitBox;

// The rules that damage, attacks and sentences share: damage kinds, skill slots, and who can be a target.
namespace BattleUtility
{
// The layers of the sides' models.
int PlayerLayer();
int EnemyLayer();

// Seconds of battle time.
inline constexpr float ARENA_TIMEOUT = 300;
inline constexpr float RAID_TIMEOUT = 300;
inline constexpr float DEFENCE_TIMEOUT = 300;

// Harmful.
bool IsNegative(DamageInfo::Type type);
// Delivered by an attack, a projectile or a heal.
bool IsDirect(DamageInfo::Type type);
// Under the world rules, the later hits of an attack share the rolls of its first.
void CopyDamageInfo(DamageInfo& damage, const std::optional<DamageInfo>& firstHit, bool worldRules);
// No damage trace is kept.
inline void AddDamageLog(std::string& text, std::string_view line) {}
inline void ShowDamageLog(std::string_view text) {}

// Slot 0 is the default attack, 1 and 2 are the active skills.
bool IsSkillIndex(const BattleControllerBase& fighter, const Shared<ProtoData::SkillProto>& skill, int slot);
Shared<ProtoData::SkillProto> GetSkillWithSkillIndex(const BattleControllerBase& fighter, int slot);
bool CheckUseSkill(const BattleControllerBase& fighter, const Shared<ProtoData::SkillProto>& skill,
                   Enumerations::EUseSkillChecker filter);

// One figure for each of the player's souls that has a tally.
std::vector<float> GetRaidDealAmount(const BattleGroup& battle);
std::vector<float> GetDealAmount(const BattleGroup& battle);

BattleTargetCode BuildTargetCode(Enumerations::CharacterType characterType, Enumerations::ElementalType elemental);
// The two share a flag.
constexpr bool Is(BattleTargetCode code, BattleTargetCode comparer)
{
    return (static_cast<int>(code) & static_cast<int>(comparer)) > 0;
}
bool IsBoss(const BattleControllerBase& fighter);
Enumerations::DamageType CheckDamageType(const BattleControllerBase& fighter);
// True for a ranged fighter.
bool CheckRangeType(const BattleControllerBase& fighter);

bool IsTargetable(const BattleControllerBase& attacker, BattleTargetCode code, const BattleControllerBase& target);
// Whether the target is the one that the condition picks on the target's own side.
bool IsTargetableCondition(const BattleControllerBase& attacker, BattleTargetCondition condition,
                           const BattleControllerBase& target);
// The condition's one pick, or the whole side for a condition without a rule. All three tell whether they found any.
bool FindConditionTarget(const BattleGroup::Group& group, const BattleControllerBase& attacker,
                         BattleTargetCondition condition, FighterList& found);
// Those whom the code admits, in the condition's order and cut to the count.
bool FindConditionTarget2(const BattleGroup::Group& group, const BattleControllerBase& attacker, BattleTargetCode code,
                          BattleTargetCondition condition, int targetCount, FighterList& found);
// Without a priority target it lists all who are not hidden, the attacker's target first, and always answers true.
bool SearchPriorityTargetList(const BattleControllerBase& attacker, bool ignorePriority,
                              const BattleGroup::Group& targetGroup, int targetCount, FighterList& found);
// The indexes of the skills that deserve use now.
bool AutoPriorityTarget(const BattleControllerBase& fighter, const std::vector<Shared<ProtoData::SkillProto>>& skills,
                        std::vector<int>& indexes);

// Appends each fighter that a shape holds, and beside it the index of the first such shape.
void SearchHitBoxInternal(const FighterList& source, const std::vector<Ref<BattleHitBox>>& hitBoxes, FighterList& found,
                          std::vector<int>& hitBoxIndexes);
// Appends each fighter whose body reaches into the sphere.
void SearchWithoutHitbox(const FighterList& source, FighterList& found, float range, Vec3 position);
} // namespace BattleUtility
