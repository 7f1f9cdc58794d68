#pragma once

#include "battle/modes/DefenceBars.h"
#include "battle/view/screen/SoulFace.h"
#include "core/state/BaseSoulData.h"
#include "engine/runtime/Routine.h"

class CharacterDefence;
class Grayscale;
class Image;
class Label;

// One soul of the character-defence line-up: its summon cost, the summons it has left and a cool-time sweep.
class BattleDefenceSlot_CD : public SoulFace
{
public:
    // The cool time that any summon gives every other slot.
    static constexpr float kGlobalCoolTime = 1;

    static void Describe(Members<BattleDefenceSlot_CD>& m);

    // A slot of that mode's line-up.
    void Setup(CharacterDefence& mode, const Shared<BaseSoulData>& soul, int index);
    void Onclicked();
    void SetAttendIcon(int addCount);
    void DeadSoul() { SetAttendIcon(-1); }
    void SetGray(int currentCost);
    void PlayGlobalCoolTime();

    int SoulId = 0;
    int CostValue() const { return mCostValue; }
    bool IsCooling() const { return bCoolTimeProcess; }
    int SummonsInUse() const { return mCurrentAttedcnt; }
    int SummonsAllowed() const { return mTotalAttendCnt; }
    bool IsGrey() const { return mIsGrey; }

private:
    Routine CoCoolTimeProcess(float coolTime);
    void StartCoolTime(float seconds, bool keep);

    Ref<CharacterDefence> mMode;
    Ref<Label> mTextCost;
    std::vector<Ref<Object>> mListObjAttendParent;
    std::vector<Ref<Object>> mListObjAttendIcon;
    Ref<Image> mImageCoolTime;
    Ref<Grayscale> soulGrayScale;
    int mSelectSoulIdx = 0;
    int mCostValue = 1;
    int mCoolTimeValue = 0;
    RoutineHandle mCoCoolProcess;
    bool bCoolTimeProcess = false;
    int mTotalAttendCnt = 0;
    int mCurrentAttedcnt = 0;
    bool mIsGrey = true;
};

// The bar of a character-defence battle: the summon slots, the cost gauge, the clock and both defended objects' health.
class BattleDefence_CD : public Component, public CharacterDefenceBar
{
public:
    static void Describe(Members<BattleDefence_CD>& m);

    void SetSlot(CharacterDefence& mode, const std::vector<Shared<BaseSoulData>>& souls) override;
    void Init(float maxHp) override { mMaxHP = maxHp; }
    void SetPlayerHP(float currentHp) override;
    void SetMonsterHP(float currentHp) override;
    void SetTimer(int remainTime) override;
    void SetCostProGress(float currentCost, float maxCost) override;
    void SetGray(int currentCost) override;
    void SetPlayGlobalCoolTime() override;
    void DeadPlay(int soulId) override;
    const std::vector<Ref<BattleDefenceSlot_CD>>& Slots() const { return listDefenceSlot; }

private:
    Ref<Object> mObjSoulGrid;
    Ref<Object> mObjModel;
    Ref<Label> mTextProgress;
    Ref<Image> mImgProgress;
    Ref<Label> mTextTimer;
    std::vector<Ref<BattleDefenceSlot_CD>> listDefenceSlot;
    Ref<Image> mPlayerHp;
    Ref<Image> mMonsterHp;
    float mMaxHP = 1;
};
