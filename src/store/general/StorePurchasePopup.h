#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StoreProto.h"
#include "core/state/ItemRepresentation.h"
#include "ui/window/ResultWindow.h"

class Button;
class ItemSlot;
class Label;
class StoreBuyButton;

// Confirms one unit of goods or of a package; in its reset mode, a new draw of the wandering trader's goods.
class StorePurchasePopup : public PopupWindow<bool>
{
public:
    static void Describe(Members<StorePurchasePopup>& m);

    void Setup(Shared<ProtoData::StoreBaseProto> row);
    void SetupLimitCount(int limitCount, int totalLimitCount);
    WindowResult<bool> Open();
    void Close();
    void OnBackButton() override { Close(); }
    void OnBuyButton();
    void OnClickItemSlot(int index);

    Event<Shared<ProtoData::StoreBaseProto>, int> OnBuyConfirmClick;
    Event<Shared<ProtoData::SoulProto>> OnSoulDetailClick;

private:
    void ShowSlot(size_t index, const ItemRepresentation& item, bool withGrade);

    Ref<Button> mBuyButton;
    Ref<Label> mNameText;
    Ref<Label> mPurchaseText;
    Ref<Label> mLimitCountText;
    Ref<Object> mTrans_ItemRoot;
    std::vector<Ref<ItemSlot>> mItemList;
    Shared<ProtoData::StoreBaseProto> mStoreBaseProto;
    // The soul of each slot that shows card pieces, else 0.
    std::vector<int> mSlotSouls;
    bool IsLimitCount = false;
    bool mConfirmed = false;
};
