#pragma once

#include "engine/ui/UiComponent.h"
#include "items/widgets/InfoItemBase.h"

class Image;
class ItemPropertySlot;
class ItemSlot;

// What the growth popups share: a property's figure, a success chance, and where a material comes from.
namespace EnchantText
{
// "+12%" for a percent property, "+12" otherwise.
std::string GetPropertyValue(Enumerations::ItemPropertyType type, float value);
// "{0}%" of a fraction, to seven significant digits, so that 0.6 reads 60.
std::string Percent(float fraction);
// The open hint of random property line 1, 2 or 3; 0 for the others.
int GetOpenHelperStringIndex(int line);
// "<#3BFF44>owned<#FFFFFF>/need", or both red when short.
std::string OwnedOfNeed(int owned, int need);
// The player's stack of that kind; there is at most one for a material.
Shared<ItemData> OwnedStack(int protoId);
int OwnedCount(int protoId);
// Follows a material's quick link: raids, the raid store, crafting on the given tab, or where it drops.
void FollowQuickLink(const std::string& quickLink, int protoId, int craftingTab);
} // namespace EnchantText

// An item before and after its next enchant step, for tiers one to three.
class EnchantInfo : public InfoItemBase
{
public:
    static void Describe(Members<EnchantInfo>& m);

    void SetItemInfo(const Shared<ItemData>& item, bool isEnchant = false) override;
    // Only the heading, the main stat at the target level and the chance.
    void SetSimpleItemInfo(const Shared<ItemData>& item, int targetLevel) override;
    void OnSubData(bool on);

private:
    void SetHeading(const Shared<ItemData>& item, int afterLevel);
    void SetChance(const ItemData& item);

    Ref<Label> mText_MainOptionName;
    Ref<Label> mText_MainBeforeOption;
    Ref<Label> mText_MainAfterOption;
    Ref<Object> mText_SubRoot;
    Ref<Label> mText_SubOptionName;
    Ref<Label> mText_SubBeforeOption;
    Ref<Label> mText_SubAfterOption;
    Ref<Label> mText_EquipLevel;
    Ref<Object> mObj_SubArrow;
    Ref<Object> mObj_OptionOpenDesc;
    std::vector<Ref<ItemPropertySlot>> mPropertiesSlots;
    Ref<Label> mText_SuccessPercent;
    Ref<Image> mImage_NeedItem;
    Ref<Label> mText_NeedItemName;
    Ref<Label> mText_NeedItemCount;
};

// A tier-four item: its main stat and its tier-four properties with their stars.
class EnchantT4Info : public InfoItemBase
{
public:
    static void Describe(Members<EnchantT4Info>& m);

    void SetItemInfo(const Shared<ItemData>& item, bool isEnchant = false) override;
    // The lines list what the table gives the item's kind at its level.
    void SetSimpleItemInfo(const Shared<ItemData>& item, int targetLevel) override;

private:
    void SetHeading(const Shared<ItemData>& item);

    Ref<Label> mText_MainOptionName;
    Ref<Label> mText_MainBeforeOption;
    Ref<Label> mText_EquipLevel;
    std::vector<Ref<ItemPropertySlot>> mPropertiesSlots;
    Ref<Label> mText_SuccessPercent;
};

// An item on either side of the tier-four upgrade.
class UpgradeT4Info : public InfoItemBase
{
public:
    static void Describe(Members<UpgradeT4Info>& m);

    void SetItemInfo(const Shared<ItemData>& item, bool isEnchant = false) override;
    void OnSubData(bool on);

private:
    Ref<Label> mText_MainOptionName;
    Ref<Label> mText_MainBeforeOption;
    Ref<Label> mText_MainAfterOption;
    Ref<Object> mText_SubRoot;
    Ref<Label> mText_SubOptionName;
    Ref<Label> mText_SubBeforeOption;
    Ref<Label> mText_SubAfterOption;
    Ref<Label> mText_MinLevel;
    Ref<Object> mObj_SubArrow;
    Ref<Object> mObj_OptionOpenDesc;
    std::vector<Ref<ItemPropertySlot>> mPropertiesSlots;
};

// A material with the count owned against the count needed; its card has the material's tooltip.
class MaterialT4Slot : public UiComponent
{
public:
    static void Describe(Members<MaterialT4Slot>& m);

    void ShowSlotUI(bool show);
    void SetupProtoItem(int protoId, int count, int targetCount, bool showNeedCount);

private:
    Ref<ItemSlot> mItemSlot;
    Ref<Label> mCountText;
};
