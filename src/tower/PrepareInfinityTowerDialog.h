#pragma once

#include "core/data/records/StageProto.h"
#include "core/state/PartyData.h"
#include "ui/window/CanvasBehaviour.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

#include <memory>
#include <set>

class DropDown;
class Image;
class InfinityTowerTabInfo;
class Label;
class RawImage;
class RenderTarget;
class RewardScrollView;
class ItemSlot;
class SkillSlot;
class SoulScrollView;
class TabGroup;
class SoulSlot;
class Toggle;
struct BaseSoulData;

using TowerFloor = Shared<ProtoData::StageProto>;

// A floor inside the preparation dialogs: its monsters, the power it asks and what it gives.
class InfinityTowerDungeonInfo : public CanvasBehaviour
{
public:
    static void Describe(Members<InfinityTowerDungeonInfo>& m);

    void Open(const TowerFloor& floor);
    void Refresh();
    // The floor row's id.
    int CurrentStageIndex = 0;

private:
    void OnDisable() override;

    std::vector<Ref<Object>> mMonsterTags;
    std::vector<Ref<Label>> mEnemyNames;
    std::vector<Ref<Label>> mText_Level;
    std::vector<Ref<Image>> mImage_Attribute;
    Ref<Label> mRecommandAttackText;
    Ref<ItemSlot> mFirstRewardSlot;
    Ref<Object> mFirstRewardComplete;
    Ref<RewardScrollView> mRewardScrollView;
    // The floor's monsters, drawn by the scene's monster viewer.
    Ref<RawImage> mMonsterImage;
    std::shared_ptr<RenderTarget> mRenderTexture;
};

// Before an ordinary floor: the floor, one of the five teams with its leader skill, and the cost.
class PrepareInfinityTowerDialog : public DialogBase
{
public:
    static void Describe(Members<PrepareInfinityTowerDialog>& m);

    void Open(const TowerFloor& floor);
    void Close();
    void RefreshTeamInfo(int teamIndex);
    void OnClickTeamSettingButton();
    void OnClickBattleStart();

private:
    Routine CoWaitForTeamSetting();
    Routine CoWaitForStart();

    Ref<Label> mText_TitleName;
    Ref<TabGroup> mTeamTabs;
    std::vector<Ref<SoulSlot>> mTeamSoulSlots;
    Ref<Label> mText_TeamPower;
    std::vector<Shared<BaseSoulData>> mTeam;
    Ref<SkillSlot> mLeaderSkillSlot;
    Ref<Label> mText_LeaderSkillDescription;
    Ref<InfinityTowerDungeonInfo> mDungeonInfo;
    Ref<Label> mText_NeedBattlePoint;
    Ref<InfinityTowerTabInfo> mTabInfo;
    int mCurrentTeamIndex = 0;
    TowerFloor mCurrentStageProto;
};

// How the two defence modes are played, one tab each.
class PopupDefenseModeTip : public PopupWindow<>
{
public:
    static void Describe(Members<PopupDefenseModeTip>& m);

    WindowResult<> Open(int tabIndex);
    void OnclickedTopTab(int tabIndex);
    void RefreshUI();
    void Close() { CloseWindow(); }

private:
    Ref<TabGroup> mTopTabGroup;
    Ref<Object> mCharDefenseTip;
    Ref<Object> mTowerDefenseTip;
    // The template opens on the character-defence page.
    int mTopTabIndex = 0;
};

// Before a defence floor: a team of up to ten souls picked from the soul list, kept as the player's custom data.
class PrepareInfinityTowerDialog_DefenseMode : public DialogBase
{
public:
    static void Describe(Members<PrepareInfinityTowerDialog_DefenseMode>& m);

    void Open(const TowerFloor& floor);
    void Close();
    void OnClickShowTip();
    void RefreshSoulSorting();
    void RefreshTeamInfo();
    void RefreshAll();
    void RefreshBattlePower();
    int GetTeamBattlePower() const;
    void SavePartyData();

    void OnCharacterTypeChange(int tab);
    void OnCellClicked(int index);
    void OnPartyCellClicked(int place);
    void OnClickedResetParty();
    void OnOrderChange(bool descending);
    void OnSubOrderChange(int choice);
    void OnClickedAutoInsert();
    void OnClickBattleStart();

    bool IsFullTeam() const;
    bool IsEmptyTeam() const;
    const Shared<PartyData>& Team() const { return mParties; }

private:
    Routine CoWaitForStart();
    bool IsTowerDefence() const;
    void StoreTeam();
    void PlaceSoul(size_t place, const Shared<BaseSoulData>& soul);

    Ref<SoulScrollView> mScrollView;
    Ref<Label> mText_TitleName;
    std::vector<Ref<SoulSlot>> mTeamSoulSlots;
    // Each place's cost of placement, shown on a tower-defence floor.
    std::vector<Ref<Object>> mCostMarks;
    std::vector<Ref<Label>> mCostTexts;
    Ref<Label> mText_NeedBattlePoint;
    Ref<Label> mText_TeamPower;
    Ref<Label> mText_RecommendPower;
    Ref<InfinityTowerTabInfo> mTabInfo;
    Ref<TabGroup> mSoulTypeTabGroup;
    Ref<Object> mIcon_CD;
    Ref<Object> mIcon_TD;
    Ref<Image> mBannerImage;
    Ref<DropDown> mSubSortDropDown;
    Ref<Toggle> mSortOrderToggle;
    Ref<PopupDefenseModeTip> mPopupDefenseModeTip;
    std::set<Shared<BaseSoulData>> mTeamSoulHash;
    TowerFloor mCurrentStageProto;
    Enumerations::CharacterType mCurrentSoulTabCharacterType = Enumerations::CharacterType::ALL;
    Shared<PartyData> mParties;
    bool mIgnoreSortingButtons = false;
};
