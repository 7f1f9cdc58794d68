#include "battle/view/screen/BattleSoulSlot.h"

#include "battle/fighters/FighterEvents.h"
#include "battle/fighters/RemoteController.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleManager.h"
#include "battle/view/screen/BarFill.h"
#include "battle/view/screen/BattleSkillSlot.h"
#include "battle/view/screen/BattleSpecialSkill.h"
#include "battle/view/screen/DragDropHandler.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Toggle.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/SafeCalls.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/Grayscale.h"

REGISTER_COMPONENT(BattleSoulSlot);

using InterfaceUtility::SetActive;

namespace
{
// The ring is open at the bottom: only this part of the full turn shows.
constexpr float kRingStart = 0.16f;
constexpr float kRingSpan = 0.68f;
// Of the fill, not of the hit points.
constexpr float kRedFill = 0.3f;
constexpr float kOrangeFill = 0.6f;
constexpr int kLowestGradeWithSpecial = 2;
} // namespace

void BattleSoulSlot::Describe(Members<BattleSoulSlot>& m)
{
    m.Base<SoulFace>().Optional(NAMED(mGreenColor)).Optional(NAMED(mOrangeColor)).Optional(NAMED(mRedColor));
    m.Field(NAMED(mSoulHpFillImage)).Field(NAMED(mImage_SoulHp)).Field(NAMED(mDeadEffect));
    m.Optional(NAMED(mLeaderMark)).Optional(NAMED(mSelectMark)).Optional(NAMED(mObj_WarningHp));
    m.Optional(NAMED(mFirstSkillSlot)).Optional(NAMED(mSecondSkillSlot)).Optional(NAMED(mDragHandler));
    m.Optional(NAMED(mToggle_AutoSkill)).Optional(NAMED(mObj_AutoSkillEffect));
    m.Optional(NAMED(mObjFirstSpecialSkil)).Optional(NAMED(mObjSecondSpecialSkil));
    m.Optional(NAMED(mObjSpecialGauge)).Optional(NAMED(mImageGauge)).Optional(NAMED(mTextSkillCnt));
    m.Optional(NAMED(ObjNormalEffect)).Optional(NAMED(ObjSpeciailEffect)).Optional(NAMED(ObjSpecialSkillBtnEffect));
    m.Optional(NAMED(mSpecialEffect)).Optional(NAMED(mCGCoolTime));
}

void BattleSoulSlot::OnCreate()
{
    FighterEvents::SpecialGaugeChanged.Subscribe(this, [this](SoulController& soul) {
        if (mController == &soul)
            SetSpecialGuage(soul.SkillPoint());
    });
    FighterEvents::NextSkillChanged.Subscribe(this, [this](SoulController& soul) {
        if (mController == &soul)
            SetChangeSkillIcon();
    });
    FighterEvents::SpecialSkillChosen.Subscribe(this, [this](SoulController& soul, int skillIndex) {
        if (mController == &soul)
            SetSpecialSkillIcon(skillIndex);
    });
}

void BattleSoulSlot::Setup(SoulController& fighter, bool isLeader, bool isOpponent)
{
    const BaseSoulData& soul = *fighter.SoulData();
    const ProtoData::SoulProto& proto = *soul.Proto();
    mSoulId = soul.ProtoID;
    ShowFighter(fighter, proto, isLeader, isOpponent);
    mLevelText->SetText(ToText(soul.Level));
    mLevelText->SetColor(InterfaceUtility::GetSoulLevelColor(soul));
    if (mFirstSkillSlot)
        mFirstSkillSlot->Setup(soul.ActiveSkill_1(), fighter);
    if (mSecondSkillSlot)
        mSecondSkillSlot->Setup(soul.ActiveSkill_2(), fighter);
    if (!isOpponent)
        fighter.AutoSkill = mAutoOn;
    if (mDragHandler)
        mDragHandler->Setup(fighter);

    mHasSpeciaSkill = proto.iDefaultGrade >= kLowestGradeWithSpecial && fighter.CanUseSpecialSkill;
    if (mHasSpeciaSkill && mSpecialEffect)
        mSpecialEffect->Setup(proto.sResourceName, proto.Elemental);
    SetActive({mObjSpecialGauge}, mHasSpeciaSkill);
    SetSpecialGuage(0);
    if (!fighter.Skills.empty())
        fighter.SetSpecialSkill(BattleManager::Instance() ? BattleManager::Instance()->TestSlotNumber : 0);
}

void BattleSoulSlot::Setup(RemoteController& fighter, bool isLeader, bool isOpponent)
{
    // A played-back soul uses no skills on command, so its slot shows what it is and how it fares.
    const ProtoData::SoulProto& proto = *fighter.SoulProto;
    mSoulId = proto.ID;
    ShowFighter(fighter, proto, isLeader, isOpponent);
    mLevelText->SetText(ToText(fighter.Level));
    if (mFirstSkillSlot)
        mFirstSkillSlot->Setup(DataManager::Skills().Find(fighter.VisibleSkill01), fighter);
    if (mSecondSkillSlot)
        mSecondSkillSlot->Setup(DataManager::Skills().Find(fighter.VisibleSkill02), fighter);
    mHasSpeciaSkill = false;
    SetActive({mObjSpecialGauge}, false);
    if (mToggle_AutoSkill)
        mToggle_AutoSkill->Owner().SetActive(false);
}

void BattleSoulSlot::ShowFighter(BattleControllerBase& fighter, const ProtoData::SoulProto& soul, bool isLeader,
                                 bool isOpponent)
{
    mController = fighter;
    mIsOpponent = isOpponent;
    SetSpecialEffect(false);
    SetActive({mObjFirstSpecialSkil, mObjSecondSpecialSkil, mSelectMark, mObjSpecialGauge}, false);
    SetActive({mLeaderMark}, isLeader);
    ShowFace(soul, isOpponent ? BundleNames::Face_Box() : BundleNames::Face_Round());
    mDeadEffect->SetEnabled(false);
    fighter.OnStarted.Subscribe(this, &BattleSoulSlot::OnFighterStarted);
    fighter.OnDead.Subscribe(this, &BattleSoulSlot::OnFighterDead);
    FillHpImage();
}

void BattleSoulSlot::FillHpImage()
{
    if (!mController)
        return;
    const float health = BarFill::Share(mController->CurrentHp, mController->MaxHp);
    const float fill = mIsOpponent ? health : health * kRingSpan + kRingStart;
    mSoulHpFillImage->SetFillAmount(fill);
    mImage_SoulHp->SetColor(fill <= kRedFill ? mRedColor : fill <= kOrangeFill ? mOrangeColor : mGreenColor);
    SetActive({mObj_WarningHp}, fill <= kRedFill && !mController->IsDead());
}

void BattleSoulSlot::SetAutoMode(bool on)
{
    const Ref<SoulController> soul = mController.As<SoulController>();
    if (!soul)
        return;
    mAutoOn = soul->AutoSkill = on;
    if (!mToggle_AutoSkill)
        return;
    mToggle_AutoSkill->SetOnSilently(on);
    if (mToggle_AutoSkill->Owner().IsActive())
        SetActive({mObj_AutoSkillEffect}, on);
}

void BattleSoulSlot::OnFighterStarted()
{
    mDeadEffect->SetEnabled(false);
}

void BattleSoulSlot::OnFighterDead()
{
    mDeadEffect->SetEnabled(true);
    SetActive({mSelectMark}, false);
}

void BattleSoulSlot::SetSpecialGuage(float value)
{
    if (!mHasSpeciaSkill || !mObjSpecialGauge)
        return;
    const float fill = value / SoulController::kMaxSkillPoint;
    mImageGauge->SetFillAmount(fill);
    InterfaceExtensionMethods::Text(mTextSkillCnt, "X2");
    SetActive({ObjSpecialSkillBtnEffect}, fill >= 1);
}

void BattleSoulSlot::SetSpecialSkillIcon(int skillIndex)
{
    if (mHasSpeciaSkill)
        SetActive({skillIndex == 0 ? mObjFirstSpecialSkil : mObjSecondSpecialSkil}, true);
}

void BattleSoulSlot::SetSpecialEffect(bool on)
{
    SetActive({ObjSpeciailEffect}, on);
    SetActive({ObjNormalEffect}, !on);
}

void BattleSoulSlot::SpecialSkillIconEffect(bool on)
{
    if (mSpecialEffect)
        on ? mSpecialEffect->SetupStart() : mSpecialEffect->SetupEnd();
    if (mCGCoolTime)
        mCGCoolTime->Alpha = on ? 0 : 1;
}

void BattleSoulSlot::SetChangeSkillIcon()
{
    for (const Ref<BattleSkillSlot>& button : {mFirstSkillSlot, mSecondSkillSlot})
    {
        if (button)
            button->OnChangeNextSkill();
    }
}
