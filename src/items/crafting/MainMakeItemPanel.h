#pragma once

#include "core/data/records/RecipeProto.h"
#include "core/data/records/StageProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/ItemData.h"
#include "net/messages/ItemMessages.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Animator;
class Button;
class EquipSlot;
class InfoItemBase;
class ItemSlot;
class Image;
class Label;
class TabGroup;
class TextInput;

using RecipeRef = Shared<ProtoData::RecipeProto>;
using StageRef = Shared<ProtoData::StageProto>;

// One stage that drops a material, with a way to go there.
class MakeItemDropInfoListCell : public Recycling::CellOf<StageRef>
{
public:
    static void Describe(Members<MakeItemDropInfoListCell>& m);

    void UpdateContent(const StageRef& stage) override;
    void OnClickStraightStage();

private:
    Ref<Label> mText_Chapter;
    Ref<Image> mImage_StageDifficulty;
    Ref<Label> mText_StageDifficulty;
    Ref<Label> mText_StageName;
    Ref<Button> mButton_Straight;
    Ref<Object> mObj_Disable;
    StageRef mProtoData;
};

class MakeItemDropInfoScrollView : public Recycling::RecyclingList<StageRef>
{
};

// Where a material can be obtained: the stages whose drops hold it.
class PopupMakeItemDropInfo : public PopupWindow<>
{
public:
    static void Describe(Members<PopupMakeItemDropInfo>& m);

    // The result prototype is not used; the tier-four screens pass none.
    WindowResult<> Open(const Shared<ProtoData::ItemProto>& result, int materialId);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

    // Unlocked stages whose drop groups give the item, in the table's order.
    static std::vector<StageRef> StagesDropping(int materialId);

private:
    Ref<ItemSlot> mItemSlot;
    Ref<Label> mText_ItemName;
    Ref<MakeItemDropInfoScrollView> mScrollView;
    Ref<Object> mText_Empty;
};

// Where a material drops, in the popup made once for the scene.
WindowResult<> OpenDropInfo(int materialId);

// The outcome of one make, or the card pieces of a card-piece recipe. It answers true when it was skipped.
class PopupMakeItemResultSingle : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupMakeItemResultSingle>& m);

    WindowResult<bool> Open(Enumerations::MakeItemType tab, const Shared<ItemData>& item, bool success,
                            int successCount, int failCount, int recordCount);
    WindowResult<bool> Open(Enumerations::MakeItemType tab, const CardData& pieces);
    void OnClickSkip() { Finish(true); }
    void Close() { Finish(false); }
    void OnBackButton() override { Close(); }

    int CurrentIndex() const { return mCurrentIndex; }

private:
    void OnCreate() override;
    void Finish(bool skipped);
    void ShowPresentation(int index);
    Routine CoSkipSoon();

    std::vector<Ref<Object>> mItemKind;
    std::vector<Ref<ItemSlot>> mItemSlot;
    std::vector<Ref<InfoItemBase>> mItemInfo;
    Ref<Label> mText_Title;
    Ref<Label> mText_Success;
    Ref<Label> mText_Fail;
    Ref<Label> mText_TryCount;
    Ref<Label> mText_SuccessCount;
    Ref<Object> mObj_Skip;
    Ref<Label> mText_EtcInfo;
    Ref<Object> mObj_MakeFail;
    Ref<Animator> mAnimator_Success;
    Ref<Animator> mAnimator_Fail;
    int mCurrentIndex = -1;
};

// Reveals the outcome of several makes one by one. The places show the first records; the counts cover them all.
class PopupMakeItemResultMultiple : public PopupWindow<>
{
public:
    static void Describe(Members<PopupMakeItemResultMultiple>& m);

    WindowResult<> Open(const NetworkMessages::MakeItemResponse& answer, Enumerations::MakeItemType tab);
    void Close();
    void OnBackButton() override { Close(); }

    int Successes() const { return mSuccesses; }
    int Failures() const { return mFailures; }
    bool IsRevealed() const { return mRevealed; }

private:
    Routine CoOpenItems(std::vector<NetworkMessages::MakeItemResponse::MakeResultItem> records);
    void SetProductionResultCount(int place, bool success, int records);

    std::vector<Ref<EquipSlot>> mEquipSlot;
    std::vector<Ref<Object>> mObj_Success;
    std::vector<Ref<Object>> mObj_Fail;
    Ref<Label> mText_Success;
    Ref<Label> mText_Fail;
    Ref<Label> mText_Try;
    Ref<Label> mText_More;
    int mSuccesses = 0;
    int mFailures = 0;
    bool mRevealed = false;
};

// A recipe row.
class MakeItemListCell : public Recycling::CellOf<RecipeRef>
{
public:
    static void Describe(Members<MakeItemListCell>& m);

    void UpdateContent(const RecipeRef& recipe) override;
    void OnSelectionUpdate(int selected) override;

private:
    Ref<ItemSlot> mIconSlot;
    Ref<Label> mText_Name;
    Ref<Label> mText_MinLevel;
    Ref<Object> mObj_MinLevel;
    Ref<Object> mObj_Selected;
    Ref<Label> mText_RuneStar;
};

class MakeItemScrollView : public Recycling::RecyclingList<RecipeRef>
{
};

// The result of the chosen recipe.
class MakeItemTabItemInfo : public Component
{
public:
    static void Describe(Members<MakeItemTabItemInfo>& m);

    void Open(const Shared<ProtoData::ItemProto>& result, int count);

private:
    Ref<ItemSlot> mIconSlot;
    Ref<Label> mText_ItemName;
    Ref<Label> mText_ItemDesc;
    Ref<Label> mText_RuneStar;
};

// One material of the chosen recipe: held against needed, and where to get more.
class MakeItemMaterialInfo : public Component
{
public:
    static constexpr int MAX_EQUIP_ITEM_COUNT = 10;
    static constexpr int MAX_CONSUMEABLE_ITEM_COUNT = 99;

    static void Describe(Members<MakeItemMaterialInfo>& m);

    void Setup(const ProtoData::RecipeProto::ItemInfo& place, const Shared<ProtoData::ItemProto>& result, int count);
    static bool CheckItems(const ProtoData::RecipeProto::ItemInfo& place, int count);
    static int ReturnMaxItems(const ProtoData::RecipeProto::ItemInfo& place, Enumerations::MakeItemType tab);

    Shared<ProtoData::ItemProto> ItemProtoData;
    int MaterialId = 0;
    std::string QuickLink;

private:
    Ref<ItemSlot> mIconSlot;
    Ref<Label> mText_Name;
    Ref<Label> mText_AvailableCount;
};

// The material rows of the chosen recipe.
class MakeItemTabMaterialInfo : public Component
{
public:
    static void Describe(Members<MakeItemTabMaterialInfo>& m);

    void Open(const Shared<ProtoData::ItemProto>& result, const RecipeRef& recipe, int count);
    static int ReturnMaxItems(const ProtoData::RecipeProto& recipe, Enumerations::MakeItemType tab, int madeCount);
    void OnClickGetWay(int row) { Start(CoGetWay(row)); }

private:
    Routine CoGetWay(int row);

    std::vector<Ref<MakeItemMaterialInfo>> mMaterials;
    Shared<ProtoData::ItemProto> mItemProto;
    RecipeRef mItemRecipe;
    int mItemCount = 1;
};

// The crafting window: recipes by tab, how many times to make the chosen one, and the make request.
class MainMakeItemPanel : public PanelWindow<>
{
public:
    static constexpr int MIN_ITEM_COUNT = 1;
    static constexpr int MAX_EQUIP_ITEM_COUNT = 10;
    static constexpr int MAX_CONSUMEABLE_ITEM_COUNT = 99;

    static void Describe(Members<MainMakeItemPanel>& m);

    WindowResult<> Open() { return OpenPanel(0); }
    WindowResult<> OpenTutorial() { return OpenPanel(static_cast<int>(Enumerations::MakeItemType::Etc)); }
    WindowResult<> OpenPanel(int tabIndex);
    void Refresh() { OnClickCell(0); }
    bool Close();
    void OnBackButton() override;

    void OnValueChangedTab(int tabIndex);
    void OnClickCell(int index);
    void OnClickMinus();
    void OnClickPlus();
    void OnClickMin();
    void OnClickMax();
    void OnEndEditInputField(std::string text);
    void OnClickMake() { Start(CoWaitForMake()); }
    // The help button does nothing; the one-time help below is started by nothing in the window.
    void OnClickTutorial() {}
    // Shows the crafting help once, then the hint beside the recipes.
    Routine CoWaitTutorial();

    bool CheckItemAndMoney(int count) const;
    int CurrentMakeCount() const;
    int ItemCount() const { return mItemCount; }
    const RecipeRef& Chosen() const { return mLastSelectRecipeData; }
    Enumerations::MakeItemType CurrentType() const { return currentType; }
    static int MadeCountOf(
        const std::optional<std::vector<NetworkMessages::MakeItemLimitResponse::MakeLimitList>>& list, int resultId);

private:
    void OnCreate() override;
    int LargestCount() const;
    void SetCount(int count);
    void GoldUpdate(int count);
    void UpdateMakeButton();
    Routine CheckEventItem();
    Routine CoWaitForMake();

    Ref<MakeItemScrollView> mScrollView;
    Ref<TextInput> mInputField_ItemCount;
    Ref<Label> mText_Gold;
    Ref<Button> mButton_Production;
    Ref<TabGroup> mTabGroup;
    Ref<MakeItemTabItemInfo> mItemInfo;
    Ref<MakeItemTabMaterialInfo> mMaterialInfo;
    Ref<Object> mBottomButtons;
    Ref<Object> mObj_TutorialInfo;
    Ref<Label> mLimitCnt;
    RecipeRef mLastSelectRecipeData;
    Enumerations::MakeItemType currentType = Enumerations::MakeItemType::Weapon;
    int mItemCount = MIN_ITEM_COUNT;
    std::optional<std::vector<NetworkMessages::MakeItemLimitResponse::MakeLimitList>> mEventMakeLimitItems;
    int mClickIdx = 0;
};
