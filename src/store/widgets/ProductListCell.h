#pragma once

#include "core/containers/EnumList.h"
#include "store/widgets/StoreCell.h"

class InputGroup;
class ItemSlot;
struct Sprite;

// The large cell of the stores, for packages and also for goods.
class ProductListCell : public StoreCell
{
public:
    static void Describe(Members<ProductListCell>& m);

    using EventObjList = EnumList<Enumerations::StoreEventType, Ref<Object>>;
    using StoreSpriteList = EnumList<Enumerations::StorePurchaseType, std::shared_ptr<Sprite>>;
    using StorePriceSpriteList = StoreSpriteList;
    using StoreDecoColorList = EnumList<Enumerations::StorePurchaseType, Color>;
    using StoreDecoColor2List = StoreDecoColorList;

    void UpdateContent(const Shared<ProtoData::StoreBaseProto>& row) override;
    void Clear();
    Routine CoFadeIn(float duration);

private:
    void OnStart() override;
    void OnDisable() override;
    // What every row has; the parts that only packages use are hidden.
    void ShowPlain(const ProtoData::StoreBaseProto& row);
    void ShowGems(const ProtoData::PackageProto& package);
    void ShowContents(const ProtoData::PackageProto& package);
    void ShowBadge(Enumerations::StoreEventType event);
    void ShowLimit(std::string text);

    EventObjList EventObjects;
    Ref<InputGroup> mCanvasGroup;
    Ref<Label> mNameText;
    Ref<Image> mDecoImage;
    Ref<Image> mDecoImage2;
    Ref<Image> mDivideLineImage;
    Ref<Object> mNewMark;
    Ref<Object> saleMark;
    Ref<Label> txtSale;
    Ref<Object> mObj_InstanceEffect;
    Ref<Object> mTrans_ItemRoot;
    std::vector<Ref<ItemSlot>> mItemList;
    StoreSpriteList StoreSprites;
    // A template may fill it, but the cell reads none of it.
    StorePriceSpriteList StorePriceSprites;
    StoreDecoColorList StoreDecoColors;
    StoreDecoColor2List StoreDecoColors2;
    bool mIsPackage = false;
};
