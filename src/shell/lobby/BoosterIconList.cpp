/*
 * Shows the time left of each running booster and hides those that have run out. At the start it
 * sets the times and the pictures for the bonus sizes, from default values when there is no user.
 * Later updates set the times alone.
 */
#include "shell/lobby/BoosterIconList.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/gfx/Sprite.h"
#include "engine/runtime/Rounding.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/format/TimeFormats.h"

REGISTER_COMPONENT(BoosterIconList);

namespace
{
constexpr double kBonusPerPicture = 50;
} // namespace

void BoosterIconList::UserBooster::Describe(Members<UserBooster>& m)
{
    m.Field(NAMED(RootObject)).Field(NAMED(TimeText));
}

// Both kinds of booster end here. Zero or negative time hides the root and leaves the text as it
// was.
void BoosterIconList::UserBooster::ShowFor(TimeSpan left) const
{
    RootObject->SetActive(left > TimeSpan());
    if (left > TimeSpan())
        TimeText->SetText(InterfaceUtility::FormatTimeSpan(left));
}

void BoosterIconList::ServerBooster::Describe(Members<ServerBooster>& m)
{
    m.Base<UserBooster>().Field(NAMED(AmountImage));
}

void BoosterIconList::Describe(Members<BoosterIconList>& m)
{
    m.Field(NAMED(mServerBoosterImages)).Field(NAMED(mServerGoldBooster)).Field(NAMED(mServerExpBooster));
    m.Field(NAMED(mServerItemBooster)).Field(NAMED(mServerCardBooster));
    m.Field(NAMED(mUserExpBooster)).Field(NAMED(mUserItemBooster)).Field(NAMED(mUserCardBooster));
}

void BoosterIconList::OnStart()
{
    // Decided once: user data that arrives later does not end the test mode, and Refresh goes on
    // doing nothing.
    mIsTestMode = !DataManager::UserData();
    const BoosterData boosters = mIsTestMode ? BoosterData() : DataManager::UserData()->Booster;
    ShowBoosters(boosters);
    ShowAmount(mServerGoldBooster, boosters.BonusGold);
    ShowAmount(mServerExpBooster, boosters.BonusExp);
    ShowAmount(mServerItemBooster, boosters.BonusItem);
    ShowAmount(mServerCardBooster, boosters.BonusCard);
}

void BoosterIconList::Refresh()
{
    if (!mIsTestMode && DataManager::UserData())
        ShowBoosters(DataManager::UserData()->Booster);
}

void BoosterIconList::ShowBoosters(const BoosterData& boosters) const
{
    // Server boosters hold seconds left, so their display changes only when the data does. User
    // boosters hold an expiry time, which is compared with the UTC clock on each call.
    mServerGoldBooster.SetTimeLeft(boosters.BonusGoldTime);
    mServerExpBooster.SetTimeLeft(boosters.BonusExpTime);
    mServerItemBooster.SetTimeLeft(boosters.BonusItemTime);
    mServerCardBooster.SetTimeLeft(boosters.BonusCardTime);
    mUserExpBooster.SetExpireTime(boosters.ExpBoosterTime);
    mUserItemBooster.SetExpireTime(boosters.ItemBoosterTime);
    mUserCardBooster.SetExpireTime(boosters.CardBoosterTime);
}

void BoosterIconList::ShowAmount(const ServerBooster& booster, int bonus) const
{
    // Also keeps the clamp below valid, since an empty list would make its upper bound 0, under
    // the lower bound of 1.
    if (bonus <= 0 || mServerBoosterImages.empty())
        return;
    const int step = Rounding::RoundToInt(bonus / kBonusPerPicture);
    const int lastStep = static_cast<int>(mServerBoosterImages.size());
    // With four pictures, a bonus of 20 rounds to step 0 and is raised to the first picture, 100
    // gives the second, and 500 is held at the fourth.
    booster.AmountImage->SetSprite(mServerBoosterImages[std::clamp(step, 1, lastStep) - 1]);
}
