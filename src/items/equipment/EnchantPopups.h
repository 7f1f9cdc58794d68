#pragma once

#include "core/state/ItemData.h"
#include "ui/window/ResultWindow.h"

class Button;
class EnchantInfo;
class EnchantT4Info;
class EquipInfo;
class ItemSlot;
class Label;
class MaterialT4Slot;

// The outcome of one enchant step, or of a tier-four one. It answers true for another try.
class PopupItemEnchantResult : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupItemEnchantResult>& m);

    WindowResult<bool> Open(const Shared<ItemData>& before, const Shared<ItemData>& after, bool isSuccess);
    WindowResult<bool> OpenT4(const Shared<ItemData>& before, const Shared<ItemData>& after, bool isSuccess);
    void OnClickRetry() { CloseWindow(true); }
    void Close() { CloseWindow(false); }
    void OnBackButton() override { Close(); }

private:
    void ShowOutcome(const Shared<ItemData>& shown, bool isSuccess, bool tierFour);

    Ref<Label> mText_Title;
    Ref<EquipInfo> mEquipInfo;
    Ref<ItemSlot> mSlotItem;
    Ref<Button> mButton_Retry;
    Ref<Object> mObj_DisableItem;
    Ref<Object> mController_Success;
    Ref<Object> mController_Fail;
};

// Enchants one piece of tiers one to three by one step, paying gold and the step's first material.
class PopupItemEnchant : public PopupWindow<>
{
public:
    static void Describe(Members<PopupItemEnchant>& m);

    WindowResult<> Open(const Shared<ItemData>& item);
    void SetItemData(const Shared<ItemData>& item);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    void OnClickEnhance() { Start(CoWaitCheckMaterialAndGold()); }
    void OnClickAutoEnchant() { Start(CoAutoEnchant()); }

protected:
    Ref<EnchantInfo> mEnchantInfo;
    Ref<ItemSlot> mSlotItem;
    Shared<ItemData> mCurrentItemData;

private:
    void SetInteractableButton(const ItemData& item);
    Routine CoWaitCheckMaterialAndGold();
    Routine CoWaitForEnchant();
    Routine CoAutoEnchant();

    Ref<Label> mText_EnchantGold;
    Shared<ItemData> mMaterialData;
};

// The enchanting popup with a second piece beside the first, which it only remembers. Nothing opens it yet.
class PopupItemEnchantGradeUp : public PopupItemEnchant
{
public:
    static void Describe(Members<PopupItemEnchantGradeUp>& m);

    // Shows the popup as it stands, filling nothing.
    WindowResult<> Open(const Shared<ItemData>& item);
    void SetItemData(const Shared<ItemData>& item, const Shared<ItemData>& target);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    const Shared<ItemData>& Target() const { return mTargetItemData; }

private:
    Ref<EnchantInfo> mTargetEnchantItem;
    Ref<ItemSlot> mTargetSlotItem;
    Shared<ItemData> mTargetItemData;
};

// Enchants a tier-four piece, paying gold and up to three materials, after a question.
class PopupItemT4Enchant : public PopupWindow<>
{
public:
    static void Describe(Members<PopupItemT4Enchant>& m);

    WindowResult<> Open(const Shared<ItemData>& item);
    void SetItemData(const Shared<ItemData>& item);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    void OnClickEnhance() { Start(CoWaitCheckMaterialAndGold()); }
    void OnClickAutoEnchant() { Start(CoAutoEnchant()); }
    void OnClickShortCut(int index);

    const std::array<uint64_t, 3>& MaterialIds() const { return mMaterialData; }

private:
    void SetInteractableButton(const ItemData& item);
    void SetMaterialAndGoldInfo();
    Routine CoWaitCheckMaterialAndGold();
    Routine CoWaitForEnchant();
    Routine CoAutoEnchant();

    Ref<EnchantT4Info> mEnchantInfo;
    Ref<EnchantT4Info> mEnchantInfo2;
    Ref<ItemSlot> mSlotItem;
    Ref<ItemSlot> mSlotItem2;
    Ref<Label> mText_EnchantGold;
    Ref<Label> mText_NeedGoldCount;
    Ref<Button> ButtonEnchant;
    Ref<Button> ButtonAutoEnchant;
    std::vector<Ref<MaterialT4Slot>> materialSlots;
    Shared<ItemData> mCurrentItemData;
    std::array<uint64_t, 3> mMaterialData{};
    std::vector<int> NeedItemCount;
    std::vector<int> CurrentItemCount;
};

// A page that tells what tier-four items are; the inventory shows it once.
class PopupItemT4Guide : public PopupWindow<>
{
public:
    static void Describe(Members<PopupItemT4Guide>& m);

    WindowResult<> Open() { return OpenWindow(); }
    void Close() { CloseWindow(); }
};

// Runs enchant steps one after another until the target level, a stop, a shortage or a failed request.
class PopupItemAutoEnchantResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupItemAutoEnchantResult>& m);

    WindowResult<> Open(const Shared<ItemData>& item, int targetLevel);
    void OnClickEnchantStop();
    // Closing ends the loop once the attempt in flight has been answered.
    void Close();
    void OnBackButton() override { Close(); }

    int Tries() const { return tryCount; }
    bool IsLooping() const { return isLoopEnchant; }

private:
    void RefreshEquipItem();
    void RefreshMaterials();
    void RefreshButtons(bool loop);
    void RefreshEnchantState(bool loop);
    Routine CoStartAutoEnchant();
    Routine CoWaitCheckMaterialAndGold();
    Routine CoWaitForEnchant();
    Routine CoStartEnchantEffects(float seconds, bool success);

    Ref<Label> mText_Title;
    Ref<Label> mText_BeforeLevel;
    Ref<Label> mText_AfterLevel;
    Ref<Object> mSuccessPercentObject;
    Ref<Label> mText_SuccessPercent;
    Ref<Label> mText_EnchantResult;
    Ref<EnchantInfo> mEnchantInfo;
    Ref<EnchantT4Info> mEnchantT4Info;
    Ref<ItemSlot> mSlotItem;
    std::vector<Ref<MaterialT4Slot>> mMaterialSlots;
    Ref<Label> mText_EnchantGold;
    Ref<Button> mStopButton;
    Ref<Button> mConfirmButton;
    Ref<Object> mObj_DisableItem;
    Ref<Object> enchantEffects;
    Ref<Object> resultEffects;
    Ref<Object> successEffects;
    Ref<Object> failEffects;
    std::array<uint64_t, 3> mMaterialData{};
    int mTargetEnchantLevel = 0;
    int mMaxEnchantLevel = 0;
    int tryCount = 0;
    int successCount = 0;
    int failCount = 0;
    bool isLoopEnchant = false;
    Shared<ItemData> mCurrentItemData;
    std::vector<int> NeedItemCount;
    std::vector<int> CurrentItemCount;
};

// Chooses the level that automatic enchanting is to reach, and starts it.
class PopupItemAutoEnchant : public PopupWindow<>
{
public:
    static void Describe(Members<PopupItemAutoEnchant>& m);

    WindowResult<> Open(const Shared<ItemData>& item);
    void SetItemData(const Shared<ItemData>& item);
    void OnClickTargetEnchantCount(bool isAddCount);
    void OnClickEnchant() { Start(CoEnchantResult()); }
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    int TargetLevel() const { return mTargetEnchantLevel; }

private:
    void SetMaterialAndGoldInfo();
    Routine CoEnchantResult();

    Ref<EnchantInfo> mEnchantInfo;
    Ref<EnchantT4Info> mEnchantT4Info;
    Ref<Label> mText_WarningT4Enchant;
    Ref<ItemSlot> mSlotItem;
    std::vector<Ref<MaterialT4Slot>> mMaterialSlots;
    Ref<Label> mText_EnchantGold;
    Ref<Label> mText_BeforeEnchantLevel;
    Ref<Label> mText_AfterEnchantLevel;
    Ref<Button> mEnchantButton;
    Ref<Label> mText_TargetEnchantLevel;
    Shared<ItemData> mCurrentItemData;
    int mTargetEnchantLevel = 0;
};
