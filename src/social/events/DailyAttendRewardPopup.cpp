/*
 * Draws the attendance calendar and animates the day just reached. OpenPanel tops the grid up with
 * cells, then FillItems passes over the daily rewards and FillDay sets up the cell for each. The
 * animation depends on LastDailyAttendRewarded in the stored save, which is compared with the
 * user's AttendCount and brought up to it after the pass. A cell plays its animation in a routine
 * that lifts it above its neighbours for the duration.
 */
#include "social/events/DailyAttendRewardPopup.h"

#include "core/assets/BundleNames.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "engine/anim/Animator.h"
#include "engine/ui/DrawLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/format/NumberFormats.h"
#include "ui/widgets/ItemSlot.h"

REGISTER_COMPONENT(RewardListWithNameCell);
REGISTER_COMPONENT(DailyAttendRewardPopup);

namespace
{
constexpr int kAboveNeighbours = 2;
constexpr float kWatermarkOpacity = 0.03f;
} // namespace

void RewardListWithNameCell::Describe(Members<RewardListWithNameCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mRewardSlot)).Field(NAMED(mNumberText));
    m.Field(NAMED(mRewardedObj)).Field(NAMED(mObj_Effect));
}

void RewardListWithNameCell::UpdateContent(const ItemRepresentation& item)
{
    mRewardSlot->Setup(item);
}

void RewardListWithNameCell::SetNumberText(std::string text)
{
    mNumberText->SetText(std::move(text));
}

// A cell without an Animator is left alone.
void RewardListWithNameCell::SetAnimatorEnabled(bool enabled)
{
    if (const Ref<Animator> animator = Get<Animator>())
        animator->SetEnabled(enabled);
}

void RewardListWithNameCell::PlayRewardAnimation()
{
    Debug::Log("DailyReward.PlayRewardAnimation");
    // The routine uses the Animator without a check, so it is started only when there is one.
    if (Get<Animator>())
        Start(CoPlayRewardAnimation());
}

// The cell is raised only while it plays; afterwards it would show through whatever opens over the calendar.
Routine RewardListWithNameCell::CoPlayRewardAnimation()
{
    const Ref<DrawLayer> layer = Owner().GetOrAdd<DrawLayer>();
    layer->SortOrder = kAboveNeighbours;
    const Ref<Animator> animator = Get<Animator>();
    animator->SetTrigger("Play");
    // A step of zero time lets the trigger take hold before the wait below first asks whether the
    // animation is finished.
    animator->Advance(0);
    co_await Until([animator] { return animator->IsFinished(); });
    animator->SetEnabled(false);
    layer->SortOrder = {};
}

void DailyAttendRewardPopup::Describe(Members<DailyAttendRewardPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mItemObj)).Field(NAMED(mGridObj)).Field(NAMED(mDontShowButton));
    m.Action(NAMED(OnSkipTodayButton));
}

WindowResult<> DailyAttendRewardPopup::OpenPanel(bool)
{
    const WindowResult<> result = OpenWindow();
    mDontShowButton->SetActive(false);
    AddChildrenItems();
    // Cells filled once are kept on a later opening unless the clock has passed LastAttendTime.
    // The cells must exist by now, as filling looks them up by position.
    if (!mIsFilledItems || DateTime::UtcNow() > DataManager::UserData()->LastAttendTime)
        FillItems();
    return result;
}

void DailyAttendRewardPopup::Close()
{
    // The flag lives in the stored save, so it outlasts this popup object.
    StoredRecords::Instance().GameSave.ShowDailyReward = false;
    CloseWindow();
}

void DailyAttendRewardPopup::AddChildrenItems()
{
    // Adds just the missing cells: with 28 rewards, an empty grid gets 28 and a second opening
    // adds none. The template needs a descendant named "Complete" that carries an Image.
    for (int count = mGridObj->ChildCount(); count < DataManager::DailyRewards().Count(); ++count)
    {
        Instantiate(*mItemObj, mGridObj)->FindDeep("Complete")->Get<Image>()->SetAlpha(kWatermarkOpacity);
    }
}

void DailyAttendRewardPopup::FillItems()
{
    for (const auto& reward : DataManager::DailyRewards().Values())
        FillDay(*reward);
    // Must follow the loop, since FillDay compares against the old value to find the new day; set
    // earlier, no day would animate.
    StoredRecords::Instance().GameSave.LastDailyAttendRewarded = DataManager::UserData()->AttendCount;
    mIsFilledItems = true;
}

// Reward ids are day numbers from 1, so day 5 is child 4 of the grid. An unknown item is logged
// and its cell stays unfilled.
void DailyAttendRewardPopup::FillDay(const ProtoData::DailyRewardProto& reward)
{
    const auto item = DataManager::Items().Find(reward.PROTO_ID);
    if (!item)
        return Debug::Log(Format("DailyRewardPopup.Fill - Unknown ItemID : {0}", reward.PROTO_ID));

    const int day = reward.ID;
    const int attended = DataManager::UserData()->AttendCount;
    RewardListWithNameCell& cell = *mGridObj->Child(day - 1).Get<RewardListWithNameCell>();
    if (day <= attended)
        cell.SetRewarded(true);
    // With 5 days attended and 4 stored, days 1 to 5 are marked and day 5 alone animates; once 5
    // is stored, a refill marks them without animation.
    if (day == attended && StoredRecords::Instance().GameSave.LastDailyAttendRewarded < attended)
    {
        // The Animator is switched on before the trigger is set, and the routine switches it off
        // again at the end.
        cell.SetAnimatorEnabled(true);
        cell.PlayRewardAnimation();
    }
    else
        cell.SetAnimatorEnabled(false);
    cell.UpdateContent(ItemRepresentationExtension::GetItemRepresentation(*item, reward.COUNT));
    cell.GetSlotItemBase()->SetGradeVisible(false);
    cell.SetNumberText(InterfaceUtility::FormatCurrency(day));
    cell.OnOffEffect(reward.IsEffect());
}
