/*
 * Builds a soul's fighter from its saved data and runs its automatic skill choice, special gauge
 * and periodic cleanse. Setup gathers stats and item properties, lets passives, mode bonuses and
 * synergies add to them, and only then builds the final stats, outfit and skills. IsPlayer has to
 * be set before that, since the mode bonuses depend on it. In battle, used skills and larger
 * losses of hit points fill the gauge; once full, it turns the next choice of the first active
 * skill into its special version and starts again from 0.
 */
#include "battle/fighters/SoulController.h"

#include "battle/fighters/FighterBody.h"
#include "battle/fighters/FighterEvents.h"
#include "battle/fighters/ModelUtility.h"
#include "battle/fighters/SoulOutfit.h"
#include "battle/model/BattleGroup.h"
#include "battle/rules/BattleUtility.h"
#include "battle/sentences/BattleSentencePassive.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/GameModes.h"
#include "core/state/UserData.h"
#include "engine/runtime/Time.h"

using Enumerations::StageType;
using Property = Enumerations::ItemPropertyType;
using Stat = Enumerations::SoulStatusType;

namespace
{
constexpr float kBattleScale = 1.25f;
constexpr float kLeastGaugeLuck = 0.1f, kMostGaugeLuck = 2;
constexpr int kCleansedEffects = 10;

// Throws when the soul wears something that its owner lacks.
Shared<ItemData> WornItem(uint64_t id, const ItemMap* items)
{
    return (items ? *items : DataManager::UserData()->Items).at(id);
}

Shared<ItemData> WornWeapon(const BaseSoulData& soul, const ItemMap* items)
{
    // Only the first entry counts as the weapon. An empty list or an ID of 0 means that none is
    // worn, and callers then fall back to the soul's default weapon.
    return soul.Equipments.empty() || soul.Equipments.front() == 0 ? nullptr : WornItem(soul.Equipments.front(), items);
}

std::vector<Shared<ProtoData::CostumeItemProto>> WornCostumes(const BaseSoulData& soul, const ItemMap* items)
{
    std::vector<Shared<ProtoData::CostumeItemProto>> costumes;
    for (const uint64_t id : soul.Costumes)
    {
        // An ID of 0 is an empty slot, which the lookup would throw on.
        if (id != 0)
            costumes.push_back(WornItem(id, items)->ProtoAs<ProtoData::CostumeItemProto>());
    }
    return costumes;
}

std::string ModelNameOf(const ItemData& weapon)
{
    return weapon.ProtoAs<ProtoData::EquipmentItemProto>()->sTemplateName;
}
} // namespace

void SoulController::Setup(const SynergyMap* synergies, Shared<BaseSoulData> data,
                           const Shared<ProtoData::LeaderSkillProto>& leaderSkill, StageType stageType,
                           const ItemMap* foreignItems, bool applyPassBonus)
{
    mSoulData = std::move(data);
    const Shared<ProtoData::SoulProto> proto = mSoulData->Proto();
    Level = mSoulData->Level;
    Elemental = proto->Elemental;
    CharacterType = proto->eClassType;
    TargetCode = BattleUtility::BuildTargetCode(CharacterType, Elemental);

    mStats = StatusHelper::GetBaseStats(*mSoulData);
    mProperties = StatusHelper::GetItemStats(*mSoulData, foreignItems);
    StatusHelper::CombineItemProperties(mProperties, StatusHelper::GetAttributionStats(*mSoulData));
    if (leaderSkill)
        AddPassives(leaderSkill->Sentences, true);
    AddPassives(mSoulData->PassiveSkill()->Sentences, false);
    ApplyModeBonuses(stageType);
    if (synergies)
        ApplySynergies(*synergies);
    BattleSentencePassive::OnSetup(*this);

    // Comes after every step above that adds to the stats or properties, so that the final stats
    // can take them in.
    BuildFinalStats();
    // Applied between building the stats and copying the hit points, so that both MaxHp and
    // CurrentHp include it: a factor of 1.1 turns 1000 into 1100.
    if (applyPassBonus && DataManager::UserData())
        mFinalStat[Stat::Hp] *= StatusHelper::GetPassHpFactor(*DataManager::UserData());
    MaxHp = CurrentHp = mFinalStat[Stat::Hp];

    Owner().SetLocalScale(Owner().LocalScale() * kBattleScale);
    // Has to precede Equip, which finds the worn items through ForeignItems. Otherwise a foreign
    // soul's items would be sought among the player's own.
    Items = foreignItems ? std::optional(*foreignItems) : std::nullopt;
    Equip();
    LearnSkills();
    DefaultMoveSpeed = proto->fMoveSpeed;
    ReturnActor();
}

void SoulController::ApplyModeBonuses(StageType stageType)
{
    if (GameModes::Of(stageType).AgainstPlayers)
    {
        // The opposing side's souls are the defenders here, and get the defence settings on top of
        // what both sides receive from ApplyPvPStatus.
        if (!IsPlayer)
        {
            const auto& settings = DataManager::GameSettings();
            for (const Property defence : {Property::PvpPhysicalDefBonusPercent, Property::MagicDefBonusPercent})
                StatusHelper::AddStatus(mProperties, defence, settings.PVPDefenceHPMultiplier);
            for (const Property attack : {Property::PvpAttackBonusPercent, Property::PvpMagicBonusPercent})
                StatusHelper::AddStatus(mProperties, attack, settings.PVPDefenceAttackMultiplier);
        }
        ApplyPvPStatus();
    }

    // NONE is tested by itself, as it would otherwise match a soul whose own event stage is NONE.
    if (stageType == StageType::NONE || stageType != mSoulData->Proto()->EventStageType)
        return;
    if (const Shared<ProtoData::EventStat> bonus = mSoulData->Proto()->EventStatBonus())
        ApplyItemEventStatus(*bonus);
}

void SoulController::ApplySynergies(const SynergyMap& synergies)
{
    for (const auto& [synergy, count] : synergies)
    {
        // The map covers the whole team, so synergies that this soul's record does not list are
        // passed over.
        if (std::ranges::count(mSoulData->Proto()->Synergies, synergy->ID) == 0)
            continue;
        StatusHelper::AddSynergyStatus(mProperties, *synergy, count);
        IsDuo = synergy->IsDuo();
    }
}

void SoulController::Equip()
{
    const Shared<ItemData> weapon = WornWeapon(*mSoulData, ForeignItems());
    WeaponProtoID = weapon ? weapon->ProtoID : 0;
    WeaponEnchant = weapon ? weapon->EnchantLevel : 0;
    SoulOutfit::WearWeapon(*Body(),
                           weapon ? ModelUtility::WeaponCovert(mSoulData.get(), ModelNameOf(*weapon))
                                  : mSoulData->Proto()->DefaultWeaponName,
                           WeaponEnchant);

    for (const auto& costume : WornCostumes(*mSoulData, ForeignItems()))
    {
        CostumeProtoIDs.push_back(costume->ID);
        SoulOutfit::WearCostume(*Body(), *costume);
    }
}

// Unlike Equip, this leaves WeaponProtoID, WeaponEnchant and CostumeProtoIDs alone, so they still
// describe what the fighter was set up with.
void SoulController::SetItemAndCostume(const BaseSoulData& soul, const ItemMap* items)
{
    if (const Shared<ItemData> weapon = WornWeapon(soul, items))
        SoulOutfit::WearWeapon(*Body(), ModelNameOf(*weapon), weapon->EnchantLevel);
    else
        SoulOutfit::WearWeapon(*Body(), soul.Proto()->DefaultWeaponName);
    for (const auto& costume : WornCostumes(soul, items))
        SoulOutfit::WearCostume(*Body(), *costume);
}

void SoulController::LearnSkills()
{
    SetDefaultSkills(mSoulData->Proto()->DefaultAttackIds);
    // The order matters: FixedSkillIndex, counted from 1, and SetSpecialSkill, counted from 0,
    // both index into this list.
    Skills = {mSoulData->ActiveSkill_1(), mSoulData->ActiveSkill_2()};
    for (const SkillRow& skill : Skills)
    {
        std::vector<SkillData> sentences;
        for (const ProtoData::BattleSentence& sentence : skill->Sentences)
            sentences.push_back({.Sentence = sentence});
        SkillDatas[skill->ID] = std::move(sentences);
    }
}

// Passes on base stats only. The items, passives, synergies and skills that Setup brings in are
// not applied here.
void SoulController::SetupDefenceObj(Shared<BaseSoulData> data, float maxHp, bool isDefenceObj)
{
    mSoulData = std::move(data);
    BecomeDefenceObj(StatusHelper::GetBaseStats(*mSoulData), maxHp, isDefenceObj);
}

void SoulController::SetupGroupSettings(const BattleGroup& group)
{
    // Needs the skills to be learnt first, or there is nothing to loop over. With a cooldown of 10
    // and a ratio of 0.5, it passes 5 to start from, with the full 10 beside it.
    for (const SkillRow& skill : Skills)
        Cooldowns.UseSkill(skill->ID, skill->Cooldown * group.InitialCoolDownRatio(), skill->Cooldown);
}

void SoulController::ReturnActor()
{
    const Shared<ProtoData::SoulProto> proto = mSoulData->Proto();
    ActorSetup(proto->DefaultAttackRange, proto->DefaultAttackDelay, proto->fMoveSpeed);
}

void SoulController::OnEnable()
{
    BattleControllerBase::OnEnable();
    InitSkillPoint();
}

void SoulController::OnUpdate()
{
    BattleControllerBase::OnUpdate();
    // A defence object neither chooses skills nor cleanses itself.
    if (IsDefenceObj || !IsInBattle)
        return;
    if (AutoSkill && !NextSkill)
        ChooseSkill();
    AdvanceCleanse();
}

void SoulController::ChooseSkill()
{
    if (!UsesWorldRules())
        return ChooseLastReadySkill(false);
    // An index of 2 picks Skills[1]. The skill is set without a look at its cooldown, and an index
    // past the list throws.
    if (FixedSkillIndex >= 1)
        return SetNextSkill(Skills.at(FixedSkillIndex - 1));

    // The first ready skill in list order wins, so the second is chosen only while the first is
    // unavailable. Special skills are passed over, since they are reached through the gauge.
    const auto ready = std::ranges::find_if(
        Skills, [&](const SkillRow& skill) { return !skill->SpecialSkill && Cooldowns.CanUseSkill(skill->ID); });
    if (ready != Skills.end())
        SetNextSkill(*ready);
}

// The property's value is the time between two cleanses, and the timer runs only while the soul
// has that property.
void SoulController::AdvanceCleanse()
{
    float period = 0;
    if (!TryGetProperty(Property::T4_RecoveryDebuff, period))
        return;
    Debug::Log("RecoveryDebuff!!");
    mRecoveryDebuffTime += Time::Delta();
    if (mRecoveryDebuffTime < period)
        return;
    // Subtracting the period instead of zeroing the timer keeps the excess: with a period of 5, a
    // timer at 5.1 goes on from 0.1.
    mRecoveryDebuffTime -= period;
    BattleEffects.RemoveEffect(ProtoData::BattleEffectProto::CcGroupID, kCleansedEffects,
                               BattleEffectRemoveReason::Skill);
}

bool SoulController::CanUseSkillGlobal() const
{
    // The friend test comes first, so a lent soul does not need a battle group here.
    return IsFriendSoul || CurrentBattleGroup->GetGroup(IsPlayerWithoutTeamReverse()).CanUseSkill();
}

void SoulController::UseSkillGlobal()
{
    if (!IsFriendSoul)
        CurrentBattleGroup->GetGroup(IsPlayerWithoutTeamReverse()).UseGlobalSkill();
}

// Swaps the first active skill for its special version when the gauge has filled. The second
// active skill, and any skill in character defence, passes through unchanged.
SoulController::SkillRow SoulController::ResolveNextSkill(SkillRow chosen)
{
    const bool isCharacterDefence =
        CurrentBattleGroup && CurrentBattleGroup->subStageType == Enumerations::SubStageType::CHARDEFENSE;
    if (!IsPossibleSpecial() || isCharacterDefence || chosen->ID != mSoulData->ActiveSkill_1()->ID)
        return chosen;

    SkillRow special = DataManager::Skills().Find(DataManager::GetSpecialSkillIdx(chosen->ID));
    if (!special)
        return chosen;
    // The gauge is spent when the special skill is chosen, not when it is used. This comes after
    // the lookup, so a skill without a special version leaves the gauge full.
    InitSkillPoint();
    return special;
}

void SoulController::OnNextSkillChanged()
{
    FighterEvents::NextSkillChanged(*this);
}

void SoulController::OnActiveSkillUsed(const ProtoData::SkillProto& skill)
{
    // A special skill earns no points, so using it does not start to refill the gauge that paid
    // for it.
    if (!skill.SpecialSkill)
        AddSkillPoint(DataManager::GameSettings().SpecialAddSkillPoint);
}

void SoulController::OnHpLost(float amount)
{
    // Only a single loss above 1% of MaxHp counts: of 2000, losing 20 earns nothing and losing 30
    // does. The base award is the same however large the loss.
    if (const float percent = amount / MaxHp * 100; percent > 1)
        AddSkillPoint(DataManager::GameSettings().SpecialAddDamagePoint);
}

void SoulController::InitSkillPoint()
{
    mSkillPoint = 0;
    mSkillUseCnt = 0;
    ReportGauge();
}

void SoulController::AddSkillPoint(float amount)
{
    // Luck scales each award between a tenth and double, so 2 points add from 0.2 to 4. The sum
    // may pass kMaxSkillPoint, but the use count stays at 1, so a full gauge never stores a second
    // special skill.
    mSkillPoint += amount * Draws().Range(kLeastGaugeLuck, kMostGaugeLuck);
    if (mSkillPoint >= kMaxSkillPoint)
        mSkillUseCnt = 1;
    ReportGauge();
}

void SoulController::ReportGauge()
{
    // OnEnable resets the gauge too, and may do so before any soul data is set; there is then
    // nothing to report.
    if (mSoulData)
        FighterEvents::SpecialGaugeChanged(*this);
}

void SoulController::SetSpecialSkill(int skillIndex)
{
    if (!IsPlayer)
        return;
    // Keeps the skill's ID, while the event carries its place in the list. An index outside the
    // list throws before either happens.
    mSpecialSkillIdx = Skills.at(skillIndex)->ID;
    FighterEvents::SpecialSkillChosen(*this, skillIndex);
}

void SoulController::OnFadedOut()
{
    // It stays in the scene, as a skill may yet revive it.
    Owner().SetActive(false);
    FighterEvents::SoulFadedOut(mSoulData->ProtoID);
}
