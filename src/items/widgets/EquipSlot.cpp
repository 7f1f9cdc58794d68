/*
 * Fills a soul's equipment, costume and rune sockets through one shared base, which shows or hides
 * an item card and passes marks on to an optional background. The card's visibility is also the
 * state: a socket counts as worn while its card is active.
 */
#include "items/widgets/EquipSlot.h"

#include "engine/runtime/Format.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/SlotBackground.h"

using namespace OptionalParts;

REGISTER_COMPONENT(EquipSlot);
REGISTER_COMPONENT(RuneSlot);
REGISTER_COMPONENT(CostumeSlot);

void ItemSocket::Describe(Members<ItemSocket>& m)
{
    m.Base<CanvasBehaviour>().Field(NAMED(mSlotItem)).Optional(NAMED(mBackground));
}

bool ItemSocket::IsWear() const
{
    return mSlotItem->Owner().IsActive();
}

// A socket without a background is never selected.
bool ItemSocket::IsSelected() const
{
    return mBackground && mBackground->IsSelected();
}

void ItemSocket::ShowSelectedMark(bool show)
{
    if (mBackground)
        mBackground->ShowSelectedMark(show);
}

void ItemSocket::ShowPlusMark(bool show)
{
    if (mBackground)
        mBackground->ShowPlusMark(show);
}

void ItemSocket::Hold(const Shared<ItemData>& item)
{
    // Null only hides the card; its contents are not set up again until the next item.
    Show(mSlotItem, item != nullptr);
    if (item)
        mSlotItem->SetupItemData(item);
}

void ItemSocket::HoldPrototype(int protoId, int count)
{
    Show(mSlotItem, true);
    mSlotItem->SetupProtoItem(protoId, count);
}

void EquipSlot::SetupItemProto(const Shared<ProtoData::ItemProto>& proto, int count)
{
    if (proto)
        HoldPrototype(proto->ID, count);
    else
        Hold(nullptr);
}

void RuneSlot::Describe(Members<RuneSlot>& m)
{
    m.Base<ItemSocket>().Optional(NAMED(mLockedMark)).Optional(NAMED(mRequireLevelText));
}

void RuneSlot::Setup(const Shared<ItemData>& item, bool opened, int availableLevel)
{
    IsLocked = !opened;
    IsAvailable = availableLevel == 0;
    Show(mLockedMark, IsLocked);
    Hold(item);
    // The level shows only on an empty, opened slot that still waits: opened with no item and
    // level 30 shows 30, while an item, a lock or level 0 blanks it.
    SetText(mRequireLevelText, item || IsAvailable || IsLocked ? "" : InterfaceUtility::FormatLevel(availableLevel));
}
