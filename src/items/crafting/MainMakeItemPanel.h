/*
 * Drives the crafting window from the choice of a tab to a finished make. Opening picks a tab, the
 * tab fills the recipe list, and a clicked row becomes the chosen recipe from which count, gold
 * and make button are worked out. The count handlers change mItemCount, and the make request reads
 * recipe, count and tab from the same fields. The counts made so far are kept beside them, to hold
 * recipes to their limits.
 */
#pragma once

#include "core/data/records/RecipeProto.h"
#include "core/data/records/StageProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/ItemData.h"
#include "items/crafting/MakeItemList.h"
#include "net/messages/ItemMessages.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class Label;
class TabGroup;
class TextInput;
class MakeItemTabItemInfo;
class MakeItemTabMaterialInfo;

// The crafting window: recipes by tab, how many times to make the chosen one, and the make request.
class MainMakeItemPanel : public PanelWindow<>
{
public:
    static constexpr int MIN_ITEM_COUNT = 1;
    static constexpr int MAX_EQUIP_ITEM_COUNT = 10;
    static constexpr int MAX_CONSUMEABLE_ITEM_COUNT = 99;

    static void Describe(Members<MainMakeItemPanel>& m);

    WindowResult<> Open() { return OpenPanel(0); }
    // A tab's index is the numeric value of its MakeItemType, so the tab order and the enum must
    // stay in step.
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
    // Gives 0 when there is no list or no entry for resultId.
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
    // Empty until the event tab's answer or a first make fills it; entries are found by result
    // item, not by recipe.
    std::optional<std::vector<NetworkMessages::MakeItemLimitResponse::MakeLimitList>> mEventMakeLimitItems;
    // The last valid row clicked, so that the same row can be selected again after a make.
    int mClickIdx = 0;
};
