#pragma once

#include "battle/fighters/BattleControllerBase.h"

// The fighter of one soul. Call `SetupPlayer`, then `Setup`, then `SetBattleGroup`.
class SoulController : public BattleControllerBase
{
public:
    static constexpr float kMaxSkillPoint = 10;

    bool AutoSkill = false;
    // Lent by a friend, and so exempt from its side's skill lock.
    bool IsFriendSoul = false;
    bool CanUseSpecialSkill = false;
    // Both 0 with the default weapon.
    int WeaponProtoID = 0;
    int WeaponEnchant = 0;
    std::vector<int> CostumeProtoIDs;
    // The items that it was built from; absent means the player's own.
    std::optional<ItemMap> Items;
    // Counted from 1: the skill that automatic play always chooses under the world rules. 0 leaves the choice free.
    int FixedSkillIndex = 0;

    const Shared<BaseSoulData>& SoulData() const { return mSoulData; }
    // `Items` in the form that lookups take: null for the player's own.
    const ItemMap* ForeignItems() const { return Items ? &*Items : nullptr; }

    void SetupPlayer(bool isPlayer) { IsPlayer = isPlayer; }
    // With `applyPassBonus`, the player's monthly pass raises its hit points.
    void Setup(const SynergyMap* synergies, Shared<BaseSoulData> data,
               const Shared<ProtoData::LeaderSkillProto>& leaderSkill, Enumerations::StageType stageType,
               const ItemMap* foreignItems, bool applyPassBonus = false);
    void SetupDefenceObj(Shared<BaseSoulData> data, float maxHp, bool isDefenceObj);
    // Starts every skill's cooldown at the battle's initial share.
    void SetupGroupSettings(const BattleGroup& group);
    // Dresses its present body as that soul, changing no stats.
    void SetItemAndCostume(const BaseSoulData& soul, const ItemMap* items);
    void SetHp(int hp) { MaxHp = CurrentHp = static_cast<float>(hp); }

    float SkillPoint() const { return mSkillPoint; }
    // 1 once the gauge has filled, 0 after it is spent.
    int SkillUseCount() const { return mSkillUseCnt; }
    bool IsPossibleSpecial() const { return mSkillUseCnt > 0; }
    void InitSkillPoint();
    void AddSkillPoint(float amount);
    // Chooses which of a player's soul's skills its slot shows as special.
    void SetSpecialSkill(int skillIndex);
    int SpecialSkillIdx() const { return mSpecialSkillIdx; }

    bool CanUseSkillGlobal() const override;
    void UseSkillGlobal() override;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void ReturnActor() override;
    SkillRow ResolveNextSkill(SkillRow chosen) override;
    void OnNextSkillChanged() override;
    void OnActiveSkillUsed(const ProtoData::SkillProto& skill) override;
    void OnHpLost(float amount) override;
    void OnFallen() override { StartFadeOut(); }
    void OnFadedOut() override;

private:
    void ApplyModeBonuses(Enumerations::StageType stageType);
    void ApplySynergies(const SynergyMap& synergies);
    void Equip();
    void LearnSkills();
    void ChooseSkill();
    void AdvanceCleanse();
    void ReportGauge();

    Shared<BaseSoulData> mSoulData;
    float mRecoveryDebuffTime = 0;
    float mSkillPoint = 0;
    int mSkillUseCnt = 0;
    int mSpecialSkillIdx = 1;
};
