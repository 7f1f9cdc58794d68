#pragma once

#include "core/state/ItemData.h"
#include "ui/window/CanvasBehaviour.h"

class ItemSlot;
class Label;
class SlotBackground;

// A socket that is empty or holds an item's card.
class ItemSocket : public CanvasBehaviour
{
public:
    static void Describe(Members<ItemSocket>& m);

    bool IsWear() const;
    bool IsSelected() const;
    void ShowSelectedMark(bool show);
    void ShowPlusMark(bool show);

protected:
    // Null empties it.
    void Hold(const Shared<ItemData>& item);
    void HoldPrototype(int protoId, int count);

private:
    Ref<ItemSlot> mSlotItem;
    Ref<SlotBackground> mBackground;
};

// One of a soul's equipment slots.
class EquipSlot : public ItemSocket
{
public:
    void SetupItemData(const Shared<ItemData>& item) { Hold(item); }
    void SetupItemProto(const Shared<ProtoData::ItemProto>& proto, int count);
    void SetSelected(bool show) { ShowSelectedMark(show); }
    void SetPlusMark(bool show) { ShowPlusMark(show); }
};

// One of a soul's costume slots.
class CostumeSlot : public ItemSocket
{
public:
    void SetupItemData(const Shared<ItemData>& item) { Hold(item); }
    void SetSelected(bool show) { ShowSelectedMark(show); }
    void SetPlusMark(bool show) { ShowPlusMark(show); }
};

// One of a soul's rune slots.
class RuneSlot : public ItemSocket
{
public:
    static void Describe(Members<RuneSlot>& m);

    // `availableLevel` is the soul level that the slot still waits for, or 0.
    void Setup(const Shared<ItemData>& item, bool opened, int availableLevel);
    void SetupProto(int protoId, int count) { HoldPrototype(protoId, count); }

    // By the soul's grade.
    bool IsLocked = false;
    // By the soul's level.
    bool IsAvailable = false;

private:
    Ref<Object> mLockedMark;
    Ref<Label> mRequireLevelText;
};
