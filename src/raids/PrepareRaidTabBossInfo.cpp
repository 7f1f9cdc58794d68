/*
 * Shows a raid boss's hit points, finder and remaining time on a tab page. Open copies the values
 * out of the raid once, and OnUpdate then rewrites just the countdown from the stored expiry.
 */
#include "raids/PrepareRaidTabBossInfo.h"

#include "arena/ArenaOpeners.h"
#include "engine/ui/Label.h"
#include "raids/PrepareRaidBattleDialog.h"
#include "raids/RaidPopups.h"
#include "raids/RaidStore.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/NumberFormats.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupBase.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(PrepareRaidTabBossInfo);

void PrepareRaidTabBossInfo::Describe(Members<PrepareRaidTabBossInfo>& m)
{
    m.Field(NAMED(mText_BossHp)).Field(NAMED(mText_RemainTime)).Field(NAMED(mText_FindUserName));
    m.Field(NAMED(mProgress_BossHpGuage)).Action(NAMED(OpenUserInfo));
}

void PrepareRaidTabBossInfo::Open(const RaidRow& raid)
{
    // The qualified call reaches the base's plain Open, which switches the canvas on.
    PrepareRaidTabBase::Open();
    mCurrentData = raid;
    const int maxHp = raid->Proto()->MaxHp;
    mText_BossHp->SetText(InterfaceUtility::FormatCurrency(raid->CurrentBossHp) + "/" +
                          InterfaceUtility::FormatCurrency(maxHp));
    // The cast keeps the fraction, so 250 of 1000 fills a quarter; a maximum of 0 gives an empty
    // bar instead of a division by zero.
    mProgress_BossHpGuage->SetFillAmount(maxHp > 0 ? static_cast<float>(raid->CurrentBossHp) / maxHp : 0);
    mText_FindUserName->SetText(raid->FindUserName);
    mExpireTime = raid->ExpireTime;
    mText_RemainTime->SetText(RaidRemainingTime(mExpireTime));
}

void PrepareRaidTabBossInfo::OnUpdate()
{
    // Updates can come before the first Open, when there is no expiry to count towards.
    if (mCurrentData)
        mText_RemainTime->SetText(RaidRemainingTime(mExpireTime));
}

void PrepareRaidTabBossInfo::OpenUserInfo()
{
    if (mCurrentData)
        ArenaOpeners::OpenRaidMemberInfo(mCurrentData->FindUserID, *mCurrentData);
}
