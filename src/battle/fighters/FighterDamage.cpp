#include "battle/fighters/BattleControllerBase.h"
#include "battle/fighters/FighterBody.h"
#include "battle/model/BattleGroup.h"
#include "battle/model/Recording.h"
#include "battle/rules/BattleUtility.h"
#include "battle/sentences/BattleSentencePassive.h"
#include "battle/sentences/BattleSentenceSkill.h"
#include "engine/runtime/ScopeGuard.h"

using Code = BattleTargetCode;
using Kind = DamageInfo::Type;
using Property = Enumerations::ItemPropertyType;
using Stat = Enumerations::SoulStatusType;

namespace
{
constexpr float kDamageSpread = 0.05f;
// Under the world rules, a hit that keeps less than this share of its damage counts as dodged.
constexpr float kGrazingShare = 0.1f;
constexpr float kDefenceScale = 1500, kDefenceWeight = 1.7f, kDefenceOffset = 1140;
constexpr float kSmallestReflection = 1;
// Reached only by a chain that keeps over 98 in 100 of its amount at every turn.
constexpr int kDeepestReflection = 1000;
constexpr float kTutorialPlayerMultiplier = 0.1f, kTutorialEnemyMultiplier = 5;

struct CodeProperty
{
    Code Bit;
    Property Bonus;
};

constexpr CodeProperty kAttackBonuses[] = {
    {Code::Character_Knight, Property::StrongToKnight},
    {Code::Character_Assassin, Property::StrongToAssassin},
    {Code::Character_Archer, Property::StrongToArcher},
    {Code::Character_Wizard, Property::StrongToWizard},
    {Code::Character_Shaman, Property::StrongToShaman},
    {Code::Character_Priest, Property::StrongToPriest},
    {Code::Elemental_Earth, Property::StrongToEarth},
    {Code::Elemental_Fire, Property::StrongToFire},
    {Code::Elemental_Leaf, Property::StrongToTree},
    {Code::Elemental_Water, Property::StrongToWater},
    {Code::Character_Monster, Property::MonsterAttackBonus},
    {Code::Character_Boss, Property::BossAttackBonus},
    {Code::Character_RaidBoss, Property::RaidBossAttackBonus},
};

constexpr CodeProperty kResistances[] = {
    {Code::Character_Knight, Property::ResistKnight}, {Code::Character_Assassin, Property::ResistAssassin},
    {Code::Character_Archer, Property::ResistArcher}, {Code::Character_Wizard, Property::ResistWizard},
    {Code::Character_Shaman, Property::ResistShaman}, {Code::Character_Priest, Property::ResistPriest},
    {Code::Elemental_Earth, Property::ResistEarth},   {Code::Elemental_Fire, Property::ResistFire},
    {Code::Elemental_Leaf, Property::ResistLeaf},     {Code::Elemental_Water, Property::ResistWater},
};

struct ElementRule
{
    Code Attacker, Beats, LosesTo;
};

constexpr ElementRule kElementRules[] = {
    {Code::Elemental_Water, Code::Elemental_Fire, Code::Elemental_Earth},
    {Code::Elemental_Fire, Code::Elemental_Leaf, Code::Elemental_Water},
    {Code::Elemental_Leaf, Code::Elemental_Earth, Code::Elemental_Fire},
    {Code::Elemental_Earth, Code::Elemental_Water, Code::Elemental_Leaf},
};

bool IsAtHalfHealthOrLess(const BattleControllerBase& fighter)
{
    return fighter.CurrentHp <= fighter.MaxHp * 0.5f;
}

// What a defended object causes has no skill.
Enumerations::DamageType DamageTypeOf(const DamageInfo& damage)
{
    return damage.SkillProto ? damage.SkillProto->DamageType : Enumerations::DamageType::PhysicsDamage;
}
} // namespace

DamageInfo BattleControllerBase::CreateDamage(Kind type, const SkillRow& skill,
                                              std::optional<AnimationEventInfo> eventInfo,
                                              std::optional<Vec3> position) const
{
    return CreateDamage(type, BattleID, TargetCode, 0, skill, eventInfo, position);
}

DamageInfo BattleControllerBase::CreateDamage(Kind type, float initialAmount) const
{
    DamageInfo damage = CreateDamage(type);
    damage.Amount = initialAmount;
    return damage;
}

DamageInfo BattleControllerBase::CreateDamage(Kind type, const RunningBattleEffect& effect, float initialAmount) const
{
    return {.AttackType = type,
            .AttackerCode = effect.CasterTargetCode,
            .AttackerBattleID = effect.CasterBattleID,
            .SkillProto = effect.CasterDefaultSkill,
            .Amount = initialAmount,
            .Position = Position()};
}

DamageInfo BattleControllerBase::CreateDamage(Kind type, int battleId, Code code, int count, const SkillRow& skill,
                                              std::optional<AnimationEventInfo> eventInfo,
                                              std::optional<Vec3> position) const
{
    return {.AttackType = type,
            .AttackerCode = code,
            .AttackerBattleID = battleId,
            .SkillProto = skill ? skill : FirstDefaultSkill(),
            .Position = position ? *position : Position(),
            .SourceEvent = eventInfo,
            .DamageCount = count};
}

DamageInfo BattleControllerBase::CreateDamage(const DamageInfo& source)
{
    return {.AttackType = source.AttackType,
            .AttackerCode = source.AttackerCode,
            .AttackerBattleID = source.AttackerBattleID,
            .SkillProto = source.SkillProto,
            .HitRate = source.HitRate,
            .Position = source.Position,
            .SourceEvent = source.SourceEvent};
}

void BattleControllerBase::CalculateAttackDamage(DamageInfo& damage, BattleControllerBase& target)
{
    const SkillRow skill = damage.SkillProto;
    damage.Amount += GetStatMultiplierValue(skill->MainStat, skill->MainStatFactor, target);
    damage.Amount += GetStatMultiplierValue(skill->SubStat, skill->fSubStatFactor, target);
    if (damage.SourceEvent && damage.SourceEvent->EventCount != 0)
        damage.Amount /= static_cast<float>(damage.SourceEvent->EventCount);
    BattleSentencePassive::OnDamageStart(*this, target, damage);

    if (BattleUtility::IsNegative(damage.AttackType))
        AddOffence(damage, target);
    if (BattleUtility::IsDirect(damage.AttackType))
    {
        damage.IsCritical = RollOnce(damage.IsCritical, skill->fCriticalChance + FinalStat(Stat::Critical));
        if (damage.IsCritical)
            damage.CritMultiplier = skill->fCriticalPower + FinalStat(Stat::CriticalMultiplier);
        if (CurrentBattleGroup->Rules.SpreadsDamage)
            damage.Amount *= 1 + kDamageSpread * Draws().Value();
    }
    if (HitNumberOf(damage) == 1)
        CurrentDamage = damage;
}

bool BattleControllerBase::RollOnce(bool alreadySet, float chance) const
{
    // Under the world rules the later hits of an attack inherit the outcome of its first.
    if (alreadySet || (UsesWorldRules() && CurrentDamage))
        return alreadySet;
    return Draws().Value() < chance;
}

void BattleControllerBase::AddOffence(DamageInfo& damage, const BattleControllerBase& target) const
{
    damage.HitRate = FinalStat(Stat::HitRate);
    damage.IsPanerated =
        RollOnce(damage.IsPanerated, damage.SkillProto->fPenetrateBonus + FinalStat(Stat::DefencePenerate));
    if (damage.IsPanerated)
    {
        damage.PanetrateBonus =
            PropertyOr(Property::PenetrateDefBonusPercent) *
            (PropertyOr(Property::PenetrateDefReducePercent, 1) + PropertyOr(Property::T4_ReducePenetrate, 1));
    }

    damage.Amount =
        damage.Amount * GetAttackBonusFactor(damage, target) * GetElementalMultiplier(TargetCode, target.TargetCode);
    damage.Amount *= 1 + PropertyOr(Property::PctFinalDamageMultiplier);
    damage.Amount += PropertyOr(Property::AbsFinalDamageModifier);

    if (float share = 0; TryGetProperty(Property::T4_RecoveryHpDamage, share))
    {
        damage.IsRecoveryHpDmg = true;
        damage.RecoveryHpDmgPCT = share;
    }
}

float BattleControllerBase::GetAttackBonusFactor(const DamageInfo& damage, const BattleControllerBase& target) const
{
    float factor = 1;
    for (const auto& [bit, bonus] : kAttackBonuses)
    {
        if (BattleUtility::Is(target.TargetCode, bit))
            factor += PropertyOr(bonus);
    }
    if (IsAtHalfHealthOrLess(target))
        factor += PropertyOr(Property::T4_DmgContrastHP);
    if (damage.ApplySkillEffect)
        factor += PropertyOr(Property::T4_SkillDmg);
    return factor;
}

float BattleControllerBase::GetStatMultiplierValue(Enumerations::SkillMultiplierType multiplier, float value,
                                                   const BattleControllerBase& target) const
{
    using enum Enumerations::SkillMultiplierType;
    switch (multiplier)
    {
    case MAX_HP: return FinalStat(Stat::Hp) * value;
    case PHY_DEF: return FinalStat(Stat::PhysicalDefence) * value;
    case MAG_DEF: return FinalStat(Stat::MagicalDefence) * value;
    case PHY_ATT: return FinalStat(Stat::PhysicalAttack) * value;
    case MAG_ATT: return FinalStat(Stat::MagicalAttack) * value;
    case ABS: return value;
    case TAR_HP: return target.MaxHp * value;
    case ST_WATER: return PropertyOr(Property::StrongToWater) * value;
    case ST_FIRE: return PropertyOr(Property::StrongToFire) * value;
    case ST_TREE: return PropertyOr(Property::StrongToTree) * value;
    case ST_EARTH: return PropertyOr(Property::StrongToEarth) * value;
    default: return 0;
    }
}

float BattleControllerBase::GetElementalMultiplier(Code attacker, Code defender) const
{
    for (const ElementRule& rule : kElementRules)
    {
        if (!BattleUtility::Is(attacker, rule.Attacker))
            continue;
        if (BattleUtility::Is(defender, rule.Beats))
            return FinalStat(Stat::ElementalStrong);
        return BattleUtility::Is(defender, rule.LosesTo) ? FinalStat(Stat::ElementalWeak) : 1;
    }
    return 1;
}

void BattleControllerBase::CalculateReceiveDamage(DamageInfo& damage, Code attackerCode)
{
    const Kind kind = damage.AttackType;
    if (kind == Kind::Sacrifice || kind == Kind::Pure || (kind == Kind::Dot && UsesWorldRules()))
        return;
    if (!BattleUtility::IsNegative(kind))
    {
        if (damage.IsCritical)
            damage.Amount *= damage.CritMultiplier;
        damage.Amount *= std::max(0.f, FinalStat(Stat::RecovertyRate));
        damage.Amount *= GetDamageMultiplier();
        return;
    }

    const float incomingAmount = damage.Amount;
    if (BattleUtility::IsDirect(kind))
    {
        if (TryEvade(damage))
            return;
        if (damage.IsCritical)
        {
            const float reduction =
                PropertyOr(Property::CriticalDamagePercentReduce) + PropertyOr(Property::T4_ReduceCritical);
            damage.Amount *= std::max(1.f, damage.CritMultiplier - reduction);
        }
    }
    ApplyResistances(damage, attackerCode);
    ApplyDefence(damage);
    damage.Amount *= 1 - PropertyOr(Property::PctFinalDamageReduceMultiplier);
    damage.Amount -= PropertyOr(Property::AbsFinalDamageReduceModifier);
    damage.Amount = std::max(0.f, damage.Amount * GetDamageMultiplier());
    PayBackAttacker(damage, incomingAmount);
}

bool BattleControllerBase::TryEvade(DamageInfo& damage) const
{
    if (!UsesWorldRules())
    {
        const bool evades = Draws().Value() > damage.HitRate / (1 + FinalStat(Stat::Dodge));
        damage.IsDodged |= evades;
        return evades;
    }
    if (!damage.IsPanerated)
    {
        const float share = std::max(0.f, damage.HitRate - FinalStat(Stat::Dodge));
        damage.Amount *= share;
        damage.IsDodged |= share < kGrazingShare;
    }
    return false;
}

void BattleControllerBase::ApplyResistances(DamageInfo& damage, Code attackerCode) const
{
    for (const auto& [bit, resistance] : kResistances)
    {
        if (BattleUtility::Is(attackerCode, bit))
            damage.Amount *= 1 - PropertyOr(resistance);
    }
    if (IsAtHalfHealthOrLess(*this))
        damage.Amount *= 1 - PropertyOr(Property::T4_DefContrastHP);
}

void BattleControllerBase::ApplyDefence(DamageInfo& damage) const
{
    const bool isPhysical = DamageTypeOf(damage) == Enumerations::DamageType::PhysicsDamage;
    float defence = FinalStat(isPhysical ? Stat::PhysicalDefence : Stat::MagicalDefence);
    if (damage.IsPanerated)
    {
        defence *= Math::Clamp01(PropertyOr(Property::PenetrateDefReducePercent) +
                                 CurrentBattleGroup->PenetrationRatio() - damage.PanetrateBonus);
        defence *= PropertyOr(Property::PenetrateDefReducePercent, 1);
        damage.Amount *= 1 + PropertyOr(Property::PenetrateDamagePercent) + PropertyOr(Property::T4_PenetrateDmg);
    }
    damage.Amount *= kDefenceScale / (std::max(0.f, defence) * kDefenceWeight + kDefenceOffset);
}

void BattleControllerBase::PayBackAttacker(const DamageInfo& damage, float incomingAmount)
{
    if (const FighterRef attacker = AttackerOf(damage); attacker && damage.IsRecoveryHpDmg)
    {
        DamageInfo heal = attacker->CreateDamage(Kind::Heal, damage.Amount * damage.RecoveryHpDmgPCT);
        attacker->OnDamageTaken(heal);
    }

    const float amount = PropertyOr(Property::T4_Reflection) * damage.Amount;
    const FighterRef attacker = AttackerOf(damage);
    if (!attacker || !(amount >= kSmallestReflection))
        return;

    // A reflection is made in the attacker's own name, so an attacker who reflects too goes on hitting itself.
    // That dies down only if each turn is weaker than the one before.
    const bool isEndless = attacker == this && damage.AttackType == Kind::Reflect && amount >= incomingAmount;
    if (isEndless || mReflectionDepth >= kDeepestReflection)
        return;
    ++mReflectionDepth;
    const ScopeGuard leave([this] { --mReflectionDepth; });
    DamageInfo reflection = attacker->CreateDamage(Kind::Reflect, damage.SkillProto);
    reflection.Amount = amount;
    attacker->OnDamageTaken(reflection);
}

FighterRef BattleControllerBase::AttackerOf(const DamageInfo& damage) const
{
    return CurrentBattleGroup->GetControllerWithID(damage.AttackerBattleID);
}

float BattleControllerBase::GetDamageMultiplier() const
{
    if (CurrentBattleGroup->Rules.IsArenaLesson)
        return IsPlayer ? kTutorialPlayerMultiplier : kTutorialEnemyMultiplier;
    return CurrentBattleGroup->DamageMultiplier();
}

void BattleControllerBase::OnDamageTaken(DamageInfo& damage)
{
    if (!IsFighting())
        return;
    CalculateReceiveDamage(damage, damage.AttackerCode);
    const FighterRef attacker = AttackerOf(damage);
    LastHitController = attacker;

    if (damage.IsDodged)
    {
        BattleSentencePassive::OnDodge(*this);
    }
    else
    {
        BattleEffects.InvokeOnGetHitEffect(damage);
        if (BattleUtility::IsNegative(damage.AttackType))
            TakeHarm(damage, attacker);
        else
            TakeHeal(damage, attacker);
    }
    ReportHit(damage);

    if (CurrentHp <= 0 && !mIsDead)
        DieOf(damage, attacker);
    else if (damage.Amount != 0)
        BattleSentencePassive::OnHpChange(*this);
}

void BattleControllerBase::TakeHarm(DamageInfo& damage, const FighterRef& attacker)
{
    if (attacker)
        BattleSentencePassive::OnAttack(*attacker, *this, damage);
    BattleSentencePassive::OnGetHit(attacker, *this, damage);
    if (BattleUtility::IsDirect(damage.AttackType))
    {
        if (attacker)
        {
            if (damage.ApplySkillEffect)
                BattleSentenceSkill::OnAttack(damage.SkillProto, *attacker, *this, damage);
            ShowHit(damage, *attacker, true);
            BattleSentencePassive::OnAttackDirect(*attacker, *this, damage);
        }
        BattleSentencePassive::OnGetHitDirect(attacker, *this, damage);
    }
    BattleSentencePassive::OnLateGetHit(attacker, *this, damage);

    damage.Amount = std::max(0.f, damage.Amount);
    // The hooks may have killed it, or ended the wave and so dismissed a summon.
    if (CurrentHp <= 0 || mIsDead)
        return;
    CurrentHp -= damage.Amount;
    OnHpLost(damage.Amount);
    CurrentBattleGroup->TallyDamage(damage.AttackerBattleID, *this, damage.Amount);
}

void BattleControllerBase::TakeHeal(const DamageInfo& damage, const FighterRef& healer)
{
    if (healer)
        ShowHit(damage, *healer, false);
    CurrentHp = std::min(CurrentHp + damage.Amount, MaxHp);
    CurrentBattleGroup->TallyHeal(damage.AttackerBattleID, *this, damage.Amount);
}

void BattleControllerBase::ShowHit(const DamageInfo& damage, const BattleControllerBase& attacker, bool showGetHit)
{
    if (!damage.SourceEvent)
        return;
    if (const auto* event = attacker.mActor->GetEventData(*damage.SourceEvent))
        mActor->ShowHitEvent(*event, showGetHit, damage.HitEffectIndex);
}

void BattleControllerBase::ReportHit(const DamageInfo& damage)
{
    const DamageResult result{.AttackerID = damage.AttackerBattleID,
                              .Type = damage.AttackType,
                              .Damage = DamageTypeOf(damage),
                              .EventInfo = damage.SourceEvent,
                              .Amount = damage.Amount,
                              .IsCritical = damage.IsCritical,
                              .IsPanetrated = damage.IsPanerated,
                              .IsImmuned = damage.IsImmuned,
                              .IsDodged = damage.IsDodged};
    OnHit(*this, result);
    Recording::Write(CurrentBattleGroup, DamageResultMessage{BattleID, result, CurrentHp});
}

void BattleControllerBase::DieOf(DamageInfo& damage, const FighterRef& attacker)
{
    SetIsDead(true);
    if (attacker && damage.ApplySkillEffect)
        BattleSentenceSkill::OnKill(damage.SkillProto, *attacker, *this, damage);
    BattleSentencePassive::OnDead(attacker, *this, damage);

    // Its death may have caused another, whose passive has revived it already.
    if (!mIsDead)
        return;
    CurrentHp = 0;
    Dead();
}

bool BattleControllerBase::TryCalculateApplyEffect(const BattleControllerBase& caster,
                                                   const ProtoData::BattleEffectProto& proto) const
{
    const auto resists = [&](int group, Stat hitRate, Stat resistRate) {
        return std::ranges::count(proto.GroupIDList, group) > 0 &&
               Draws().Value() > caster.FinalStat(hitRate) / (1 + FinalStat(resistRate));
    };
    return !resists(ProtoData::BattleEffectProto::CcGroupID, Stat::CCHitRate, Stat::CCResistRate) &&
           !resists(ProtoData::BattleEffectProto::DotGroupID, Stat::DotHitRate, Stat::DotResistRate);
}
