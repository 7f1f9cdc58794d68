/*
 * Celebrates a new account level with the level number, the rise in maximum battle points and the
 * rewards gained. Open fills the popup and starts an animation that holds a lock; once the lock is
 * released, OnUpdate closes the popup on a key press or after the optional timeout. CheckTutorials
 * starts the lessons that have become available and may show a notice about newly opened content,
 * which Close hides again.
 */
#include "adventure/stages/PopupAccountLevelUp.h"

#include "adventure/stages/ResultCelebration.h"
#include "core/analytics/AttributionHelper.h"
#include "core/app/InputUtility.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentation.h"
#include "core/state/Lessons.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Time.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/lists/RewardScrollView.h"
#include "ui/widgets/LevelDigits.h"

REGISTER_COMPONENT(PopupAccountLevelUp);

namespace
{
// Passed to PopInTurn so that the rewards wait for the level's own entrance.
constexpr float kSecondsBeforeRewards = 0.5f;

// These values index mContentsIconSprites, so their order must match the order of that list.
enum ContentsIcon
{
    kArenaIcon,
    kClanIcon,
    kDailyDungeonIcon,
    kTowerIcon,
    kDispatchIcon
};

// A level without a row counts as 0 points.
int MaxBattlePoint(int level)
{
    const auto row = DataManager::AccountStats().Find(level);
    return row ? row->MaxBattlePoint : 0;
}

// The rewards of the levels first to last, each kind once with the counts added up.
std::vector<ItemRepresentation> RewardsOfLevels(int first, int last)
{
    // Sums by item ID: 100 of an item at level 5 and 50 of it at level 6 become one entry of 150.
    OrderedMap<int, int> counts;
    for (int level = first; level <= last; ++level)
    {
        const auto row = DataManager::AccountStats().Find(level);
        // A level without a row adds nothing, and where the two lists differ in length the surplus
        // entries are ignored.
        for (size_t index = 0; row && index < row->RewardCnt.size() && index < row->RewardId.size(); ++index)
            counts[row->RewardId[index]] += row->RewardCnt[index];
    }
    std::vector<ItemRepresentation> rewards;
    for (const auto& [id, count] : counts)
        rewards.push_back(ItemRepresentation::Prototype(id, count));
    return rewards;
}
} // namespace

void PopupAccountLevelUp::Describe(Members<PopupAccountLevelUp>& m)
{
    m.Base<WindowBase>().Field(NAMED(mAccountLevelText)).Field(NAMED(mLevelDigits)).Field(NAMED(mAnimator));
    m.Field(NAMED(mContentsOpenRoot)).Field(NAMED(mContentsIcon)).Field(NAMED(mContentsTitle));
    m.Field(NAMED(mPrevMaxBattlePointText)).Field(NAMED(mCurrentMaxBattlePointText));
    m.Field(NAMED(mGrowthArrow)).Field(NAMED(mGrowthArrowBack));
    m.Field(NAMED(mContentsIconSprites)).Field(NAMED(mScrollView));
}

void PopupAccountLevelUp::OnCreate()
{
    PopupWindow<>::OnCreate();
    mAnimator->Owner().SetActive(false);
    mContentsOpenRoot->SetActive(false);
}

WindowResult<> PopupAccountLevelUp::Open(std::optional<float> timeout, int previousLevel)
{
    const WindowResult<> result = OpenWindow();
    const int level = DataManager::UserData()->AccountLevel;
    // The earlier level is used only if it is above 0 and below the new one; otherwise a single
    // step is assumed. Going from 9 to 12 shows the rewards of levels 10 to 12, while 0 or 12 as
    // the earlier level at 12 gives only those of level 12.
    const int from = previousLevel > 0 && previousLevel < level ? previousLevel : level - 1;
    mAccountLevelText->SetText(ToText(level));
    mLevelDigits->Show(level);
    mPrevMaxBattlePointText->SetText(ToText(MaxBattlePoint(from)));
    mCurrentMaxBattlePointText->SetText(ToText(MaxBattlePoint(level)));
    // Exactly one of the two arrows shows, following the reading direction of the interface.
    mGrowthArrow->SetActive(!ShapedText::InterfaceIsRightToLeft());
    mGrowthArrowBack->SetActive(ShapedText::InterfaceIsRightToLeft());
    mStartTime = Time::Now();
    mScrollView->ShowRow(RewardsOfLevels(from + 1, level));
    // The new level bursts in first, and its rewards follow one after another.
    ResultCelebration::PopInTurn(ResultCelebration::FilledCells(*mScrollView), kSecondsBeforeRewards);
    mAnimator->Owner().SetActive(true);
    Start(CoWaitForAnimation());
    mTimeout = timeout;
    return result;
}

// The guard holds the lock until the animation has finished, which keeps OnUpdate from closing the
// popup early. IsFinished is first asked one frame after the restart.
Routine PopupAccountLevelUp::CoWaitForAnimation()
{
    const ScopeGuard locked = ScopedLock();
    mAnimator->SetEnabled(true);
    mAnimator->RestartState();
    co_await NextFrame();
    co_await Until([this] { return mAnimator->IsFinished(); });
}

void PopupAccountLevelUp::OnUpdate()
{
    if (!mResult || IsLocked())
        return;
    // The timeout runs from Open, so the animation counts towards it: with a timeout of 3 seconds
    // and an animation of 2, the popup stays 1 second more. Without a timeout only a key closes
    // it.
    if ((mTimeout && Time::Now() > mStartTime + *mTimeout) || InputUtility::AnyKeyDown())
        Close();
}

void PopupAccountLevelUp::Close()
{
    mContentsOpenRoot->SetActive(false);
    mAnimator->Owner().SetActive(false);
    CloseWindow();
}

// An index past the end of the list leaves the icon's sprite unchanged. There is one icon and one
// title, so a later notice replaces an earlier one.
void PopupAccountLevelUp::ShowContentsOpen(int nameId, int iconIndex)
{
    if (iconIndex < std::ssize(mContentsIconSprites))
        mContentsIcon->SetSprite(mContentsIconSprites[iconIndex]);
    mContentsTitle->SetTextId(nameId);
    mContentsOpenRoot->SetActive(true);
}

// The targets are tried in a fixed order, and starting one lesson does not stop the next from
// being tried. Only a started colosseum lesson ends the method before the level notices below.
void PopupAccountLevelUp::CheckTutorials()
{
    Lessons& tutorials = *Lessons::Instance();
    const auto offer = [&](TUTORIAL_TARGET target) {
        if (!tutorials.CheckTutorialAvailable(target))
            return false;
        tutorials.StartTutorial(target);
        return true;
    };
    // Checked before offer starts the lesson, so the event is sent ahead of it; the arena, tower,
    // dispatch and colosseum steps keep the same order.
    if (tutorials.CheckTutorialAvailable(TUTORIAL_TARGET::OPEN_PIECE_TEMPLE_1))
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf("tutorial_temple"));
    offer(TUTORIAL_TARGET::OPEN_PIECE_TEMPLE_1);
    offer(TUTORIAL_TARGET::OPEN_JOB_TEMPLE_1);
    offer(TUTORIAL_TARGET::OPEN_ATTRIBUTE_TEMPLE_1);
    if (tutorials.CheckTutorialAvailable(TUTORIAL_TARGET::OPEN_ARENA_1))
    {
        ShowContentsOpen(StringConstants::CONTENTSLOCK_NAME_ARENA, kArenaIcon);
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf("tutorial_arena"));
    }
    offer(TUTORIAL_TARGET::OPEN_ARENA_1);
    if (tutorials.CheckTutorialAvailable(TUTORIAL_TARGET::OPEN_INFINITY_TOWER))
        ShowContentsOpen(StringConstants::CONTENTSLOCK_NAME_INFINITY, kTowerIcon);
    offer(TUTORIAL_TARGET::OPEN_INFINITY_TOWER);
    if (tutorials.CheckTutorialAvailable(TUTORIAL_TARGET::OPEN_DISPATCH))
        ShowContentsOpen(StringConstants::CONTENTSLOCK_NAME_DISPATCH, kDispatchIcon);
    offer(TUTORIAL_TARGET::OPEN_DISPATCH);
    if (tutorials.CheckTutorialAvailable(TUTORIAL_TARGET::OPEN_COLOSSEUM))
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf("tutorial_colosseum"));
    if (offer(TUTORIAL_TARGET::OPEN_COLOSSEUM))
        return;

    const ProtoData::ProtoGameSettings& settings = DataManager::GameSettings();
    const int level = DataManager::UserData()->AccountLevel;
    // The level must match exactly, so a clan unlock at 10 is announced at level 10 and not at 11.
    // If several contents share a level, only the first in this chain is shown.
    if (settings.ContentsUnlockLevel_Clan == level)
        ShowContentsOpen(StringConstants::CONTENTSLOCK_NAME_CLAN, kClanIcon);
    else if (settings.ContentsUnlockLevel_DailyDungeon == level)
        ShowContentsOpen(StringConstants::CONTENTSLOCK_NAME_DAILY, kDailyDungeonIcon);
    else if (settings.ContentsUnlockLevel_InfinityTower == level)
        ShowContentsOpen(StringConstants::CONTENTSLOCK_NAME_INFINITY, kTowerIcon);
    else if (settings.ContentsUnlockLevel_Dispatch == level)
        ShowContentsOpen(StringConstants::CONTENTSLOCK_NAME_DISPATCH, kDispatchIcon);
}
