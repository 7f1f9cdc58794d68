/*
 * Declares the pages, cells, list views and pop-ups of the clan window together. A list view holds
 * the records, and a recycled cell draws one of them and keeps it for its clicks; the search and
 * store cells then hand it to the page found among their parents. On the pages, the On... methods
 * are the entry points for clicks and edits, and the Co... routines are coroutines that can wait
 * for prompts and network answers. Some pages receive a Rebuild callback on opening, while the
 * store and the pending-request page override the plain Open.
 */
#pragma once

#include "clans/MainClanPanel.h"
#include "core/data/enums/SocialEnums.h"
#include "core/data/records/StoreProto.h"
#include "core/state/ClanData.h"
#include "core/state/ClanRecords.h"
#include "ui/lists/RecyclingList.h"

// The widgets are used below only through Ref, and the records only inside Shared or as vector
// elements of a parameter, so declarations are enough here and the .cpp files include what they
// use.
class Button;
class DropDown;
class Image;
class ItemSlot;
class Label;
class LeaderSoulSlot;
class TextInput;
class PopupClanAttendance;
class PopupClanChangeEmblem;
class PopupClanInfo;
class SoulSlot;
struct ClanSoulData;
struct ClanRankListData;
struct ClanMemberData;
namespace NetworkMessages
{
struct ClanAttendResponse;
}

namespace ClanTexts
{
// The minimum arena tier of a clan's conditions, and its joining way.
std::string ArenaTier(Enumerations::ClanConditionArenaTier tier);
// Returns a text ID, not a text. The value 0 means that there is no text for this way, so a caller
// has to test for it before the lookup, as ClanTabSearchListCell does.
int JoinWay(int way);
// Sets the balances that an attendance answer reports; other rewards than gold and clan points change nothing.
void ApplyAttendance(const NetworkMessages::ClanAttendResponse& answer);
} // namespace ClanTexts

// One emblem of the ten.
class ClanEmblemListCell : public Recycling::CellOf<int>
{
public:
    static void Describe(Members<ClanEmblemListCell>& m);

    // The cell's data is a bare int and not a Shared record, but it still comes by const reference
    // because CellOf<int> sets the signature.
    void UpdateContent(const int& emblem) override;
    void OnSelectionUpdate(int selected) override;
    int CurrentIndex = 0;

private:
    Ref<Image> mImage_Emblem;
    Ref<Object> mObj_Selected;
};

class ClanEmblemScrollView : public Recycling::RecyclingList<int>
{
};

// The info page: the clan's faces, texts and activities.
class ClanTabInfo : public ClanTabBase
{
public:
    // By order of declaration NOT is 0 and OK is 1. OnValueChangeWarJoin receives a plain index
    // while CoWarJoin takes this enum, so a new order here would change what a cast between the
    // two means.
    enum class WarJoinType
    {
        NOT,
        OK,
    };

    static void Describe(Members<ClanTabInfo>& m);

    using ClanTabBase::Open;
    // An override hides the base's other Open overloads by name; the using-declaration above keeps
    // them visible, here and in the pages below.
    void Open(Rebuild rebuild) override;
    void OnEndEditClanIntroduce(std::string text);
    void OnEndEditClanNotice(std::string text);
    void OnClickChangeEmblem();
    void OnClickBoard();
    void OnClickClanSkill();
    void OnClickCheckAttendance();
    void OnClickLeave();
    void OnValueChangeWarJoin(int index);
    void OnClickClanRaid();
    void OnClickClanBattle();

private:
    // Takes both texts, with a flag to tell which of the two the call is about. They are passed by
    // value because a reference could dangle after the first suspension.
    Routine CoSaveTexts(std::string introduction, std::string notice, bool isIntroduction);
    Routine CoChangeEmblem();
    Routine CoLeave();
    Routine CoWarJoin(WarJoinType mode);
    Routine CoClanRaid();

public:
    // Public, unlike the routines around it, so code outside the page can start or await the clan
    // battle check.
    Routine CoCheckClanBattle();

private:
    Routine CoAttend();
    Routine CoAttendThroughPopup();
    // Today's check-in done shows as such; the button still opens the tiers.
    void ShowAttendance();

    Ref<Image> mImage_Emblem;
    Ref<Label> mText_ClanName;
    Ref<Label> mText_MasterName;
    Ref<Label> mText_SubMasterName;
    Ref<Label> mText_SubMasterName2;
    Ref<Label> mText_ClanMemberCount;
    Ref<Label> mText_Point;
    Ref<TextInput> mInput_ClanIntroduce;
    Ref<TextInput> mInput_ClanNotice;
    Ref<Object> mObj_Leave;
    Ref<Object> mObj_Emblem;
    Ref<Button> ButtonClanBattle;
    Ref<TabGroup> mTabGroup_WarJoin;
    Ref<PopupClanChangeEmblem> mChangeEmblem;
    Ref<PopupClanAttendance> mAttendance;
    Ref<Object> mObj_CheckIn;
    Ref<Object> mObj_CheckedIn;
    // These two are held apart from the input fields, whose contents change as the player types.
    std::string mCurrentIntroduce;
    std::string mCurrentNotice;
};

// A member of the player's clan, with the grade actions that the player may take on them.
class ClanTabMemberListCell : public Recycling::CellOf<Shared<ClanUserInfo>>
{
public:
    static void Describe(Members<ClanTabMemberListCell>& m);

    void UpdateContent(const Shared<ClanUserInfo>& member) override;
    void OnClickFire();
    void OnClickMandateSubMaster();
    void OnClickMandateMaster();
    void OnClickDegrade();

    // Bound again whenever the cell is reused, so code that waits should copy the Shared first and
    // not read this field afterwards.
    Shared<ClanUserInfo> CurrentData;

private:
    void OnOffObjects();

    Ref<LeaderSoulSlot> mLeaderSoulSlot;
    Ref<Label> mText_Name;
    Ref<Image> mImage_Nation;
    Ref<Label> mText_LastLogin;
    Ref<Image> mImage_Tier;
    Ref<Label> mText_TierLevel;
    Ref<Label> mText_TierName;
    Ref<Label> mText_Grade;
    Ref<Image> mImage_Grade;
    // Expel, appoint as sub-master, hand the mastership over, dismiss a sub-master.
    std::vector<Ref<Object>> mObj_Master;
    std::vector<Ref<Object>> mObj_SubMaster;
    Ref<Object> mObjLoginCheck;
};

class ClanMemberScrollView : public Recycling::RecyclingList<Shared<ClanUserInfo>>
{
};

class ClanTabMember : public ClanTabBase
{
public:
    static void Describe(Members<ClanTabMember>& m);

    using ClanTabBase::Open;
    void Open(Rebuild rebuild) override;
    void OnClickMandateSubMaster(const Shared<ClanUserInfo>& member);
    void OnClickDegrade(const Shared<ClanUserInfo>& member);
    void OnClickMandateMaster(const Shared<ClanUserInfo>& member);
    void OnClickFire(const Shared<ClanUserInfo>& member);

private:
    Routine CoWaitForMemberList();
    // One routine for sub-master changes, with the kind of change passed as a number; handing over
    // the mastership and removing a member have routines of their own.
    Routine CoWaitForChangeSubMaster(Shared<ClanUserInfo> member, int action);
    Routine CoWaitForChangeMaster(Shared<ClanUserInfo> member);
    Routine CoWaitForWithdrawMember(Shared<ClanUserInfo> member);

    Ref<Label> mText_MemberCount;
    Ref<ClanMemberScrollView> mScrollView;
};

// Applicants are listed as ClanJoinWaitUserInfo and members as ClanUserInfo, so this cell and the
// member cell cannot stand in for each other, although they show much the same fields.
class ClanTabManagementApplyListCell : public Recycling::CellOf<Shared<ClanJoinWaitUserInfo>>
{
public:
    static void Describe(Members<ClanTabManagementApplyListCell>& m);

    void UpdateContent(const Shared<ClanJoinWaitUserInfo>& applicant) override;
    void OnClickAccept();
    void OnClickReject();

    Shared<ClanJoinWaitUserInfo> CurrentData;

private:
    Ref<LeaderSoulSlot> mLeaderSoulSlot;
    Ref<Label> mText_Name;
    Ref<Image> mImage_Nation;
    Ref<Label> mText_LastLogin;
    Ref<Image> mImage_Tier;
    Ref<Label> mText_TierLevel;
    Ref<Label> mText_TierName;
};

class ClanTabManagementApplyScrollView : public Recycling::RecyclingList<Shared<ClanJoinWaitUserInfo>>
{
};

// Applicants, the joining conditions, and disbanding.
class ClanTabManagement : public ClanTabBase
{
public:
    // A compile-time constant, public so that code outside the page can use the same bound.
    static constexpr int kMaxApplicants = 50;

    static void Describe(Members<ClanTabManagement>& m);

    using ClanTabBase::Open;
    void Open(Rebuild rebuild) override;
    void OnClickArenaGrade();
    void OnChangeArenaGrade(int tier);
    void OnClickJoinWay();
    void OnClickApplyManagement();
    void OnClickBreak();
    void OnClickAccept(const Shared<ClanJoinWaitUserInfo>& applicant);
    void OnClickReject(const Shared<ClanJoinWaitUserInfo>& applicant);

private:
    void OnCreate() override;
    Routine CoWaitForApplyData();
    // One routine serves both answers: accept is true when the applicant is taken in and false
    // when they are turned away.
    Routine CoWaitForAnswer(Shared<ClanJoinWaitUserInfo> applicant, bool accept);
    Routine CoWaitForApplyClanInfo();
    Routine CoWaitForBreak();
    void ShowJoinWay();

    Ref<Label> mText_ApplyCount;
    Ref<ClanTabManagementApplyScrollView> mScrollView;
    Ref<Label> mText_ArenaGrade;
    Ref<Label> mText_JoinWay;
    Ref<Object> mObj_Break;
    Ref<Button> ButtonBreak;
    Ref<Object> mText_Empty;
    Ref<DropDown> mDropdown_ClanArenaGrade;
    // The empty braces give the enum's zero value, while the joining way below names its starting
    // value outright.
    Enumerations::ClanConditionArenaTier mCurrentArenaTier{};
    Enumerations::ClanConditionJoinWay mCurrentJoinWay = Enumerations::ClanConditionJoinWay::Approve;
};

// A page without behaviour of its own.
class ClanTabAchievement : public ClanTabBase
{
public:
    static void Describe(Members<ClanTabAchievement>& m);
};

class ClanStoreListCell : public Recycling::CellOf<Shared<ProtoData::StoreProto>>
{
public:
    static void Describe(Members<ClanStoreListCell>& m);

    void UpdateContent(const Shared<ProtoData::StoreProto>& row) override;
    void OnClickExchange();

    // The row belongs to the store table as well. RefreshItems updates its remaining count before
    // the list is filled, and the exchange click sends this same row back to the page.
    Shared<ProtoData::StoreProto> CurrentProto;

private:
    Ref<Label> mText_Name;
    Ref<Image> mImage_Icon;
    Ref<Label> mText_Count;
    Ref<Label> mText_Price;
    Ref<Button> mButton_Exchange;
};

class ClanStoreScrollView : public Recycling::RecyclingList<Shared<ProtoData::StoreProto>>
{
};

// Goods for clan points.
class ClanTabStore : public ClanTabBase
{
public:
    static void Describe(Members<ClanTabStore>& m);

    using ClanTabBase::Open;
    // Takes no Rebuild: a purchase changes balances and remaining counts, which RefreshItems draws
    // again, and the page asks for no new tabs.
    void Open() override;
    void RefreshItems();
    void OnClickExchane(const Shared<ProtoData::StoreProto>& row);

private:
    // Holds its own Shared to the row, since the list may be filled anew while the purchase is
    // under way.
    Routine CoWaitForShopBuy(Shared<ProtoData::StoreProto> row);

    Ref<Label> mText_CurrentClanPoint;
    Ref<Label> mText_ClanRaidPoint;
    Ref<Label> mText_ClanBattlePoint;
    Ref<Label> mText_TotalPoint;
    Ref<ClanStoreScrollView> mScrollView;
    Ref<Object> mText_Empty;
};

// Founding a clan.
class ClanTabCreate : public ClanTabBase
{
public:
    static void Describe(Members<ClanTabCreate>& m);

    using ClanTabBase::Open;
    void Open(Rebuild rebuild) override;
    void OnValueEndEditClanName(std::string text);
    void OnValueEndEditBoard(std::string text);
    void OnClickCell(int index);
    void OnClickCheckOverlap();
    // Receives the name as an argument, where OnClickCheckOverlap takes none. CoCheckName has its
    // own copy of the string, so later typing cannot change the name being checked.
    void OnClickCheckOverlapOf(std::string text);
    void OnClickOpenClanName();
    void OnClickArenaGrade();
    void OnChangeArenaGrade(int tier);
    void OnClickJoinWay();
    void OnClickCreateClan();
    bool isCheckGold() const;

private:
    void OnCreate() override;
    Routine CoCheckName(std::string name);
    Routine CoCreateClan();
    void NameChecked();

    Ref<Image> mImage_SelectIcon;
    Ref<Label> mText_CreatePay;
    Ref<Label> mText_ArenaGrade;
    Ref<Label> mText_JoinWay;
    Ref<TextInput> mText_InputFieldText;
    Ref<TextInput> mText_InputFieldBoard;
    Ref<Button> mButton_CreateClan;
    Ref<DropDown> mDropdown_ClanArenaGrade;
    Ref<ClanEmblemScrollView> mScrollView;
    std::string mLastInputClanName;
    std::string mLastInputBoard;
    int mLastSelectedIcon = 0;
    Enumerations::ClanConditionArenaTier mCurrentArenaTier{};
    Enumerations::ClanConditionJoinWay mCurrentJoinWay = Enumerations::ClanConditionJoinWay::Approve;
};

// A clan in the search and sent-request lists.
class ClanTabSearchListCell : public Recycling::CellOf<Shared<ClanListInfo>>
{
public:
    static void Describe(Members<ClanTabSearchListCell>& m);

    // Expects row->ClanInfo to be set. The comparison with the player's own clan uses the ID of
    // the row itself, not the one in the summary.
    void UpdateContent(const Shared<ClanListInfo>& row) override;
    void OnClickInfo();
    void OnClickJoin();
    void OnClickCancel();

    Shared<ClanListInfo> CurrentData;

private:
    Ref<Image> mImage_Emblem;
    Ref<Label> mText_ClanName;
    Ref<Label> mText_MasterUserName;
    Ref<Label> mText_ClanMemberCount;
    Ref<Label> mText_ArenaCondition;
    Ref<Label> mText_JoinWayCondition;
    // Hidden on the row of the clan in the player's record: with clan 7 there, row 7 has no join
    // button and row 8 has one.
    Ref<Object> mButton_Join;
};

class ClanDataScrollView : public Recycling::RecyclingList<Shared<ClanListInfo>>
{
};

class ClanTabSearch : public ClanTabBase
{
public:
    static void Describe(Members<ClanTabSearch>& m);

    using ClanTabBase::Open;
    void Open(Rebuild rebuild) override;
    void OnValueEndEditClanName(std::string text);
    void OnClickArenaGrade();
    void OnClickDropDownArenaRank(int tier);
    // Flips the joining way through Toggled and changes its label; rows already listed stay until
    // the next search.
    void OnClickJoinWay();
    void OnClickRecommend();
    void OnClickSearch();
    void OnClickInfo(const Shared<ClanListInfo>& row);
    // Ends with a notice if the clan's ID is already among the player's JoinWaitClans; otherwise
    // the player is asked before anything is sent.
    void OnClickJoin(const Shared<ClanListInfo>& row);

private:
    void OnCreate() override;
    Routine CoRecommend();
    // Checks the name for bad words before it hides anything, so a rejected name shows a notice,
    // sends no request and leaves the present list on screen.
    Routine CoSearch();
    Routine CoJoin(Shared<ClanListInfo> row);
    // Last step of a join that was answered with Member or Pending; other results never get here.
    // Which notice appears depends on the reloaded clan record, not on the earlier join answer.
    Routine CoRefreshInfo(Shared<ClanListInfo> row);
    void ShowRows(std::vector<Shared<ClanListInfo>> rows);

    Ref<Label> mText_ArenaGrade;
    Ref<Label> mText_JoinWay;
    Ref<DropDown> mDropdown_ClanArenaGrade;
    Ref<ClanDataScrollView> mScrollView;
    Ref<Object> mText_Empty;
    Ref<PopupClanInfo> mClanInfo;
    // Changes only when an edit ends, so text that is still being typed is not part of a search.
    std::string mLastInputClanName;
    Enumerations::ClanConditionArenaTier mCurrentArenaTier{};
    Enumerations::ClanConditionJoinWay mCurrentJoinWay = Enumerations::ClanConditionJoinWay::Approve;
};

// The pending request to join.
class ClanTabWaitJoin : public ClanTabBase
{
public:
    static void Describe(Members<ClanTabWaitJoin>& m);

    using ClanTabBase::Open;
    // Only starts CoShow, which waits a frame before it decides what to show, so the row is not
    // there yet when Open returns.
    void Open() override;
    void OnClickClanInfo(const Shared<ClanListInfo>& row);
    void OnClickCancel(const Shared<ClanListInfo>& row);

private:
    // Runs on opening and again after a successful cancel, when the record holds no pending
    // request and the empty text appears.
    Routine CoShow();
    Routine CoCancel(Shared<ClanListInfo> row);

    Ref<ClanDataScrollView> mScrollView;
    Ref<PopupClanInfo> mClanInfo;
    Ref<Object> mText_Empty;
};

// Another clan's profile.
class PopupClanInfo : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanInfo>& m);

    // Takes the list row itself, so the search page and the pending-request page can both pass on
    // what their cell shows without another request of their own.
    WindowResult<> Open(Shared<ClanListInfo> row);
    void Close() { CloseWindow(); }

private:
    Ref<Image> mImage_Emblem;
    Ref<Label> mText_ClanName;
    Ref<Label> mText_MasterName;
    Ref<Label> mText_MemberCount;
    Ref<Label> mText_Introduce;
};

// Chooses a new emblem for the player's clan; answers whether it was saved.
class PopupClanChangeEmblem : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupClanChangeEmblem>& m);

    WindowResult<bool> Open();
    void OnClickCell(int index);
    void OnClickApply();
    void Close();
    // The back button goes through Close too, so the bool answer for the waiting caller needs
    // handling in one place only.
    void OnBackButton() override { Close(); }
    // Gives the latest pick whether or not it was saved; for that, a caller has to look at the
    // window's bool answer.
    int SelectedEmblem() const { return mLastSelectedIcon; }

private:
    void OnCreate() override;
    Routine CoApply();

    Ref<ClanEmblemScrollView> mScrollView;
    int mLastSelectedIcon = 0;
    // Starts as false, so that leaving without a save can be answered as not saved.
    bool mSaved = false;
};

// One tier of the clan's daily check-in.
class ClanAttendanceRewardSlot : public Component
{
public:
    static void Describe(Members<ClanAttendanceRewardSlot>& m);

    void Open(int tier, const std::vector<int>& first, const std::vector<int>& second);
    void OnSelect(bool selected);

private:
    Ref<Label> mText_Condition;
    Ref<ItemSlot> mRewardSlot1;
    Ref<ItemSlot> mRewardSlot2;
    Ref<Object> mObj_Select;
};

// The daily check-in: attends as it opens, and shows the three tiers of the clan's reward.
class PopupClanAttendance : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanAttendance>& m);

    WindowResult<> Open();
    void Close() { CloseWindow(); }

private:
    Routine CoWaitForCheckAttendance();

    // The type does not promise three entries, so compare the size with the tier before indexing.
    std::vector<Ref<ClanAttendanceRewardSlot>> mRewardSlot;
    Ref<Label> mText_MemberCount;
};

// A clan war member's team, as the war lists open it.
class PopupClanUserInfo : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanUserInfo>& m);

    // The souls are only borrowed for the call: what must last while the window is open has to be
    // drawn or copied before Open returns.
    WindowResult<> Open(std::string nickname, int nation, const std::vector<ClanSoulData>& souls);
    void Close() { CloseWindow(); }

private:
    Ref<Image> mImage_NationalFlag;
    Ref<Label> mText_UserName;
    // The team's cards, read-only; the places past the team are hidden.
    std::vector<Ref<SoulSlot>> mSoulList;
};

// A clan in the clan war's ranking.
class ClanRankingListCell : public Recycling::CellOf<Shared<ClanRankListData>>
{
public:
    static void Describe(Members<ClanRankingListCell>& m);

    void UpdateContent(const Shared<ClanRankListData>& row) override;

private:
    Ref<Image> mImage_ClanImg;
    // One medal for each of the top ranks, in rank order.
    std::vector<Ref<Image>> mObj_RankSprites;
    Ref<Label> mText_Rank;
    Ref<Label> mText_Grade;
    Ref<Label> mText_GradeLevel;
    Ref<Image> mImage_Grade;
    Ref<Label> mText_Point;
    Ref<Label> mText_Name;
    Ref<Label> mText_Win;
    Ref<Label> mText_Lose;
};

class ClanRankScrollView : public Recycling::RecyclingList<Shared<ClanRankListData>>
{
};

// A member in the older form of the clan's records; no list binds it yet.
class PopupClanInfoListCell : public Recycling::CellOf<Shared<ClanMemberData>>
{
public:
    static void Describe(Members<PopupClanInfoListCell>& m);

    // Takes ClanMemberData, whereas ClanMemberScrollView holds ClanUserInfo, so this cell needs a
    // list view of its own record type.
    void UpdateContent(const Shared<ClanMemberData>& member) override;

private:
    Ref<Image> mImage_MemberIcon;
    Ref<Label> mText_MemberGrade;
    Ref<Image> mImage_Nation;
    Ref<LeaderSoulSlot> mLeaderSoulSlot;
    Ref<Label> mText_Name;
    Ref<Label> mText_LastPlay;
    Ref<Image> mImage_GradeIcon;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_GradeName;
    Ref<Label> mText_ClanRaidPoint;
};
