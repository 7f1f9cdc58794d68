#pragma once

#include "battle/fighters/FighterRef.h"
#include "battle/view/screen/SoulFace.h"

class BattleSkillSlot;
class BattleSpecialSkill;
class DragDropHandler;
class Grayscale;
class InputGroup;
class RemoteController;
class SoulController;
class Toggle;

// One soul on the battle screen: its health, its skill buttons and special gauge, and the handle that steers it.
// An opponent's slot has only the portrait and the health.
class BattleSoulSlot : public SoulFace
{
public:
    static void Describe(Members<BattleSoulSlot>& m);

    virtual void Setup(SoulController& fighter, bool isLeader, bool isOpponent);
    virtual void Setup(RemoteController& fighter, bool isLeader, bool isOpponent);
    virtual void SetAutoMode(bool on);

    // 0 when it shows no soul.
    int soulProtoId() const { return mSoulId; }
    const Ref<DragDropHandler>& DragHandler() const { return mDragHandler; }

    void SetSpecialGuage(float value);
    // Marks the first skill for 0, else the second.
    void SetSpecialSkillIcon(int skillIndex);
    // The frame's look, and the banner, while the soul's special skill plays.
    void SetSpecialEffect(bool on);
    void SpecialSkillIconEffect(bool on);
    // Marks the skill that the player has scheduled.
    void SetChangeSkillIcon();

protected:
    void OnCreate() override;
    void OnUpdate() override { FillHpImage(); }

    // The part of the set-up that any kind of fighter shares.
    void ShowFighter(BattleControllerBase& fighter, const ProtoData::SoulProto& soul, bool isLeader, bool isOpponent);
    void FillHpImage();
    void OnFighterStarted();
    void OnFighterDead();

    Color mGreenColor = Color::FromBytes(145, 255, 0);
    Color mOrangeColor = Color::FromBytes(255, 173, 0);
    Color mRedColor = Color::FromBytes(224, 33, 27);
    Ref<Image> mSoulHpFillImage;
    Ref<Image> mImage_SoulHp;
    Ref<Object> mLeaderMark;
    Ref<Object> mSelectMark;
    Ref<BattleSkillSlot> mFirstSkillSlot;
    Ref<BattleSkillSlot> mSecondSkillSlot;
    Ref<DragDropHandler> mDragHandler;
    Ref<Grayscale> mDeadEffect;
    Ref<Object> mObj_WarningHp;
    Ref<Toggle> mToggle_AutoSkill;
    Ref<Object> mObj_AutoSkillEffect;
    Ref<Object> mObjFirstSpecialSkil;
    Ref<Object> mObjSecondSpecialSkil;
    Ref<Object> mObjSpecialGauge;
    Ref<Image> mImageGauge;
    Ref<Label> mTextSkillCnt;
    Ref<Object> ObjNormalEffect;
    Ref<Object> ObjSpeciailEffect;
    Ref<Object> ObjSpecialSkillBtnEffect;
    Ref<BattleSpecialSkill> mSpecialEffect;
    Ref<InputGroup> mCGCoolTime;

    FighterRef mController;
    bool mIsOpponent = false;
    bool mAutoOn = false;
    int mSoulId = 0;
    bool mHasSpeciaSkill = false;
};
