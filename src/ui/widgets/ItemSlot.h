#pragma once

#include "engine/ui/UiComponent.h"
#include "ui/tooltips/ToolTipSources.h"

class Image;
class Label;

// The icon card of an owned item, an item prototype or a soul's card pieces.
class ItemSlot : public UiComponent, public IToolTipItem, public IToolTipElementBase
{
public:
    enum class SlotType
    {
        ShopItem,
        Default
    };

    static void Describe(Members<ItemSlot>& m);

    // A record with the id 0 changes nothing. An id that names no item changes the record, but not the picture.
    void Setup(const ItemRepresentation& item);
    void SetupProtoItem(int protoId, int count);
    void SetupCardPiece(int soulProtoId, int count);
    // With the number just obtained if there is one, else the size of the stack.
    void SetupItemData(Shared<ItemData> item);
    // One of the player's items.
    void SetupItemData(uint64_t itemId, int count);
    // One of the player's items as the inventory lists it: the stack's size on everything but equipment, and a
    // material's class and tier. False for a kind that the inventory does not list, whose picture stays as it was.
    bool SetupBagItem(const Shared<ItemData>& item);
    // The owned item that it was last given.
    const Shared<ItemData>& CurrentData() const { return mItemData; }

    void SetGradeVisible(bool visible);
    void SetCountVisible(bool visible);
    void SetTootipAvailable(bool available) { mToolTipAvailable = available; }
    // Shows or hides the card's whole face, and its tooltip with it.
    void OnIconRoot(bool on);

    ItemRepresentation GetItemRepresentation() const override { return mRepresentation; }
    Ref<UiRect> GetRectTransform() const override { return &GetRect(); }
    bool IsTootipAvailable() const override { return mToolTipAvailable; }

private:
    struct Look;

    // `owned` is null for a bare prototype.
    void DrawItem(const ProtoData::ItemProto& proto, const Shared<ItemData>& owned, int count, bool showsTicketSoul);
    void Draw(const Look& look);

    Ref<Image> mIconImage;
    Ref<Image> mGradeBg;
    Ref<Image> mGradeFrame;
    Ref<Image> mCharacterTypeImage;
    Ref<Image> mCharacterElementImage;
    Ref<Object> mCharacterTypeIconRoot;
    Ref<Label> mTierText;
    Ref<Label> mCountText;
    Ref<Object> mRuneStarRoot;
    Ref<Object> mParticleObj;
    SlotType mSlotType = SlotType::Default;
    Ref<Image> mImgCardPiece;
    // Where the card has room for it, the name of what it shows.
    Ref<Label> mNameText;

    Shared<ItemData> mItemData;
    ItemRepresentation mRepresentation;
    bool mToolTipAvailable = true;
};
ENUM_NAMES(ItemSlot::SlotType, ShopItem, Default)
