#pragma once

#include "core/data/enums/SoulEnums.h"
#include "ui/window/ResultWindow.h"

class DropDown;
class Image;
class Label;
class PopupSoulGradeUp;
class PopupSoulLimitBreakResult;
class SoulScrollView;
class SoulTabBase;
class SoulTabInfo;
class TabGroup;
class Toggle;
struct BaseSoulData;

// The lobby's window for one soul at a time: the list of owned souls with its class tabs and sort controls, the info
// page beside it, and five pages for its stats, skills, equipment, runes and costumes.
class MainSoulPanel : public PanelWindow<>
{
public:
    enum class TabType
    {
        Stats,
        Skill,
        Equipment,
        Rune,
        Costume,
    };
    using Souls = std::vector<Shared<BaseSoulData>>;
    // The soul that the lessons open the window on.
    static constexpr int HERMAN_ID = 104100201;

    static void Describe(Members<MainSoulPanel>& m);

    WindowResult<> Open() { return Open(std::nullopt, {}, nullptr); }
    // With a team (empty counts), its souls head the list and carry the team mark. The title is not shown.
    WindowResult<> Open(std::optional<Souls> team, std::string titleName, Shared<BaseSoulData> selectedSoul);
    WindowResult<> OpenWithStatTab(Shared<BaseSoulData> soul);
    WindowResult<> OpenWithTab(int tabIndex);
    WindowResult<> OpenWithOptionChangePopup() { return OpenWithTab(static_cast<int>(TabType::Equipment)); }
    WindowResult<> OpenWithEnchantPopup();
    bool Close();
    void OnBackButton() override;
    void OnTutorialOff();
    void OnFocusIn(bool fromBackground) override;

    const Shared<BaseSoulData>& CurrentSelectedSoul() const { return mCurrentSelectedSoulData; }
    bool IsModifyingTeam() const { return mCustomTeam.has_value(); }
    Ref<SoulTabBase> GetSoulTab(TabType type) const { return mSoulTabs.at(static_cast<size_t>(type)); }
    Ref<SoulTabInfo> InfoTab() const;
    TabType OpenedTabType() const { return mTabType; }

    void RefreshTabs(int index);
    void RefreshTabs(TabType index, bool skipOpen);
    void RefreshSoulSorting();
    void OnCharacterTypeChange(int characterType);
    void OnOrderChange(bool descending);
    void OnSubOrderChange(int selectedIndex);
    void OpenSortingButtons(bool open);
    void OnClickSortingButtons();
    void OnCellClicked(int index);
    void OnCellClickedTutoChar(int protoId);
    void SelectSoul(Shared<BaseSoulData> soul);
    // Shows the soul's items afresh, taking up the soul's record that a merge has put in place of the shown one.
    void RefreshAfterItemModification(bool newWeapon);
    void SetNewIcon(const Shared<BaseSoulData>& soul);
    void SoulGradeUpPopup(Shared<BaseSoulData> soul);
    void SetCallbackOnSoulGradeUpPopup(std::function<void()> callback);
    void SoulLimitBreakPopup(Shared<BaseSoulData> soul);
    // Makes the soul the player's leader. The answer is applied even when another soul is shown by then.
    void ChangeLeader(Shared<BaseSoulData> soul);

    static bool HasUpgradableSoul();

private:
    void OnCreate() override;
    Routine CoChangeLeader(Shared<BaseSoulData> soul);
    void FollowStoredSoul();
    void TurnArrow(float to, float seconds);

    Ref<SoulScrollView> mScrollView;
    std::vector<Ref<SoulTabBase>> mSoulTabs;
    Ref<SoulTabBase> mMainTab;
    Ref<SoulTabBase> mOpenedTab;
    Ref<Object> mSortingButtons;
    Ref<Object> mSortingButtonImg;
    Ref<Label> mOwnedSoulCountText;
    Ref<Toggle> mSortOrderToggle;
    Ref<DropDown> mSubSortDropDown;
    Ref<TabGroup> mSoulPageTabGroup;
    Ref<TabGroup> mSoulTypeTabGroup;
    Ref<Image> mImage_JobIcon;
    Ref<Object> mImage_NewIconUpgrade;
    Ref<Object> mImage_NewIconSkill;
    Ref<PopupSoulGradeUp> mGradeUpPopup;
    Ref<PopupSoulLimitBreakResult> mLimitBreakPopup;
    std::optional<Souls> mCustomTeam;
    Shared<BaseSoulData> mCurrentSelectedSoulData;
    bool mIgnoreSortingButtons = false;
    TabType mTabType = TabType::Stats;
    Enumerations::CharacterType currentCharacterType = Enumerations::CharacterType::ALL;
    float mArrowAngle = 0;
};
