#pragma once

#include "core/data/records/SkillProto.h"
#include "engine/scene/Object.h"

class Image;
class Label;
class SoulSlot;
struct FriendData;

// One skill of a helper soul: its icon, name, level, description and cooldown.
class FriendSkillSlot : public Component
{
public:
    static void Describe(Members<FriendSkillSlot>& m);

    void SetSkill(Shared<ProtoData::SkillProto> skill);
    void SetSkill(Shared<ProtoData::PassiveProto> passive);
    void SetSkill(Shared<ProtoData::LeaderSkillProto> leader);
    bool IsActiveSkill() const { return mActiveProto != nullptr; }
    bool IsTootipAvailable() const { return mActiveProto || mPassiveProto; }

private:
    void Show(const std::string& level, const std::string& description, const std::string& name, std::string icon);
    void Clear(bool withCooldown);

    Ref<Image> mSkillIcon;
    Ref<Label> mSkillName;
    Ref<Label> mSkillLevel;
    Ref<Label> mSkillDescription;
    Ref<Label> mSkillCoolTime;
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
