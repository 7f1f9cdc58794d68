/*
 * Declares the panels that show a chosen recipe's result and its materials, with the batch limits
 * they share. The material panel owns the list of rows and drives them through their Setup, while
 * the static members can be called without a window to test or cap a batch.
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

class ItemSlot;
class Label;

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
    // Batch caps for ReturnMaxItems: the Etc tab uses the larger one, every other tab this one.
    static constexpr int MAX_EQUIP_ITEM_COUNT = 10;
    static constexpr int MAX_CONSUMEABLE_ITEM_COUNT = 99;

    static void Describe(Members<MakeItemMaterialInfo>& m);

    void Setup(const ProtoData::RecipeProto::ItemInfo& place, const Shared<ProtoData::ItemProto>& result, int count);
    static bool CheckItems(const ProtoData::RecipeProto::ItemInfo& place, int count);
    static int ReturnMaxItems(const ProtoData::RecipeProto::ItemInfo& place, Enumerations::MakeItemType tab);

    // Setup writes these three and the tab's CoGetWay reads them to decide where a click on this
    // row leads.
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
    // Starts the coroutine and returns at once, so the click doesn't wait for the window that it
    // opens.
    void OnClickGetWay(int row) { Start(CoGetWay(row)); }

private:
    Routine CoGetWay(int row);

    std::vector<Ref<MakeItemMaterialInfo>> mMaterials;
    // The last valid arguments of Open, kept so that CoGetWay can refresh the rows without its
    // caller.
    Shared<ProtoData::ItemProto> mItemProto;
    RecipeRef mItemRecipe;
    int mItemCount = 1;
};
