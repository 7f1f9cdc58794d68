/*
 * Previews a soul's next upgrade, a limit break within its grade or a step to the next grade, and
 * carries it out through the server. The window compares the soul as it is with what it would
 * become, and allows the upgrade only with enough card pieces. After the answer is merged, a
 * coroutine refreshes the soul window, plays the animations, closes the preview and has the soul
 * panel show a popup for the souls received. The two result popups here show the new grade or the
 * new level cap; the first can also lead on to the soul's stats.
 */
#include "souls/growth/PopupSoulUpgrade.h"

#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "items/widgets/EquipSlot.h"
#include "net/NetworkManager.h"
#include "net/messages/SoulMessages.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/panel/SoulTabInfo.h"
#include "souls/team/TeamSoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/PlayerChecks.h"

REGISTER_COMPONENT(PopupSoulUpgrade);
REGISTER_COMPONENT(PopupSoulGradeUp);
REGISTER_COMPONENT(PopupSoulLimitBreakResult);

using namespace OptionalParts;

namespace
{
constexpr int kTextLimitBreak = 3175;
constexpr int kTextGradeUp = 650;
constexpr int kTextGradeUpTitle = 3327;
constexpr int kTextLimitBreakTitle = 3409;
constexpr int kTextLimitBreakResult = 3410;
constexpr int kTextLimitBreakMaxLevel = 3411;

int MaxLevel(int grade, int step)
{
    return DataManager::GameSettings().GetSoulMaxLevel(grade, step);
}

// Gives an empty handle when the target or its animator is absent, so callers test the handle
// before awaiting it.
RoutineHandle Play(WindowBase& window, const Ref<Object>& target, bool lock)
{
    const auto animator = target ? target->Get<Animator>() : nullptr;
    return animator ? InterfaceExtensionMethods::StartUIAnimation(window, *animator, lock) : RoutineHandle();
}

// Lets the result popups set texts on optional labels without checking each one.
void SetTextId(const Ref<Label>& label, int id)
{
    if (label)
        label->SetTextId(id);
}
} // namespace

void PopupSoulUpgrade::Describe(Members<PopupSoulUpgrade>& m)
{
    m.Base<WindowBase>().Field(NAMED(mText_Title)).Field(NAMED(mTeamSoulSlot)).Field(NAMED(mText_CardPiece));
    m.Field(NAMED(mText_CurrentMaxLevel)).Field(NAMED(mText_NextMaxLevel)).Field(NAMED(NextMaxLevel2_Arrow));
    m.Field(NAMED(mText_NextMaxLevel2)).Field(NAMED(mRuntSlotCountRoot)).Field(NAMED(mText_CurrentRuneSlotCount));
    m.Field(NAMED(mText_NextRuneSlotCount)).Field(NAMED(NextRuneSlotCount2_Arrow));
    m.Field(NAMED(mText_NextRuneSlotCount2)).Field(NAMED(mButton_Upgrade)).Field(NAMED(mButton_Text));
    m.Optional(NAMED(mSoulStat)).Optional(NAMED(mSoulTabInfo)).Field(NAMED(mObj_Dim)).Field(NAMED(mObj_Contents));
    m.Field(NAMED(mObj_AnimStar)).Optional(NAMED(mObj_UnLockEffects));
    m.Action(NAMED(OnClickUpgrade)).Action(NAMED(Close));
}

void PopupSoulUpgrade::OnCreate()
{
    PopupWindow<>::OnCreate();
    mSoulPanel = GetInParents<MainSoulPanel>();
    // Stars start hidden; CoWaitForUpgrade shows the one for the new grade only while it lands.
    for (const auto& star : mObj_AnimStar)
        Show(star, false);
    if (const auto animator = mObj_Contents->Get<Animator>())
        animator->SetEnabled(false);
    // The unlock effects sit on the info tab's rune slots.
    if (mObj_UnLockEffects.empty())
        for (const auto& slot : mSoulTabInfo->RuneSlots())
            if (const auto effect = slot->Owner().FindDeep("Unlock"))
                mObj_UnLockEffects.push_back(effect);
}

WindowResult<> PopupSoulUpgrade::Open(Shared<BaseSoulData> soul, std::function<void()> completeAction)
{
    const WindowResult<> result = OpenWindowAnimated();
    mSoulData = std::move(soul);
    // An empty action leaves the one given to an earlier Open in place.
    if (completeAction)
        CompleteAction = std::move(completeAction);
    const BaseSoulData& shown = *mSoulData;
    const bool limitBreak = IsLimitBreak();
    mText_Title->SetTextId(limitBreak ? kTextLimitBreak : kTextGradeUp);
    mButton_Text->SetTextId(limitBreak ? kTextLimitBreak : kTextGradeUp);
    for (const auto& effect : mObj_UnLockEffects)
        Show(effect, false);

    mTeamSoulSlot.at(0)->Setup(mSoulData, Enumerations::StageType::NONE, false, true);
    // A limit break does not change the grade, so both cards show the same record.
    if (limitBreak)
        mTeamSoulSlot.at(1)->Setup(mSoulData, Enumerations::StageType::NONE, false, true);
    else
    {
        // The card shows the next grade on a copy, so that the player's own record never stands at a grade that the
        // server does not hold.
        auto upgraded = MakeShared<BaseSoulData>(shown);
        // Only the copy is raised; mSoulData keeps the grade from which the caps and pieces below
        // are worked out.
        ++upgraded->Grade;
        mTeamSoulSlot.at(1)->Setup(std::move(upgraded), Enumerations::StageType::NONE, false, true, true);
    }

    const int now = MaxLevel(shown.Grade, shown.Grade_Step);
    mText_CurrentMaxLevel->SetText(InterfaceUtility::FormatLevel(now));
    Show(mRuntSlotCountRoot, false);
    if (limitBreak)
    {
        // The same grade, one step further. The second text and its arrow are for the gain of a
        // grade-up, so they are cleared here.
        mText_NextMaxLevel->SetText(InterfaceUtility::FormatLevel(MaxLevel(shown.Grade, shown.Grade_Step + 1)));
        mText_NextMaxLevel2->SetText("");
        Show(NextMaxLevel2_Arrow, false);
    }
    else
    {
        // The number of limit entries serves as the highest grade. At that grade the next cap
        // equals the present one, which keeps the lookup from going past the table.
        const int grades = static_cast<int>(DataManager::GameSettings().SoulLimitLevels.size());
        const int next = shown.Grade < grades ? MaxLevel(shown.Grade + 1, 0) : now;
        mText_NextMaxLevel->SetText(InterfaceUtility::FormatLevel(next));
        // The gain stands apart from the new cap: from 30 to 40 shows 40 and 10. With no gain,
        // both the text and the arrow are left out.
        mText_NextMaxLevel2->SetText(next == now ? std::string() : Format("{0}", next - now));
        Show(NextMaxLevel2_Arrow, next != now);
        mText_CurrentRuneSlotCount->SetText(ToText(shown.Grade - 1));
        mText_NextRuneSlotCount->SetText(ToText(shown.Grade));
        mText_NextRuneSlotCount2->SetText(ToText(shown.Grade));
        Show(NextRuneSlotCount2_Arrow, true);
    }

    // Shown as held over needed, such as 12/30. The same two numbers choose the color and decide
    // whether the button works.
    const int held = shown.CardPieceCount();
    const int needed = shown.GetNeededCardPiece();
    mText_CardPiece->SetText(InterfaceUtility::FormatCurrency(held) + "/" + InterfaceUtility::FormatCurrency(needed));
    mText_CardPiece->SetColor(InterfaceUtility::SetColorByCondition(held, needed));
    // Pieces that lead no further are never enough.
    mButton_Upgrade->Interactable = needed > 0 && held >= needed;
    return result;
}

void PopupSoulUpgrade::OnClickUpgrade()
{
    // Turns back while an upgrade is running, without a soul, or when Open found too few pieces,
    // so one press sends one request.
    if (!mUpgrading.IsRunning() && mSoulData && mButton_Upgrade->Interactable)
        mUpgrading = Start(CoWaitForUpgrade());
}

void PopupSoulUpgrade::CallCompleteAction()
{
    if (CompleteAction)
        CompleteAction();
}

Routine PopupSoulUpgrade::CoWaitForUpgrade()
{
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::SoulUpgradeRequest{.ProtoID = mSoulData->ProtoID});
    co_await request;
    // The request can fail, or arrive with a refusal in its Result. Either way nothing is merged
    // and the window stays as it was.
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    // A reference into the request, which lives as long as this coroutine, so it can still be read
    // after the waits below.
    const NetworkMessages::SoulUpgradeResponse& answer = request.Result();
    answer.Apply();
    // The merge replaced the soul's record: the window and its pages take up the new one.
    mSoulData = ValueOr(DataManager::UserData()->AvailableSouls, mSoulData->ProtoID);
    if (mSoulPanel)
    {
        mSoulPanel->RefreshSoulSorting();
        mSoulPanel->SelectSoul(mSoulData);
    }

    Show(mObj_Contents, true);
    // Waits only if there is an animation; without an animator the flow goes straight on.
    if (const auto upgrading = Play(*this, mObj_Contents, true))
        co_await upgrading;
    // Read from the merged record: a step above 0 means that a limit break took place, while a new
    // grade starts at step 0.
    if (mSoulData->Grade_Step > 0)
        mSoulStat->Open(mSoulData);
    else
    {
        Show(mObj_Dim, false);
        // Stars count from 0, so grade 3 lands star 2. A grade of 0 would wrap to a huge index,
        // which the size check below turns away.
        const size_t star = mSoulData->Grade - 1;
        // The stats page already shows the new grade while the star lands.
        mSoulStat->Open(mSoulData);
        if (star < mObj_AnimStar.size())
        {
            Show(mObj_AnimStar[star], true);
            if (const auto landing = Play(*this, mObj_AnimStar[star], false))
                co_await landing;
            Show(mObj_AnimStar[star], false);
        }
        // A negative index, or one past the effects, lights nothing.
        const int opened = mSoulData->LastOpenedRuneSlotIndex();
        if (DataManager::ProtoDataMode == PROTO_DATA_MODE::ORIGINAL && opened >= 0 &&
            opened < std::ssize(mObj_UnLockEffects))
            Show(mObj_UnLockEffects[opened], true);
    }
    mSoulTabInfo->RefreshItems(false);
    Close();
    // Open does not turn the dim or the contents on, so they are put back here for the next
    // showing, once the window has closed.
    Show(mObj_Dim, true);
    Show(mObj_Contents, true);

    // The result popups are opened by the panel, so without one the upgrade ends here.
    if (!mSoulPanel)
        co_return;
    for (const auto& [id, sent] : answer.ReceivedSouls)
    {
        // Only the id is taken from the answer; the record shown is the player's own after the
        // merge. An id with no record is skipped.
        const Shared<BaseSoulData> soul = ValueOr(DataManager::UserData()->AvailableSouls, id);
        if (!soul)
            continue;
        if (answer.Type == kGradeUp)
        {
            // The popup is asked for before its callback is set, because PopupSoulGradeUp::Open
            // drops a callback that was set earlier.
            mSoulPanel->SoulGradeUpPopup(soul);
            if (CompleteAction)
                mSoulPanel->SetCallbackOnSoulGradeUpPopup([this] { CallCompleteAction(); });
        }
        else if (answer.Type == kLimitBreak)
            mSoulPanel->SoulLimitBreakPopup(soul);
    }
}

void PopupSoulGradeUp::Describe(Members<PopupSoulGradeUp>& m)
{
    m.Base<SoulCollectPopupBase>().Optional(NAMED(mTextAttributInfo)).Optional(NAMED(mTextSpecialGiftInfo));
    m.Optional(NAMED(mTextAttributBtn)).Optional(NAMED(mTextSpecialGiftBtn)).Optional(NAMED(mObjFirstLine));
    m.Optional(NAMED(mObjSecondLine)).Optional(NAMED(mNewStars));
}

WindowResult<> PopupSoulGradeUp::Open(Shared<BaseSoulData> soul, PopupType type)
{
    // A callback belongs to one showing, so whoever wants one sets it after Open.
    Callback = nullptr;
    Keep(std::move(soul), type);
    SetTextId(mTextTitle, kTextGradeUpTitle);
    SetTextId(mTextAttributInfo, bFirstGrade ? 3331 : 3329);
    SetTextId(mTextSpecialGiftInfo, bFirstGrade ? 3332 : 3330);
    SetTextId(mTextAttributBtn, bFirstGrade ? 10 : 3226);
    SetTextId(mTextSpecialGiftBtn, bFirstGrade ? 18 : 3326);
    // Qualified because the Show inherited from the base class hides the helper of the same name.
    OptionalParts::Show(mObjFirstLine, bFirstGrade);
    OptionalParts::Show(mObjSecondLine, !bFirstGrade);
    // Nothing opens during a tutorial. The result handed back is already done, so a caller that
    // awaits it goes straight on.
    if (Lessons::Instance()->IsTutorialRunning())
    {
        WindowResult<> done = WindowResult<>::Create();
        done.Done();
        return done;
    }
    Show();
    if (mNewStars)
    {
        const int grade = mSoulData->Grade;
        InterfaceUtility::EnableChildObjects(*mNewStars, grade);
        // Plays the star just gained: grade 3 is child 2. A grade with no child of its own plays
        // nothing.
        if (grade >= 1 && grade <= mNewStars->ChildCount())
            Play(*this, &mNewStars->Child(grade - 1), false);
    }
    return mResult;
}

void PopupSoulGradeUp::Close()
{
    // A call without an open result stops here, so the callback cannot run from it.
    if (!mResult)
        return;
    SoulCollectPopupBase::Close();
    // Emptied before it is called, so a callback that closes or reopens this popup does not run a
    // second time.
    if (const auto callback = std::exchange(Callback, nullptr))
        callback();
}

void PopupSoulGradeUp::FollowUp(bool attribution)
{
    const Ref<MainSoulPanel> window = GetInParents<MainSoulPanel>();
    // The base's route is taken for a missing soul, for a first-grade soul, and when no soul
    // window is active above this popup.
    if (!mSoulData || bFirstGrade || !window || !window->IsCanvasActive())
        return SoulCollectPopupBase::FollowUp(attribution);
    // The soul window is open beneath: it turns to the soul's stats there.
    const int soulId = mSoulData->ProtoID;
    // The id and the window are read first, because Close runs the callback, which may change what
    // this popup holds.
    Close();
    window->OnCellClickedTutoChar(soulId);
    // The soul is selected before the tab is refreshed, and the attribution is opened last, from
    // the stats tab itself.
    window->RefreshTabs(static_cast<int>(MainSoulPanel::TabType::Stats));
    if (attribution)
        if (const auto stats = window->GetSoulTab(MainSoulPanel::TabType::Stats)->Owner().Get<SoulTabStat>())
            stats->OnClickSoulAttribution();
}

void PopupSoulLimitBreakResult::Describe(Members<PopupSoulLimitBreakResult>& m)
{
    m.Base<WindowBase>().Optional(NAMED(mTextTitle)).Optional(NAMED(mTextResult)).Optional(NAMED(mTextMaxLevel));
    m.Field(NAMED(mImageSoul)).Optional(NAMED(mStars)).Action(NAMED(Close));
}

WindowResult<> PopupSoulLimitBreakResult::Open(Shared<BaseSoulData> soul, Enumerations::PopupSoulCollectType type)
{
    mPopupType = type;
    const WindowResult<> result = OpenWindow();
    mSoulData = std::move(soul);
    bFirstGrade = mSoulData->Grade == 1;
    SetTextId(mTextTitle, kTextLimitBreakTitle);
    SetTextId(mTextResult, kTextLimitBreakResult);
    // The cap is worked out from the record given, so that record must already hold the new step
    // for the raised cap to show.
    if (mTextMaxLevel)
        mTextMaxLevel->SetText(StringTable::GetFormatString(
            kTextLimitBreakMaxLevel, {{"Level", DataManager::GameSettings().GetSoulMaxLevel(*mSoulData)}}));
    // Takes the default grade and the step along with the present grade, so the row can reflect
    // all three.
    if (mStars)
        InterfaceUtility::EnableChildGradeStar(*mStars, mSoulData->Grade, mSoulData->Proto()->iDefaultGrade,
                                               mSoulData->Grade_Step);
    InterfaceExtensionMethods::LoadImageAsync(this, mImageSoul, BundleNames::Face_Box(),
                                              mSoulData->Proto()->sResourceName);
    return result;
}
