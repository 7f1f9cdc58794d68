#pragma once

#include "battle/fighters/FighterRef.h"
#include "engine/scene/Object.h"
#include "ui/tooltips/ToolTipSources.h"

class Image;
class Label;
class Shine;

// The button of one active skill: a tap schedules it, and a cover shows its cooldown.
class BattleSkillSlot : public Component, public IToolTipElementBase, public IToolTipSkill
{
public:
    static void Describe(Members<BattleSkillSlot>& m);

    // The skill is null for a soul that lacks it.
    void Setup(Shared<ProtoData::SkillProto> skill, BattleControllerBase& fighter);
    void OnChangeNextSkill();

    Ref<UiRect> GetRectTransform() const override;
    Ref<Selectable> GetSelectableToDisable() const override;
    bool IsTootipAvailable() const override { return IsActiveSkill(); }
    Shared<ProtoData::SkillProto> GetActiveSkillProto() const override { return mProto; }
    Shared<ProtoData::PassiveProto> GetPassiveSkillProto() const override { return nullptr; }
    Shared<ProtoData::LeaderSkillProto> GetLeaderSkillProto() const override { return nullptr; }
    bool IsActiveSkill() const override { return mProto != nullptr; }
    bool IsLeaderSkill() const override { return false; }

private:
    void OnUpdate() override;
    void UpdateCooldown();
    void OnDead(bool isDead);
    void OnToggelScheduleSkill();
    // This skill, or its special version, is the fighter's next.
    bool IsNext() const;

    Ref<Image> mSkillIconImage;
    Ref<Image> mSkillIconGray;
    Ref<Image> mCooldownDimImage;
    Ref<Shine> mShinyEffect;
    Ref<Object> mScheduledObject;
    Ref<Label> mtext_Cooltime;

    FighterRef mController;
    Shared<ProtoData::SkillProto> mProto;
    // The id of the skill's special version, or 0.
    int mSpecialSkillIdx = 0;
    bool mWasInCooldown = false;
    // In real time; absent where the game's rules show no cooldowns.
    std::optional<float> mNextCooldownUpdate;
};
