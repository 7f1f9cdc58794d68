/*
 * Carries out the summon and pull sentences of the skill a fighter used last. OnSummon sends a
 * pull to PullTargets and the rest to Summon, which ignores sentences that ReadSummonOrder does
 * not know. Summon takes monsters through FighterMaker, strengthens them with Empower and enters
 * them in mSummonedList. The link runs both ways: a monster keeps its summoner's id, through which
 * Dead reports back to OnSummonedMonsterDead.
 */
#include "battle/fighters/FighterBody.h"
#include "battle/fighters/FighterMaker.h"
#include "battle/fighters/MonsterController.h"
#include "battle/model/BattleGroup.h"
#include "battle/rules/BattleUtility.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Rounding.h"

using enum BattleSentenceType;
using Stat = Enumerations::SoulStatusType;

namespace
{
// What one summon sentence asks for.
struct SummonOrder
{
    int MonsterID = 0;
    int MaxCount = 0;
    bool ReplacesEarlier = false;
    std::optional<float> HpShare;
    std::optional<float> AttackShare;
    float LifeTime = 0;
};

std::optional<SummonOrder> ReadSummonOrder(const ProtoData::BattleSentence& sentence)
{
    // Parameters are floats, so ids and counts are rounded. Their places differ by type: parameter
    // 1 is the count in the first two and the lifetime in the third.
    const auto whole = [&](size_t index) { return Rounding::RoundToInt(sentence.Param(index)); };
    switch (sentence.Type)
    {
    case SKILL_SUMMON_MONSTER: return SummonOrder{.MonsterID = whole(0), .MaxCount = whole(1)};
    case SKILL_SUMMON_MONSTER_REFRESH:
        return SummonOrder{
            .MonsterID = whole(0), .MaxCount = whole(1), .ReplacesEarlier = true, .HpShare = sentence.Param(2)};
    case SKILL_SUMMON_MONSTER_REFRESH_ATK:
        return SummonOrder{.MonsterID = whole(0),
                           .MaxCount = whole(2),
                           .ReplacesEarlier = true,
                           .HpShare = sentence.Param(3),
                           .AttackShare = sentence.Param(4),
                           .LifeTime = sentence.Param(1)};
    default: return std::nullopt;
    }
}

void Empower(MonsterController& summoned, const SummonOrder& order, const BattleControllerBase& summoner)
{
    // Without a share the monster keeps the stats of its own row.
    if (!order.HpShare)
        return;
    // A summoner with 2000 MaxHp and a share of 0.25 gives the monster 500.
    const float maxHp = summoner.MaxHp * *order.HpShare;
    if (!order.AttackShare)
        return summoned.SetCustomHp(maxHp);

    // The share applies to magical skills only.
    const bool isMagical = summoner.LastSkill()->DamageType == Enumerations::DamageType::MagicDamage;
    // With a share of 0.5, a magical attack of 300 gives 150, while a physical attack of 300 is
    // passed on whole.
    const float attack = isMagical ? summoner.GetFinalStat(Stat::MagicalAttack) * *order.AttackShare
                                   : summoner.GetFinalStat(Stat::PhysicalAttack);
    summoned.SetSummoned(maxHp, attack, order.LifeTime);
}

Ref<MonsterController> TakeFromPool(const Shared<ProtoData::MonsterProto>& monster, const Object& point, bool isTDMode)
{
    if (!isTDMode)
        return FighterMaker::Monster(monster, point.Position(), point.Rotation());
    const RefBase walker = FighterMaker::PathMonster(monster, point.Position(), point.Rotation());
    // The path monster comes as another type, so its MonsterController is found at run time; the
    // cast gives null if there is none.
    return dynamic_cast<MonsterController*>(walker.TargetEntity());
}
} // namespace

void BattleControllerBase::OnSummon(const std::vector<Ref<Object>>& points, int targetCount)
{
    const SkillRow skill = mLastSkill;
    if (!skill || !IsInBattle)
        return;
    for (const ProtoData::BattleSentence& sentence : skill->Sentences)
    {
        if (sentence.Type == SKILL_CALL_TARGET)
            PullTargets(points, targetCount);
        else
            Summon(sentence, points);
    }
}

void BattleControllerBase::Summon(const ProtoData::BattleSentence& sentence, const std::vector<Ref<Object>>& points)
{
    const std::optional<SummonOrder> order = ReadSummonOrder(sentence);
    if (!order)
        return;
    if (order->ReplacesEarlier)
    {
        // Loops over a copy, because Dead leads to OnSummonedMonsterDead, which erases from
        // mSummonedList.
        for (const FighterRef& earlier : FighterList(mSummonedList))
        {
            if (earlier->IsInBattle)
                earlier->Dead();
        }
    }

    const Shared<ProtoData::MonsterProto> monster = DataManager::Monsters().Find(order->MonsterID);
    if (!monster)
        return;
    for (const Ref<Object>& point : points)
    {
        // Checked again for each point, as the list grows. With a MaxCount of 3, two alive and
        // four points, one more monster comes, if the side's own limit allows it.
        if (std::ssize(mSummonedList) >= order->MaxCount ||
            CurrentBattleGroup->GetGroup(IsPlayer).SummonedCount >= kMaxSummonMonster)
            return;
        if (!point)
            continue;
        const Ref<MonsterController> summoned = TakeFromPool(monster, *point, IsTDMode());
        Empower(*summoned, *order, *this);
        mSummonedList.push_back(summoned);
        // Strength and summoner are set before the monster joins the group, so it enters the
        // battle complete.
        summoned->mSummonerID = BattleID;
        summoned->SetBattleGroup(*CurrentBattleGroup, IsPlayer);
    }
}

void BattleControllerBase::OnSummonedMonsterDead(BattleControllerBase& summoned)
{
    std::erase(mSummonedList, FighterRef(summoned));
}

void BattleControllerBase::PullTargets(const std::vector<Ref<Object>>& points, int targetCount)
{
    const FighterRef target = TargetController();
    FighterList pulled;
    // The current target moves to the front and gets the first point, and the others keep their
    // order. If the search fails, the current target is repeated for every point, or nobody is
    // pulled when there is none.
    if (BattleUtility::SearchPriorityTargetList(*this, false, CurrentBattleGroup->GetGroup(!IsPlayer), targetCount,
                                                pulled))
        std::ranges::stable_partition(pulled, [&](const FighterRef& found) { return found == target; });
    else
        pulled.assign(target ? points.size() : 0, target);

    // The shorter list decides: five points and three fighters make three pulls.
    for (size_t index = 0; index < std::min(points.size(), pulled.size()); ++index)
    {
        // A boss is not moved, and its point stays unused rather than passing to the next fighter.
        if (points[index] && !BattleUtility::IsBoss(*pulled[index]))
            pulled[index]->SetDestinationWithTeleport(points[index]->Position());
    }
}
