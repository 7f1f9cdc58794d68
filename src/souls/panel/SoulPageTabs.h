#pragma once

#include "items/ItemOpeners.h"

#include "core/containers/EnumList.h"
#include "core/data/records/StoreProto.h"
#include "souls/panel/SoulTabBase.h"

#include <array>
#include <optional>

class Button;
class Image;
class NoticeButton;
class PopupSkillEnchant;
class PopupSoulAttribution;
class PopupSoulLevelUp;
class PopupSoulUpgrade;
class ProgressBar;
class SkillSlot;
class CostumeDetailDialog;
class EquipDetailDialog;
class ItemScrollView;
class Label;
class MainSoulPanel;
class RuneDetailDialog;
class SoulTabInfo;

// The soul's level, grade, card pieces and stats with what its items and attributions add, and the ways to its
// growth.
class SoulTabStat : public SoulTabBase
{
public:
    // By stat kind; a kind without a text is not shown.
    using StatusStatTextList = EnumList<Enumerations::SoulStatusType, Ref<Label>>;

    static void Describe(Members<SoulTabStat>& m);
    // A stat's figure: percentages with one decimal, other stats whole with group separators.
    static std::string StatText(Enumerations::SoulStatusType type, float value);
    // What the items and attributions add to a stat, or nothing when it reads as no change.
    static std::optional<std::string> AddedStatText(Enumerations::SoulStatusType type, float total, float base);
    void Open(Shared<BaseSoulData> soul) override;
    void RefreshDatas();
    void OnClickLevelUp();
    void OnUpgradeButton();
    void OnClickSoulAttribution();
    void OnClickGradeUpPackage();
    void OnClickedTeamSetting();
    void OnclickedSoulPiece();
    void SetupGradePackage();

private:
    Routine CoGradeUpPackage();
    Ref<Label> mSoulNameText;
    Ref<Image> mIconImage;
    Ref<Image> mFrameImage;
    Ref<Image> mAttribugeBG;
    Ref<Image> mClassTypeIcon;
    Ref<Label> mClassTypeNameText;
    Ref<ProgressBar> mExpProgressBar;
    Ref<Label> mExpPercentText;
    Ref<Label> mLevelText;
    Ref<Label> txtLimitBreakRequireCnt;
    Ref<Label> txtCurrentSoulPieceCnt;
    Ref<Button> mUpgradeButton;
    Ref<Label> mUpgradeButton_Text;
    Ref<Button> mBtn_GradePackage;
    Ref<Button> mButton_LevelUp;
    Ref<Object> mStarRoot;
    StatusStatTextList mStatusTexts;
    StatusStatTextList mAddedStatusTexts;
    Ref<Object> mSoulStatsNewIcon;
    Ref<Object> mSoulStatsNewIcon2;
    Ref<Label> TextNeedSoulPiece;
    Shared<ProtoData::PackageProto> currentPackageProto;
    Ref<PopupSoulLevelUp> mLevelUpPopup;
    Ref<PopupSoulUpgrade> mUpgradePopup;
    Ref<PopupSoulAttribution> mAttributionPopup;
};

// The soul's leader, passive and two active skills, and the way to enchant them.
class SoulTabSkill : public SoulTabBase
{
public:
    static void Describe(Members<SoulTabSkill>& m);
    void Open(Shared<BaseSoulData> soul) override;
    void RefreshSkills();
    void OnUpgradePassiveButton();
    void OnSkill1UpgradeButton();
    void OnSkill2UpgradeButton();

private:
    Ref<SkillSlot> mLeaderSkillSlot;
    Ref<SkillSlot> mPassiveSkillSlot;
    Ref<Button> mButton_PassiveUpgrade;
    Ref<NoticeButton> mNoticeBtn_Passive;
    Ref<SkillSlot> mActive1Slot;
    Ref<Button> mButton_Skill1Upgrade;
    Ref<NoticeButton> mNoticeBtn_Active1;
    Ref<SkillSlot> mActive2Slot;
    Ref<Button> mButton_Skill2Upgrade;
    Ref<NoticeButton> mNoticeBtn_Active2;
    Ref<PopupSkillEnchant> mEnchantPopup;
};

// The free equipment that the soul may wear, all of it or what fits the slot chosen in the info page, and the button
// that puts the best of it on every slot at once.
class SoulTabEquip : public SoulTabBase
{
public:
    static constexpr int kSlotCount = 5;

    static void Describe(Members<SoulTabEquip>& m);

    void Open(Shared<BaseSoulData> soul) override { Open(std::move(soul), -1, false, false, true); }
    void Open(Shared<BaseSoulData> soul, int equipIndex, bool openEquipped, bool openSelected, bool isReset);
    void OpenWithoutSelectionChange(bool, bool) { Open(mSoulData, mEquipSlotIndex, false, false, true); }
    void RefreshItems(bool isReset);
    void CheckAutoEquipItem2();
    void OnclickedAutoEquip();
    void OnCellClicked(int index);
    bool HadleBackButton() override;
    void CloseDialogs();

    Ref<EquipDetailDialog> SelectedEquipDialog() const { return mSelectedEquipDialog; }
    int MaxItemCount() const;
    int EquipSlotIndex() const { return mEquipSlotIndex; }
    // By slot, the item that the automatic choice would put on, or 0 where it changes nothing.
    const std::array<uint64_t, kSlotCount>& AutoEquipChoice() const { return equipItemIdArr; }

    // The items free for the soul, best first, for each slot; what it wears itself counts as free.
    static std::array<uint64_t, kSlotCount> ChooseBestEquipment(const BaseSoulData& soul);

    int GetTutoPossibleEquipItem() const;
    int OnCellClickedTuto();

private:
    void OnCreate() override;
    void OnDisable() override;
    Routine CoEquip();

    Ref<ItemScrollView> mScrollView;
    Ref<SoulTabInfo> mSoulTabInfo;
    Ref<EquipDetailDialog> mCurrentEquipDialog;
    Ref<EquipDetailDialog> mSelectedEquipDialog;
    Ref<Label> mText_Empty;
    Ref<MainSoulPanel> mRootSoulPanel;
    Ref<Button> mAutoEquipBtn;
    int mEquipSlotIndex = -1;
    Shared<ItemData> mLastClickedItemData;
    std::array<uint64_t, kSlotCount> equipItemIdArr{};
};

// The runes that are free for the soul, by kind.
class SoulTabRune : public SoulTabBase
{
public:
    static void Describe(Members<SoulTabRune>& m);

    void Open(Shared<BaseSoulData> soul) override { Open(std::move(soul), -1, false, false, false, true); }
    void Open(Shared<BaseSoulData> soul, int slotIndex, bool openEquipped, bool openSelected, bool isEquip,
              bool isReset);
    void OpenWithoutSelectionChange(bool, bool) { Open(mSoulData, -1, false, false, false, true); }
    void OnSortButton(int typeIndex);
    void ReLoadItems();
    void SetAutoMixButton();
    void OnClickAutoMix();
    // What the rune popups call back when they change the runes.
    ItemOpeners::RuneTab ProcessingHooks();
    void OnCellClicked(int index);
    void CloseDialogs();
    bool HadleBackButton() override;

    int GetUsedRuneCount(uint64_t runeId) const;
    int SelectedRuneSlotIndex() const { return mRuneSlotIndex; }
    int MaxItemCount() const;

private:
    void OnCreate() override;
    void OnDisable() override;

    Ref<SoulTabInfo> mSoulTabInfo;
    Ref<ItemScrollView> mScrollView;
    Ref<RuneDetailDialog> mCurrentEquipDialog;
    Ref<RuneDetailDialog> mSelectedEquipDialog;
    Ref<Label> mText_Empty;
    Ref<Object> mObj_Dropdown;
    Ref<Label> mAutoRuneText;
    Ref<Button> mAutoRuneButton;
    int mRuneSlotIndex = -1;
    int mLastSortedTypeIndex = -1;
    Shared<ItemData> mLastClickedItemData;
    OrderedMap<uint64_t, int> mUsingRuneDic;
};

// The costumes that are free for the soul and suit it.
class SoulTabCostume : public SoulTabBase
{
public:
    static void Describe(Members<SoulTabCostume>& m);

    void Open(Shared<BaseSoulData> soul) override { Open(std::move(soul), -1, false, false); }
    void Open(Shared<BaseSoulData> soul, int costumeSlotIndex, bool openEquiped, bool openSelected);
    void OpenWithoutSelectionChange(bool openEquiped, bool openSelected)
    {
        Open(mSoulData, mCostumeSlotIndex, openEquiped, openSelected);
    }
    void Close() override;
    void OnClickCell(int index);
    bool HadleBackButton() override;

    int SelectedCostumeSlotIndex() const { return mCostumeSlotIndex; }
    int MaxItemCount() const;

private:
    void OnCreate() override;
    void OnDisable() override;

    Ref<ItemScrollView> mScrollView;
    Ref<Object> mObj_TextEmpty;
    Ref<CostumeDetailDialog> mCurrentCostumeDialog;
    Ref<CostumeDetailDialog> mSelectedCostumeDialog;
    Shared<ItemData> mLastSelectedItem;
    int mCostumeSlotIndex = -1;
};
