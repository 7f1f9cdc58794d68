#pragma once

#include "engine/runtime/DateTime.h"
#include "ui/window/ResultWindow.h"

class Button;
class Label;
class PopupClanRaidMemberRanking;
class PopupClanRaidTotalRanking;
class ProgressBar;
class RawImage;
class SkillSlot;
class TeamSoulSlotList;
struct RaidData;

// The clan raid: the clan's one boss, whose hit points every member wears down with a team of their own, paid with a
// clan raid ticket; a member who has fought it may repeat their best damage for gems.
class MainClanRaidPanel : public PanelWindow<>
{
public:
    static constexpr int kTicketItem = 309003;

    static void Describe(Members<MainClanRaidPanel>& m);

    WindowResult<> Open();
    // Loads the boss again, after a battle's or a sweep's result.
    void InfoUpdate();
    void Close();
    void OnBackButton() override { Close(); }
    void RefreshTeamInfo(int teamIndex);
    // The boss of the last load, or none.
    const Shared<RaidData>& CurrentBoss() const { return mCurrentData; }

    void OnClickTeamSetting();
    void OnClickBattleStart();
    void OnClickSweepStart();
    void OnClickMemberRanking();
    void OnClickTotalRanking();

    // "00:00:00" once the boss's time is up; the hours are not capped at a day.
    static std::string RemainText(TimeSpan left);
    // The one boss of the answer: the first, or none.
    template <class Map>
    static Shared<RaidData> BossOf(const Map& bosses)
    {
        return bosses.empty() ? nullptr : bosses.begin()->second;
    }

private:
    void OnUpdate() override;
    Routine CoWaitForBossInfo();
    Routine CoWaitForTeamSetting();
    Routine CoWaitForBattleStart();
    Routine CoWaitForSweepRaid();
    void SetBossInfo();
    bool TeamIsEmpty() const;
    bool OfferTicketsIfShort();

    Ref<TeamSoulSlotList> mTeamSoulSlots;
    Ref<SkillSlot> mLeaderSkillSlot;
    Ref<Label> mText_LeaderSkillDescription;
    Ref<Label> mText_BossHp;
    Ref<ProgressBar> mProgress_BossHpGuage;
    Ref<Label> mText_BossName;
    Ref<RawImage> mRawImage_Boss;
    Ref<Label> mText_RemainTime;
    // What the time counts down to: the boss's end, or once it has fallen, the next boss.
    Ref<Label> mText_RemainCaption;
    Ref<Object> mRaidInfo_Root;
    Ref<Button> mButton_BattleStart;
    Ref<Object> mObj_Kill;
    Ref<Object> mButton_Sweep;
    Ref<PopupClanRaidMemberRanking> mMemberRanking;
    Ref<PopupClanRaidTotalRanking> mTotalRanking;
    Ref<Object> mRaidResult;

    Shared<RaidData> mCurrentData;
    int mCurrentTeamIndex = 0;
    int mCurrentMyRank = 0;
    DateTime mExpireTime;
};
