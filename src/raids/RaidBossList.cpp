/*
 * Draws the rows of the raid boss list and formats the countdown that they and the boss page
 * share. UpdateContent fills a cell from a raid and stores its expiry; the frame update then goes
 * through UpdateWhileVisible, which rewrites just the time.
 */
#include "raids/RaidBossList.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "core/assets/BundleNames.h"
#include "core/state/UserData.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/messages/BattleStartMessages.h"
#include "raids/RaidParts.h"
#include "raids/RaidPopups.h"
#include "raids/RaidStore.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupBase.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(RaidBossScrollView);
REGISTER_COMPONENT(RaidBossListCell);

using namespace RaidParts;

std::string RaidRemainingTime(DateTime expiry)
{
    const TimeSpan left = expiry - DateTime::UtcNow();
    // Also catches an expiry already past, whose span is negative.
    if (left.TotalSeconds() < 1)
        return "00:00:00";
    const int64_t seconds = static_cast<int64_t>(left.TotalSeconds());
    // With 7384 seconds left, 7384 / 3600 is 2, 7384 / 60 is 123 and leaves 3, and 7384 % 60 is 4,
    // which gives 02:03:04.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void RaidBossListCell::Describe(Members<RaidBossListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mText_RemainTime)).Field(NAMED(mText_BossName));
    m.Field(NAMED(mImage_CellImage)).Field(NAMED(mText_FindUserName)).Field(NAMED(mText_JoinCount));
    m.Field(NAMED(mText_Hp)).Field(NAMED(mProgress_Hp)).Field(NAMED(KillMark)).Field(NAMED(LapTimer));
}

void RaidBossListCell::UpdateContent(const RaidRow& item)
{
    mCurrentData = item;
    const auto boss = item->Proto();
    mText_BossName->SetText(BossTitle(*boss));
    // A raid without a finder's name is shown under the player's own.
    mText_FindUserName->SetText(item->FindUserName.empty() ? User().UserName : item->FindUserName);
    mText_JoinCount->SetText(ToText(item->JoinCount));
    mExpireTime = item->ExpireTime;
    mText_Hp->SetText(Format("{0} / {1}", item->CurrentBossHp, boss->MaxHp));
    mProgress_Hp->SetFillAmount(boss->MaxHp > 0 ? static_cast<float>(item->CurrentBossHp) / boss->MaxHp : 0);
    // The two marks exclude each other, and both are set each time because a reused cell may still
    // show the other one.
    KillMark->SetActive(item->CanRecvReward);
    LapTimer->SetActive(!item->CanRecvReward);
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_CellImage, BundleNames::Raid, boss->ListCellSprite());
    // Draws the time at once; it needs the new mExpireTime set above, or the old row's countdown
    // would appear.
    UpdateWhileVisible();
}

void RaidBossListCell::UpdateWhileVisible()
{
    if (mCurrentData)
        mText_RemainTime->SetText(RaidRemainingTime(mExpireTime));
}
