/*
 * Runs the summon bar of a character-defence battle. SetSlot makes one slot per soul, and a click
 * on a slot pays from the mode's cost, asks the mode to add that soul and starts the slot's cool
 * time. The mode then spreads the short global cool time and the new grey state. Cost, cool time
 * and summons in use together decide whether a slot can be clicked, and SetGray must run again
 * when the cost changes. Init has to give the maximum health before the health bars mean anything.
 */
#include "battle/view/screen/BattleDefence_CD.h"

#include "battle/modes/CharacterDefence.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/data/records/SoulProto.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/Grayscale.h"

REGISTER_COMPONENT(BattleDefenceSlot_CD);
REGISTER_COMPONENT(BattleDefence_CD);

void BattleDefenceSlot_CD::Describe(Members<BattleDefenceSlot_CD>& m)
{
    m.Base<SoulFace>().Field(NAMED(mTextCost)).Field(NAMED(mListObjAttendParent)).Field(NAMED(mListObjAttendIcon));
    m.Field(NAMED(mImageCoolTime)).Field(NAMED(soulGrayScale)).Action(NAMED(Onclicked));
}

// Puts the slot back to its starting state before reading the soul's figures. It begins grey and
// stays so until a SetGray call finds enough cost, so a new slot does not look ready before the
// bar has reported the cost in hand.
void BattleDefenceSlot_CD::Setup(CharacterDefence& mode, const Shared<BaseSoulData>& soul, int index)
{
    mMode = &mode;
    mIsGrey = true;
    soulGrayScale->SetEnabled(true);
    mCostValue = 1;
    bCoolTimeProcess = false;
    mSelectSoulIdx = index;
    mCurrentAttedcnt = 0;
    SoulId = soul->ProtoID;
    mImageCoolTime->SetFillAmount(0);
    for (const Ref<Object>& frame : mListObjAttendParent)
        frame->SetActive(false);
    for (const Ref<Object>& mark : mListObjAttendIcon)
        mark->SetActive(true);

    const auto proto = soul->Proto();
    ShowFace(*proto, BundleNames::Face_Round());
    mLevelText->SetText(InterfaceUtility::FormatLevel(soul->Level));
    mLevelText->SetColor(InterfaceUtility::GetSoulLevelColor(*soul));

    const ProtoData::ProtoGameSettings& settings = DataManager::GameSettings();
    // The soul's default grade picks cost, cool time and allowed summons as one set. Any other
    // grade keeps the cost of 1 set above and, on a fresh slot, an allowance of 0, which makes
    // Onclicked refuse it.
    switch (proto->iDefaultGrade)
    {
    case 1:
        std::tie(mCostValue, mCoolTimeValue, mTotalAttendCnt) =
            std::tuple(settings.CD_SoulCost_Grade_1, settings.CD_SoulSelect_CoolTime_1, settings.SoulAttend_1);
        break;
    case 2:
        std::tie(mCostValue, mCoolTimeValue, mTotalAttendCnt) =
            std::tuple(settings.CD_SoulCost_Grade_2, settings.CD_SoulSelect_CoolTime_2, settings.SoulAttend_2);
        break;
    case 3:
        std::tie(mCostValue, mCoolTimeValue, mTotalAttendCnt) =
            std::tuple(settings.CD_SoulCost_Grade_3, settings.CD_SoulSelect_CoolTime_3, settings.SoulAttend_3);
        break;
    default: break;
    }
    // Stops at whichever runs out first, the allowance or the frames the slot has, so a large
    // setting cannot index past the list.
    for (int frame = 0; frame < mTotalAttendCnt && frame < std::ssize(mListObjAttendParent); ++frame)
        mListObjAttendParent[frame]->SetActive(true);
    mTextCost->SetText(ToText(mCostValue));
}

// The refusals mirror the conditions in SetGray; a change to one needs the same change in the
// other, or a grey slot would react to clicks.
void BattleDefenceSlot_CD::Onclicked()
{
    const Ref<CharacterDefence> mode = mMode;
    if (!mode || mode->CostValue() < mCostValue || bCoolTimeProcess || mCurrentAttedcnt >= mTotalAttendCnt)
        return;
    SetAttendIcon(1);
    mode->SetCostValue(mode->CostValue() - mCostValue);
    mode->AddPlayerBattleGroup(mSelectSoulIdx);
    // The slot's own cool time is under way before the global one reaches it, so that one leaves it alone.
    StartCoolTime(static_cast<float>(mCoolTimeValue), true);
    mode->SetGlobalCoolTime();
    mode->SetGray();
}

// Marks go out from the high end and come back in reverse. With 3 allowed, the first summon raises
// the count to 1 and hides mark 2, and the second hides mark 1. A death then shows mark 3 - 2 = 1
// again and lowers the count to 1. A summon therefore counts before it picks the mark, a death
// afterwards.
void BattleDefenceSlot_CD::SetAttendIcon(int addCount)
{
    const auto mark = [&](int index, bool shown) {
        if (index >= 0 && index < std::ssize(mListObjAttendIcon))
            mListObjAttendIcon[index]->SetActive(shown);
    };
    if (addCount >= 1)
    {
        mCurrentAttedcnt += addCount;
        mark(mTotalAttendCnt - mCurrentAttedcnt, false);
        return;
    }
    // A death of a soul that this slot never summoned gives nothing back.
    if (addCount < 0 && mCurrentAttedcnt == 0)
        return;
    mark(mTotalAttendCnt - mCurrentAttedcnt, addCount < 0);
    mCurrentAttedcnt += addCount;
}

void BattleDefenceSlot_CD::SetGray(int currentCost)
{
    mIsGrey = currentCost < mCostValue || mTotalAttendCnt == mCurrentAttedcnt || bCoolTimeProcess;
    soulGrayScale->SetEnabled(mIsGrey);
}

// A slot that is already cooling is left alone, so a longer cool time of its own is not cut down
// to the global second.
void BattleDefenceSlot_CD::PlayGlobalCoolTime()
{
    if (bCoolTimeProcess)
        return;
    StartCoolTime(kGlobalCoolTime, false);
}

// Only a slot's own cool time is kept in mCoCoolProcess, where a later start could stop it. The
// global one needs no handle, because both callers turn back while bCoolTimeProcess is set.
void BattleDefenceSlot_CD::StartCoolTime(float seconds, bool keep)
{
    if (mCoCoolProcess)
        mCoCoolProcess.Stop();
    mCoCoolProcess = nullptr;
    bCoolTimeProcess = true;
    const RoutineHandle handle = Start(CoCoolTimeProcess(seconds));
    if (keep)
        mCoCoolProcess = handle;
}

Routine BattleDefenceSlot_CD::CoCoolTimeProcess(float coolTime)
{
    float elapsed = 0;
    mImageCoolTime->SetFillAmount(1);
    while (elapsed < coolTime)
    {
        co_await NextFrame();
        elapsed += static_cast<float>(Time::Delta());
        // The share still to wait: 0.25 s into a cool time of 1 s gives 0.75. The last frame
        // usually overshoots, and the lower bound keeps the fill from going negative.
        mImageCoolTime->SetFillAmount(std::max(0.f, 1 - elapsed / coolTime));
    }
    // Has to be cleared before SetGray, which reads it and would otherwise leave the slot grey. If
    // the mode is gone, the cost in hand counts as 0.
    bCoolTimeProcess = false;
    mCoCoolProcess = nullptr;
    SetGray(mMode ? static_cast<int>(mMode->CostValue()) : 0);
}

void BattleDefence_CD::Describe(Members<BattleDefence_CD>& m)
{
    m.Field(NAMED(mObjSoulGrid)).Field(NAMED(mObjModel)).Field(NAMED(mTextProgress)).Field(NAMED(mImgProgress));
    m.Field(NAMED(mTextTimer)).Field(NAMED(mPlayerHp)).Field(NAMED(mMonsterHp));
}

void BattleDefence_CD::SetSlot(CharacterDefence& mode, const std::vector<Shared<BaseSoulData>>& souls)
{
    listDefenceSlot.clear();
    for (size_t index = 0; index < souls.size(); ++index)
    {
        const Ref<BattleDefenceSlot_CD> slot = Instantiate(*mObjModel, mObjSoulGrid)->Get<BattleDefenceSlot_CD>();
        // The index starts at 0 and is what a click later hands to AddPlayerBattleGroup, so slots
        // must keep the order of the souls. Only the object's name counts from 1.
        slot->Setup(mode, souls[index], static_cast<int>(index));
        slot->Owner().SetName("Slot" + ToText(index + 1));
        slot->Owner().SetActive(true);
        listDefenceSlot.push_back(slot);
    }
}

// Both health bars divide by the single maximum from Init. With a maximum of 2000, 500 left fills
// 0.25.
void BattleDefence_CD::SetPlayerHP(float currentHp)
{
    if (mPlayerHp)
        mPlayerHp->SetFillAmount(std::clamp(currentHp / mMaxHP, 0.f, 1.f));
}

void BattleDefence_CD::SetMonsterHP(float currentHp)
{
    if (mMonsterHp)
        mMonsterHp->SetFillAmount(std::clamp(currentHp / mMaxHP, 0.f, 1.f));
}

void BattleDefence_CD::SetTimer(int remainTime)
{
    mTextTimer->SetText(InterfaceUtility::FormatTimeSpan(remainTime));
}

void BattleDefence_CD::SetCostProGress(float currentCost, float maxCost)
{
    mTextProgress->SetText(ToText(currentCost));
    mImgProgress->SetFillAmount(maxCost > 0 ? std::clamp(currentCost / maxCost, 0.f, 1.f) : 0);
    // Dropping the fraction matches the click test: at 4.9 a slot costing 5 stays grey, and
    // Onclicked refuses it too.
    SetGray(static_cast<int>(currentCost));
}

void BattleDefence_CD::SetGray(int currentCost)
{
    for (const Ref<BattleDefenceSlot_CD>& slot : listDefenceSlot)
        slot->SetGray(currentCost);
}

void BattleDefence_CD::SetPlayGlobalCoolTime()
{
    for (const Ref<BattleDefenceSlot_CD>& slot : listDefenceSlot)
        slot->PlayGlobalCoolTime();
}

// Gives one summon back to the first slot with that soul; an id that no slot has is ignored. The
// grey look follows at the next SetGray.
void BattleDefence_CD::DeadPlay(int soulId)
{
    const auto found = std::ranges::find(listDefenceSlot, soulId, [](const auto& slot) { return slot->SoulId; });
    if (found != listDefenceSlot.end())
        (*found)->DeadSoul();
}
