#pragma once

#include "core/data/enums/ContentEnums.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/ui/PointerEvent.h"
#include "souls/widgets/SoulListCell.h"
#include "ui/window/ResultWindow.h"

class DropDown;
class Label;
class PopupSynergyInfo;
class SkillSlot;
class SoulScrollView;
class SoulTooltip;
class TabGroup;
class TeamSoulSlot;
class Toggle;
struct TeamEdits;

// The window in which the player puts five souls into each team of a mode. It edits every team of the mode at once
// and, on closing, saves the changed ones with the mode's request; its answer is the team shown when it closed.
class TeamSettingPanel : public PanelWindow<int>, public ITeamSettingPanel, public DragHandler
{
public:
    using StageType = Enumerations::StageType;
    using Team = std::vector<int>;

    static void Describe(Members<TeamSettingPanel>& m);

    // `startTeamIndex` is 0-based; the stage type picks the teams, their number and the save request.
    WindowResult<int> Open(int startTeamIndex, StageType stageType);

    StageType CurrentStageType() const override { return mStageType; }
    bool IsFullTeam() const;
    bool IsTeamSlotSelected() const { return selectedTeamSlotIndex != -1; }
    int CurrentTeamIndex() const { return mCurrentTeamIndex; }
    // The edits of this opening, by team key "1", "2"...
    const OrderedMap<std::string, Team>& TeamBuffer() const { return teamSettingBuffer; }

    void OnTeamIndexChange(int index);
    void OnCharacterTypeChange(int index);
    void OnOrderChange(bool descending);
    void OnSubOrderChange(int subOrder);
    void OnCellClicked(int listIndex);
    void OnPartyCellClicked(int slot);
    void OnClickSelectedSlot(int slot);
    void OnClickRemovePartyMember();
    void OnClickDim();
    void OnClickAssignToTeam();
    void OnCloseSoulToolTipInfo();
    void OnClickSoulDetailInfo(Shared<BaseSoulData> soul) override;
    void OnClickSelectedSoulInfo();
    void OnClickTeamSoulInfo();
    void OnClickSynergy();
    void OnClickLeaderChange(bool on);
    void OnClickAutoInsert();
    void OnclickedSoulPieceUpgrade();
    void OnBackButton() override { Close(); }
    void OnTutorialBackBtn() { Close(); }
    void Close();

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void EnterSlot(Ref<TeamSoulSlot> slot);
    void ExitSlot(Ref<TeamSoulSlot> slot);
    void OnPointerClickTeamSlot(Ref<TeamSoulSlot> slot, int index);

    Routine ApplyPartyAndClose();

    // The saves that the modes' entries name. Each patches the player's state only when the server agrees.
    static Routine SavePartyToServer(TeamEdits edits);
    static Routine SaveColosseumPartyToServer(TeamEdits edits);
    static Routine ClanPartySave(TeamEdits edits);

private:
    static std::string KeyOf(int teamIndex) { return std::to_string(teamIndex + 1); }

    void OnCreate() override;
    void OnDisable() override { battlePower = -1; }
    void OnFocusOut(bool toBackground) override;

    void TeamIndexChange(int newIndex, bool initial);
    void CopySlotDataToTempTeamArray();
    void RefreshSoulSorting();
    void RefreshAll();
    void RefreshLeaderSkill();
    void RefreshSynergyAndBattlePower();
    void InitTeamBattlePower();
    void RefreshButtons();
    void SetupSlot(int slot, Shared<BaseSoulData> soul);
    void SwapTeamSlots(int first, int second);
    void DeselectTeamSlot();
    void CloseToolTip();
    bool KeepsEmptyArenaTeam();
    void ShowDim();
    void ShowBattlePower(int value);
    void ShowBattlePowerText(bool visible);
    std::vector<Shared<BaseSoulData>> TeamSouls() const;
    // The souls of the other colosseum teams, which this team cannot take.
    std::vector<int> ExcludedSoulIds() const;
    bool RefusesDispatched() const;

    Routine CoCountBattlePower(int from, int to, int arrow);
    Routine CoWaitForSynergy();
    Routine CoWaitShowSoulDetailWindow(Shared<BaseSoulData> soul);
    Routine CoApplyPartyAndClose(bool isToHome);
    void CleanUp(bool isToHome);

    WindowResult<int> mResultIndex;
    std::vector<Shared<BaseSoulData>> mTeamSoulHash;
    Ref<SoulScrollView> mScrollView;
    Ref<Label> mOwnedSoulCountText;
    Ref<Toggle> mSortOrderToggle;
    Ref<DropDown> mSubSortDropDown;
    std::vector<Ref<TeamSoulSlot>> mTeamSoulSlots;
    Ref<SkillSlot> mLeaderSkillSlot;
    Ref<Label> mLeaderSkillDescription;
    Ref<TabGroup> mTeamIndexTabGroup;
    Ref<TabGroup> mSoulTypeTabGroup;
    Ref<PopupSynergyInfo> mSynergyInfo;
    Ref<Toggle> mToggleLeaderChange;
    Ref<Label> txtCompose;
    Ref<Object> selectedSlotsParent;
    std::vector<Ref<TeamSoulSlot>> slotsForSelected;
    Ref<Object> dimForSelected;
    // The soul list, which the dim leaves uncovered whatever its width.
    Ref<Object> mSoulListArea;
    Ref<SoulTooltip> soulToolTip;
    Ref<Label> battlePowersText;
    // The figure's caption, which leaves with the figure while the team is empty.
    Ref<Object> battlePowerCaption;
    std::vector<Ref<Object>> battlePowerArrow;
    Ref<TeamSoulSlot> slotForDrag;

    int battlePower = -1;
    int mCurrentTeamIndex = 0;
    bool mIgnoreSortingButtons = false;
    bool mIsModified = false;
    StageType mStageType = StageType::NONE;
    OrderedMap<std::string, Team> teamSettingBuffer;
    int selectedTeamSlotIndex = -1;
    int selectedSoulIndex = -1;
    RoutineHandle changingValueSeq;
    RoutineHandle mClosing;
    Ref<TeamSoulSlot> draggingSlot;
    Ref<TeamSoulSlot> pointingSlot;
};
