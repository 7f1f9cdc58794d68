#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "core/state/ArenaRecords.h"
#include "core/state/RaidData.h"
#include "core/text/SupportedCountry.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class PopupArenaLoading;
class SoulSlot;
class TeamSoulSlotList;

// Another player: in the arena's face their tier, record and team, with a practice battle against it; in the raid's
// face one member of a friend raid.
class PopupUserInfo : public PopupWindow<>
{
public:
    enum class UserInfoType
    {
        Arena,
        Raid
    };

    static void Describe(Members<PopupUserInfo>& m);

    WindowResult<> Open(uint64_t memberId, const RaidData& raid);
    // A null row does nothing.
    WindowResult<> Open(Enumerations::ArenaTabType tabType, const Shared<ArenaRankData>& row, bool isColosseum);
    void Close() { CloseWindow(); }
    void OnClickPracticeBattle();

private:
    void Reset(UserInfoType type);
    void OnOffObjects(UserInfoType type);
    void SetArenaInfo(const ArenaRankData& row);
    void ShowLeader(const Shared<BaseSoulData>& soul);
    void SetRaidInfo(const RaidData& raid);
    void SetUserInfo(const std::string& name, int level, SupportedCountry nation);
    Routine CoWaitForArenaData(uint64_t opponentId, SupportedCountry nation, int opening);
    Routine CoWaitForColosseumData(uint64_t opponentId, SupportedCountry nation, int opening);
    Routine CoWaitForRaidData(uint64_t memberId, RaidData raid, int opening);
    Routine CoStartArenaPracticeBattle();
    Routine CoStartColosseumPracticeBattle();

    Ref<SoulSlot> mLeaderSoulSlot;
    Ref<Image> mImage_NationalFlag;
    Ref<Label> mText_UserName;
    Ref<Label> mText_UserLevel;
    Ref<TeamSoulSlotList> mSoulList;
    std::vector<Ref<Object>> mObj_Infos;
    Ref<Image> mImage_GradeIcon;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_GradeName;
    Ref<Label> mText_Ranking;
    Ref<Label> mText_Stats;
    Ref<Label> mText_ArenaPoint;
    Ref<Label> mText_LastPlay;
    Ref<Image> mImage_Icon;
    Ref<Label> mText_SeasonTotalPoint;
    Ref<Label> mText_Damage;
    Ref<Label> mText_MaxDamage;
    Ref<Button> mButton_PracticeBattle;
    Ref<PopupArenaLoading> mArenaLoading;

    uint64_t _userId = 0;
    SupportedCountry _nation{};
    Enumerations::ArenaTabType mCurrentTabType{};
    bool mIsColosseum = false;
    // Counts the openings, so that the answer of an earlier one is dropped.
    int mOpening = 0;
    // A row without a team, such as a chat line's sender, takes the leader from the team that the server sends.
    bool mHasLeader = false;
};
