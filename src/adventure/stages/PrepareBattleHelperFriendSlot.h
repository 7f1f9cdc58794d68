#pragma once

#include "core/data/records/SkillProto.h"
#include "engine/scene/Object.h"
#include "ui/tooltips/ToolTipSources.h"

class Image;
class Label;
class SoulSlot;
struct FriendData;

// One skill of a helper soul: its icon, name, level, description and cooldown; a finger on it shows the skill's
// tooltip.
class FriendSkillSlot : public Component, public IToolTipSkill, public IToolTipElementBase
{
public:
    static void Describe(Members<FriendSkillSlot>& m);

    void SetSkill(Shared<ProtoData::SkillProto> skill);
    void SetSkill(Shared<ProtoData::PassiveProto> passive);
    void SetSkill(Shared<ProtoData::LeaderSkillProto> leader);

    Shared<ProtoData::SkillProto> GetActiveSkillProto() const override { return mActiveProto; }
    Shared<ProtoData::PassiveProto> GetPassiveSkillProto() const override { return mPassiveProto; }
    // The tooltip is offered for active and passive skills only.
    Shared<ProtoData::LeaderSkillProto> GetLeaderSkillProto() const override { return nullptr; }
    bool IsActiveSkill() const override { return mActiveProto != nullptr; }
    bool IsLeaderSkill() const override { return false; }
    Ref<UiRect> GetRectTransform() const override;
    Ref<Selectable> GetSelectableToDisable() const override;
    bool IsTootipAvailable() const override { return mActiveProto || mPassiveProto; }

private:
    void Show(const std::string& level, const std::string& description, const std::string& name, std::string icon);
    void Clear(bool withCooldown);

    Ref<Image> mSkillIcon;
    Ref<Label> mSkillName;
    Ref<Label> mSkillLevel;
    Ref<Label> mSkillDescription;
    Ref<Label> mSkillCoolTime;
    // The control that takes no touch while the tooltip shows.
    Ref<Selectable> mButton_Slot;
    Shared<ProtoData::SkillProto> mActiveProto;
    Shared<ProtoData::PassiveProto> mPassiveProto;
    Shared<ProtoData::LeaderSkillProto> mLeaderSkillProto;
};

// The helper picked for a stage: its soul, skills, owner and flag; a call for one when empty.
class PrepareBattleHelperFriendSlot : public Component
{
public:
    static void Describe(Members<PrepareBattleHelperFriendSlot>& m);

    void Setup(Shared<FriendData> helper);

private:
    Ref<SoulSlot> mSoulSlot;
    Ref<FriendSkillSlot> mPassive;
    std::vector<Ref<FriendSkillSlot>> mSkillActive;
    Ref<Label> mText_UserName;
    Ref<Image> mImage_NationId;
    Ref<Label> mText_SoulName;
    Ref<Object> mEmptyHint;
};
