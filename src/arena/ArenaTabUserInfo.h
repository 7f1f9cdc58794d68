/*
 * Open fills the parts declared here from the player's data, and RefreshTeamInfo is the one way by
 * which the arena team changes.
 */
#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "core/state/ArenaRecords.h"
#include "engine/runtime/Format.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class ProgressBar;
class TeamSoulSlotList;
class ArenaTierIcon;

// The player's own standing in the arena window: tier, points to the next tier, ranks, results and the arena team.
class ArenaTabUserInfo : public DialogBase
{
public:
    static void Describe(Members<ArenaTabUserInfo>& m);

    void Open();
    void Close() { SetActiveCanvas(false); }
    void RefreshTeamInfo(int teamIndex);
    void OnClickTeamSetting();
    void OnOffWinRecord(bool isOn);

private:
    Routine CoTeamSetting();

    Ref<ArenaTierIcon> mMainTierIcon;
    Ref<Label> mText_CurrentRanking;
    Ref<Label> mText_CurrentWorldRanking;
    Ref<Label> mText_ArenaPoint;
    Ref<Label> mText_NextTierPoint;
    Ref<Label> mTextRecord;
    Ref<Label> mText_UserName;
    Ref<Label> mText_WinRecord;
    // This and mLosePoint are optional parts and may be null; the other references are required.
    Ref<Label> mWinPoint;
    Ref<Label> mLosePoint;
    Ref<ProgressBar> mProgress_TierGuage;
    Ref<Image> mImage_NationalFlag;
    Ref<TeamSoulSlotList> mTeamSoulSlots;
    // Turns true in the first Open, which gives the team slots their callback; closing the page
    // does not reset it.
    bool mBound = false;
};
