/*
 * Declares the page that keeps one raid's data and expiry between its opening and the updates that
 * refresh the countdown.
 */
#pragma once

#include "core/state/RaidData.h"
#include "core/state/RaidRankData.h"
#include "raids/PrepareRaidBattleDialog.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Label;
class ProgressBar;

class PrepareRaidTabBossInfo : public PrepareRaidTabBase
{
public:
    static void Describe(Members<PrepareRaidTabBossInfo>& m);

    using PrepareRaidTabBase::Open;
    /* Declaring this overload alone would hide the base's Open without arguments, hence the
       using-declaration above. */
    void Open(const RaidRow& raid) override;
    void OpenUserInfo();

private:
    void OnUpdate() override;

    Ref<Label> mText_BossHp;
    Ref<Label> mText_RemainTime;
    Ref<Label> mText_FindUserName;
    Ref<ProgressBar> mProgress_BossHpGuage;
    DateTime mExpireTime;
    RaidRow mCurrentData;
};
