#pragma once

#include "items/widgets/InfoItemBase.h"

class Image;
class ItemPropertySlot;

// Describes a piece of equipment.
class EquipInfo : public InfoItemBase
{
public:
    static void Describe(Members<EquipInfo>& m);

    void SetItemInfo(const Shared<ItemData>& item, bool isEnchant = false) override;
    Ref<ItemPropertySlot> GetPropertys(int index) const { return mPropertiesSlots.at(index); }
    void SetColorDatas(const Shared<ItemData>& item, Color mainColor, Color optionColor);
    // Marks the lines that a change altered; `disable` drops the marks instead. After a tier-four upgrade the lines
    // list the tier-four properties.
    void SetupChangeProperties(const Shared<ItemData>& before, const Shared<ItemData>& after, bool disable,
                               bool isT4Upgrade);

private:
    Ref<Label> mMainOptionText;
    Ref<Label> mMinLevelText;
    // One for each of the first four properties.
    std::vector<Ref<ItemPropertySlot>> mPropertiesSlots;
    // The tier-four properties.
    std::vector<Ref<ItemPropertySlot>> mPropertiesSlots2;
};

// Describes a rune.
class RuneInfo : public InfoItemBase
{
public:
    static void Describe(Members<RuneInfo>& m);

    void SetItemInfo(const Shared<ItemData>& item, bool isEnchant = false) override;

private:
    Ref<Label> mText_MainProperty;
    Ref<Object> objGradeStarParent;
};

// Describes a costume.
class CostumeInfo : public InfoItemBase
{
public:
    static void Describe(Members<CostumeInfo>& m);

    void SetItemInfo(const Shared<ItemData>& item, bool isEnchant = false) override;

private:
    std::vector<Ref<Label>> mOptionText;
};

// Describes a material, a token or a ticket.
class ConsumableInfo : public InfoItemBase
{
public:
    static void Describe(Members<ConsumableInfo>& m);

    void SetItemInfo(const Shared<ItemData>& item, bool isEnchant = false) override;

private:
    Ref<Label> mText_Info;
};

// Describes card pieces that were just received.
class CardPieceInfo : public InfoItemBase
{
public:
    static void Describe(Members<CardPieceInfo>& m);

    void SetCardPieceInfo(const CardData& card) override;

private:
    Ref<Image> mCardImage;
    Ref<Label> mText_Piece;
};
