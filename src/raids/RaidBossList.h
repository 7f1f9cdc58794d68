#pragma once

#include "core/state/RaidData.h"
#include "core/state/RaidRankData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class ProgressBar;

using RaidRow = Shared<RaidData>;

// "HH:MM:SS" of what is left until then by the device's clock, whole hours past 24 included; never below zero.
std::string RaidRemainingTime(DateTime expiry);

class RaidBossScrollView : public Recycling::RecyclingList<RaidRow>
{
};

// One boss: its name, finder, fighters, hit points and time left, or its kill mark once a reward awaits.
class RaidBossListCell : public Recycling::CellOf<RaidRow>
{
public:
    static void Describe(Members<RaidBossListCell>& m);

    void UpdateContent(const RaidRow& item) override;
    void UpdateWhileVisible();

private:
    void OnUpdate() override { UpdateWhileVisible(); }

    Ref<Label> mText_RemainTime;
    Ref<Label> mText_BossName;
    Ref<Image> mImage_CellImage;
    Ref<Label> mText_FindUserName;
    Ref<Label> mText_JoinCount;
    Ref<Label> mText_Hp;
    Ref<ProgressBar> mProgress_Hp;
    Ref<Object> KillMark;
    Ref<Object> LapTimer;
    RaidRow mCurrentData;
    DateTime mExpireTime;
};
