#pragma once

#include "core/data/enums/SocialEnums.h"
#include "core/state/ClanWarData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/SeasonPanel.h"

class ClanRankScrollView;
class ClanRankingListCell;
class Image;
class Label;
class PopupClanTeamSetting;
class PopupClanUserInfo;
class PopupClanWarRecode;
class PopupClanWarSetting;
class TabGroup;
class TeamSoulSlotList;
struct ClanRankListData;

namespace ClanWarSouls
{
// The war lists name a soul's kind, level and grade; its skills are its kind's. An unknown kind is left out.
std::vector<Shared<BaseSoulData>> Of(const std::vector<ClanSoulData>& souls);
} // namespace ClanWarSouls

// A member of the clan with the team they set for the war.
class ClanReadyListCell : public Recycling::CellOf<Shared<ClanWarUserData>>
{
public:
    static void Describe(Members<ClanReadyListCell>& m);

    void UpdateContent(const Shared<ClanWarUserData>& member) override;

private:
    Ref<TeamSoulSlotList> mTeam;
    Ref<Image> mImage_NationalFlag;
    Ref<Label> mText_Name;
    Ref<Object> mObj_Ready;
};

class ClanReadyScrollView : public Recycling::RecyclingList<Shared<ClanWarUserData>>
{
};

// The clan war's lobby: the clan's standing, the phase of the week, the season's countdown, the player's ready mark
// and team, the clan's members and the clans' ranking, and the ways to the roster, the records and the battles.
class ClanWarPanel : public SeasonPanel
{
public:
    enum class ClanState
    {
        Ready,
        Battle,
        Close,
    };

    static void Describe(Members<ClanWarPanel>& m);

    void Open(Enumerations::ClanWarTabType tab);
    void OpenPanel();
    bool Close();
    void OnBackButton() override;

    // After the formation window saved the clan war team.
    void ReFreshUserInfo();
    void RefreshBtn();
    void OnclickWarSetUserData(bool add, int64_t userId, bool force);
    void OpenPopupUser(std::string name, int nation, std::vector<ClanSoulData> souls);

    void OnclickPopupRecode();
    void OnclickPopupTeamSetting();
    void OnclickedClanWar();
    void OnClickedClanWarattend();
    void OnClickTeamSetting();
    void OnMainTabChanged(int index);
    void Clear();

    ClanState Phase() const { return mClanState; }
    // The phase of a weekday: a battle day before a ready day, and neither is the armistice.
    static ClanState PhaseOf(const ClanWarInfo& season, Weekday day);

private:
    void OnCreate() override;
    void OnUpdate() override;
    Routine CoLobby();
    Routine CoReadyList();
    Routine CoRankList();
    Routine CoSetReady();
    Routine CoRefreshBtn();
    Routine CoTeamSetting();
    void ShowRosterButtons(int warInclude);
    void ShowReady();

    Ref<TeamSoulSlotList> mTeamSoulSlots;
    Ref<Label> mText_Power;
    Ref<Image> mImage_ClanEmblem;
    Ref<Label> mText_ClanName;
    Ref<Label> mText_ClanRank;
    Ref<Label> mText_ClanRankCount;
    Ref<Label> mText_Score;
    Ref<Object> mObj_Ready;
    Ref<Object> mButton_TeamSetting;
    Ref<Object> mButton_TeamComplete;
    Ref<Object> mObj_WarBg;
    Ref<Object> mObj_WaitingBg;
    Ref<Object> mObj_ArmisticeBg;
    Ref<Label> mText_Countdown;
    Ref<TabGroup> mMainTabGroup;
    Ref<Object> mReadyContents;
    Ref<Object> mRankingContents;
    Ref<ClanReadyScrollView> mReadyList;
    Ref<ClanRankScrollView> mRankList;
    Ref<ClanRankingListCell> mMyRank;
    Ref<PopupClanWarRecode> mPopupRecode;
    Ref<PopupClanTeamSetting> mPopupTeamSetting;
    Ref<PopupClanWarSetting> mPopupWarSetting;
    Ref<PopupClanUserInfo> mPopupUserInfo;

    Enumerations::ClanWarTabType mCurrentArenaTab = Enumerations::ClanWarTabType::Rank;
    ClanState mClanState = ClanState::Ready;
    bool mLoaded = false;
};
