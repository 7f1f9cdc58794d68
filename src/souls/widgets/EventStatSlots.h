#pragma once

#include "core/data/records/SoulProto.h"
#include "engine/scene/Object.h"

class Label;

// The bonuses that a soul enjoys in the game mode of its event.
class EventStatSlots : public Component
{
public:
    static void Describe(Members<EventStatSlots>& m);

    void Setup(const ProtoData::SoulProto& soul, Enumerations::StageType stageType);

private:
    Ref<Object> mAttackBonusRoot;
    Ref<Label> mAttackBonusAmount;
    Ref<Object> mDefenceBonusRoot;
    Ref<Label> mDefenceBonusAmount;
    Ref<Object> mHpBonusRoot;
    Ref<Label> mHpBonusAmount;
    Ref<Object> mRewardBonusRoot;
    Ref<Label> mRewardBonusAmount;
};
