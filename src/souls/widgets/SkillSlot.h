/*
 * Declares a slot that holds one skill of three possible kinds and answers tooltip queries about
 * it. `SetSkill` is the way in for each kind; the getters and the `Is...` tests only look at which
 * of the stored records is set.
 */
#pragma once

#include "core/data/records/SkillProto.h"
#include "engine/ui/UiComponent.h"
#include "ui/tooltips/ToolTipSources.h"

class Image;
class Label;

// Shows an active, a passive or a leader skill. Each of its texts is optional.
class SkillSlot : public UiComponent, public IToolTipSkill, public IToolTipElementBase
{
public:
    static void Describe(Members<SkillSlot>& m);

    // Null empties the slot.
    void SetSkill(Shared<ProtoData::SkillProto> skill);
    void SetSkill(Shared<ProtoData::PassiveProto> passive);
    void SetSkill(Shared<ProtoData::LeaderSkillProto> skill);

    // The same for a slot that hides while there is no such skill.
    template <class Skill>
    void ShowIfAny(const Shared<Skill>& skill)
    {
        // A null skill still goes on to `SetSkill`, so a hidden slot keeps no record or text of
        // its last skill.
        Owner().SetActive(skill != nullptr);
        SetSkill(skill);
    }

    // This and the next three replace a single text, until the next `SetSkill` writes all four
    // again.
    void SetLevelString(std::string text);
    void SetDescriptionString(std::string text);
    void SetNameString(std::string text);
    void SetCoolTimeString(std::string text);

    Shared<ProtoData::SkillProto> ActiveProto() const { return mActiveProto; }
    Shared<ProtoData::PassiveProto> PassiveProto() const { return mPassiveProto; }
    Shared<ProtoData::LeaderSkillProto> LeaderProto() const { return mLeaderSkillProto; }

    Shared<ProtoData::SkillProto> GetActiveSkillProto() const override { return mActiveProto; }
    Shared<ProtoData::PassiveProto> GetPassiveSkillProto() const override { return mPassiveProto; }
    Shared<ProtoData::LeaderSkillProto> GetLeaderSkillProto() const override { return mLeaderSkillProto; }
    // A passive skill answers false both here and in `IsLeaderSkill`.
    bool IsActiveSkill() const override { return mActiveProto != nullptr; }
    bool IsLeaderSkill() const override { return mLeaderSkillProto != nullptr; }
    Ref<UiRect> GetRectTransform() const override { return &GetRect(); }
    Ref<Selectable> GetSelectableToDisable() const override;
    bool IsTootipAvailable() const override { return mActiveProto || mPassiveProto || mLeaderSkillProto; }

private:
    // A member left out of the initializer stays empty, which is how a kind of skill without a
    // level or a cooldown is expressed.
    struct Look
    {
        std::string Icon;
        std::string Name;
        std::string Level;
        std::string Description;
        std::string CoolTime;
    };

    void Forget();
    void Draw(Look look);

    // The one part that `Describe` registers with `Field`; the labels and the cooldown root are
    // optional.
    Ref<Image> mSkillIcon;
    Ref<Label> mSkillName;
    Ref<Label> mSkillLevel;
    Ref<Label> mSkillDescription;
    Ref<Label> mSkillCoolTime;
    // Shows only for a skill that has a cooldown.
    Ref<Object> mCoolTimeRoot;

    // At most one of these three is set, because every `SetSkill` clears them all before it stores
    // its own.
    Shared<ProtoData::SkillProto> mActiveProto;
    Shared<ProtoData::PassiveProto> mPassiveProto;
    Shared<ProtoData::LeaderSkillProto> mLeaderSkillProto;
};
