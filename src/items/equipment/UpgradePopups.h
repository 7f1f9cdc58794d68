/*
 * Declares two popup windows around the tier-four upgrade. One takes the item to upgrade, refers
 * to widgets for properties, materials and gold, and starts a routine when the upgrade is clicked.
 * The other takes the item as it was before and after, and answers a bool to whoever waits on it.
 * In both, the back button goes through the popup's own Close.
 */
#pragma once

#include "core/state/ItemData.h"
#include "ui/window/ResultWindow.h"

class Button;
class EquipInfo;
class ItemPropertySlot;
class ItemSlot;
class Label;
class MaterialT4Slot;
class UpgradeT4Info;
namespace ProtoData
{
struct UpgradeEquipmentProto;
}

// The tier-four item that an upgrade made.
class PopupItemT4UpgradeResult : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupItemT4UpgradeResult>& m);

    WindowResult<bool> Open(const Shared<ItemData>& before, const Shared<ItemData>& after, bool isSuccess);
    // Closing this way answers false through the WindowResult that Open returned, whatever
    // isSuccess was.
    void Close() { CloseWindow(false); }
    void OnBackButton() override { Close(); }

private:
    Ref<Label> mText_Title;
    Ref<EquipInfo> mEquipInfo;
    Ref<ItemSlot> mSlotItem;
    Ref<Object> mObj_DisableItem;
};

// Upgrades a tier-three piece at its tier's highest level into the tier-four item of its row.
class PopupItemT4Upgrade : public PopupWindow<>
{
public:
    static void Describe(Members<PopupItemT4Upgrade>& m);

    static Shared<ProtoData::UpgradeEquipmentProto> GetUpgradeProtoInfo(const ItemData& item);

    WindowResult<> Open(const Shared<ItemData>& item);
    void SetItemData(const Shared<ItemData>& item);
    void OnClickUpgrade() { Start(CoWaitForUpgrade()); }
    void OnClickShortCut(int index);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    void SetInteractableButton(const ItemData& item);
    Routine CoWaitForUpgrade();

    Ref<UpgradeT4Info> mUpgradeInfo;
    Ref<UpgradeT4Info> mUpgradeInfo2;
    Ref<ItemSlot> mSlotItem;
    Ref<ItemSlot> mSlotItem2;
    Ref<Label> mText_EnchantGold;
    Ref<Button> ButtonUpgrade;
    std::vector<Ref<ItemPropertySlot>> mUpgradeT4Properties;
    std::vector<Ref<MaterialT4Slot>> mMaterialSlots;
    Shared<ItemData> mCurrentItemData;
    int UpgradeGold = 0;
};
