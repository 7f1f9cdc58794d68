#pragma once

#include "core/state/ClanWarData.h"
#include "net/messages/ClanWarMessages.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class LoadingBase;
class SoulSlot;
class TextInput;

// The older clan battle: a master or sub-master asks for a timed match, and while it runs every member sees both
// clans and the battles fought, and may fight one. Only the clan info page's older check opens it.
namespace ClanBattleHours
{
inline constexpr int CLANBATTLE_MIN_TIME_HOUR = 1;
inline constexpr int CLANBATTLE_MAX_TIME_HOUR = 2;
// Within the bounds; text that is no whole number counts as the least.
int Clamp(int hours);
int Parse(std::string_view text);
} // namespace ClanBattleHours

// One battle of the running clan battle, both sides.
class ClanBattleListCell : public Recycling::CellOf<Shared<ClanBattleData>>
{
public:
    struct UserInfo
    {
        Ref<Image> Image_NationFlag;
        Ref<Label> Text_UserName;
        Ref<Image> Image_TierIcon;
        Ref<Label> Text_TierName;
        Ref<Label> Text_TierLevel;
        Ref<Label> Text_ArenaPoint;
        std::vector<Ref<SoulSlot>> SoulSlots;
        Ref<Object> Obj_Win;
        Ref<Object> Obj_Lose;

        static void Describe(Members<UserInfo>& m);
        void Show(const ClanBattleData::UserInfo& user, int grade, const SoulMap& souls, bool won) const;
    };

    static void Describe(Members<ClanBattleListCell>& m);

    void UpdateContent(const Shared<ClanBattleData>& battle) override;
    void OnShowReplayButton();

private:
    UserInfo mAttacker;
    UserInfo mDefender;
    Ref<Button> mButton_Replay;
    std::string mReplayKey;
};

class ClanBattleScrollView : public Recycling::RecyclingList<Shared<ClanBattleData>>
{
};

// A member's team for the battle's preparation; nothing fills it.
class ClanBattleReadyCell : public Recycling::CellOf<Shared<ClanBattleReadyData>>
{
public:
    static void Describe(Members<ClanBattleReadyCell>& m);

    void UpdateContent(const Shared<ClanBattleReadyData>&) override {}

private:
    Ref<Image> mImage_NationFlag;
    Ref<Label> mText_Name;
    std::vector<Ref<SoulSlot>> mSoulImages;
};

// Both clans, the battles so far and the player's one battle.
class DoingClanBattleDialog : public DialogBase
{
public:
    struct ClanInfo
    {
        Ref<Image> Image_Emblem;
        Ref<Label> Text_Level;
        Ref<Label> Text_Name;
        Ref<Label> Text_MasterName;
        Ref<Label> Text_Win;
        Ref<Label> Text_Lose;

        static void Describe(Members<ClanInfo>& m);
    };

    static void Describe(Members<DoingClanBattleDialog>& m);

    void Open(const NetworkMessages::ClanWarInfoResponse& info);
    void Close() { SetActiveCanvas(false); }
    void OnClickBattle();
    void SetupClan() {}

private:
    Routine CoBattle();
    void ShowClan(ClanInfo& block, const ClanData& clan, const std::string& master, int wins, int losses);

    ClanInfo mMyClan;
    ClanInfo mMatchClan;
    Ref<ClanBattleScrollView> mScrollView;
    Ref<LoadingBase> mArenaLoading;
    Ref<Button> mButton_Battle;
    Ref<Label> mText_BattleCount;
};

// The time selector of a match request, shared by the dialog and the popup.
class ClanBattleTimeSelector : public Component
{
public:
    static void Describe(Members<ClanBattleTimeSelector>& m);

    int Hours() const { return mTimeCount; }
    void Set(int hours);
    void OnClickPlus() { Set(mTimeCount + 1); }
    void OnClickMinus() { Set(mTimeCount - 1); }
    void OnClickMin() { Set(ClanBattleHours::CLANBATTLE_MIN_TIME_HOUR); }
    void OnClickMax() { Set(std::numeric_limits<int>::max()); }
    void OnEndEditCount(std::string text) { Set(ClanBattleHours::Parse(text)); }

private:
    Ref<TextInput> mInput_Count;
    int mTimeCount = ClanBattleHours::CLANBATTLE_MIN_TIME_HOUR;
};

// Asks for a match; shows its selector and button only to a master or sub-master. Nothing opens it.
class PrepareClanBattleDialog : public DialogBase
{
public:
    static void Describe(Members<PrepareClanBattleDialog>& m);

    void Open();
    void Close() { SetActiveCanvas(false); }
    void OnClickBattle();
    void SetupMessages() {}

private:
    Routine CoMatch();

    Ref<ClanBattleTimeSelector> mSelector;
    Ref<Object> mObj_Controls;
};

class PopupClanBattleSetting : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanBattleSetting>& m);

    WindowResult<> Open();
    void Close() { CloseWindow(); }
    void OnClickBattle();

private:
    Routine CoMatch();

    Ref<ClanBattleTimeSelector> mSelector;
};

// The running clan battle and its countdown.
class MainClanBattlePanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainClanBattlePanel>& m);

    WindowResult<> Open(const NetworkMessages::ClanWarInfoResponse& info);
    void Close() { CloseWindow(); }
    Ref<PopupClanBattleSetting> SettingPopup() const { return mSetting; }

    // "{hours}:{minutes}:{seconds}" of what is left; the hours are not capped at a day, and never below zero.
    static std::string RemainText(TimeSpan left);

private:
    void OnUpdate() override;

    Ref<DoingClanBattleDialog> mDialog;
    Ref<Label> mText_RemainTime;
    Ref<PopupClanBattleSetting> mSetting;
    DateTime mEndTime;
    bool mRunning = false;
};

// An empty frame of the same kind; nothing opens it.
class ClanBattlePanel : public PanelWindow<>
{
public:
    static void Describe(Members<ClanBattlePanel>& m);

    WindowResult<> Open(const NetworkMessages::ClanWarInfoResponse&) { return OpenWindow(); }
    void Close() { CloseWindow(); }

private:
    Ref<DoingClanBattleDialog> mDialog;
    Ref<Label> mText_RemainTime;
};
