#pragma once

#include "souls/widgets/SoulCard.h"

class RawImage;
class SkillSlot;

// The large illustrated card of a soul, with its skills and, when it was just won or raised, its attributions.
class IllustSoulSlot : public SoulCard
{
public:
    using PopupType = Enumerations::PopupSoulCollectType;

    static void Describe(Members<IllustSoulSlot>& m);

    // Null clears the card. `upgrade` tints the last star.
    void Setup(Shared<BaseSoulData> soulData, bool upgrade = false, PopupType popupType = PopupType::Null);
    // The template decides whether the soul stands, whatever `stand` says.
    void Setup(Shared<ProtoData::SoulProto> protoData, bool stand = false);
    void Clear();
    // Every attribution of a new soul, else the one of its current grade.
    void SetPropertyValue();

private:
    void ShowPrototype();
    void ShowAttribution(size_t row, const SoulAttribution& attribution);

    Ref<Object> mSlotRoot;
    Ref<RawImage> mIllustImage;
    std::vector<Ref<Object>> mObj_Stars;
    Ref<Label> mNameText;
    Ref<Image> mGradeTextImage;
    Ref<Object> mSkillGroup_01;
    Ref<SkillSlot> mSpecial1Slot;
    Ref<SkillSlot> mSpecial2Slot;
    Ref<SkillSlot> mActive1Slot;
    Ref<SkillSlot> mActive2Slot;
    Ref<Label> mClassName;
    bool mStand = false;
    Ref<Image> mFrame;
    std::vector<Ref<Label>> mAtkPropertyText;
    std::vector<Ref<Label>> mAtkPropertyValue;
    std::vector<Ref<Label>> mDefPropertyText;
    std::vector<Ref<Label>> mDefPropertyValue;
    std::vector<Ref<Object>> mObjPassiveSkill;

    Shared<BaseSoulData> mSoulData;
    Shared<ProtoData::SoulProto> mSoulProto;
    PopupType mPopupType = PopupType::Null;
};
