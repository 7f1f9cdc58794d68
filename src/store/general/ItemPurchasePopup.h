#pragma once

#include "core/data/records/ItemProto.h"
#include "core/data/records/StoreProto.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class PaymentIconSlot;
class RawImage;
class RenderTarget;

// Chooses how many units of general store goods to buy, with their total price; a costume shows what it gives, worn by
// the soul it is for or the leader.
class ItemPurchasePopup : public PopupWindow<>
{
public:
    static void Describe(Members<ItemPurchasePopup>& m);

    void Setup(Shared<ProtoData::StoreBaseProto> row);
    void Open();
    void Close();
    void OnChangeQuantity(int delta);
    void Refresh();
    void OnBuyButton();
    void SetItemQuantitySetter(bool on);

    Event<Shared<ProtoData::StoreProto>, int> OnBuyConfirmClick;
    int Quantity() const { return mQuantity; }

private:
    void OnCreate() override;
    void ShowCostumeOnSoul(const ProtoData::CostumeItemProto& costume);

    Color DisableFontColor{0.9f, 0.35f, 0.35f, 1};
    Color EnableFontColor{1, 1, 1, 1};
    Ref<Button> mBuyButton;
    Ref<Button> mIncreaseButton;
    Ref<Button> mDecreaseButton;
    Ref<Image> mIcon;
    Ref<Label> mNameText;
    Ref<Label> mDescText;
    Ref<Label> mQuantityText;
    Ref<Label> mPriceText;
    Ref<PaymentIconSlot> mPayIconSlot;
    Ref<Object> mCostumeViewer;
    // Where the soul wearing the costume is drawn.
    Ref<RawImage> mCostumeImage;
    std::shared_ptr<RenderTarget> mCostumeTexture;
    std::vector<Ref<Label>> mOptionText;
    Ref<Object> mQuantitySetter;
    int mQuantity = 1;
    Shared<ProtoData::StoreProto> mStoreProto;
};
