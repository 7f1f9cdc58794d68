#pragma once

#include "core/data/records/StoreProto.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class PackageStoreItemCell;
class StoreBuyButton;

// The package that the soul window offers for the soul on screen. Its buy button leads to the package store.
class PopupGradeUpPackage : public PopupWindow<>
{
public:
    static void Describe(Members<PopupGradeUpPackage>& m);

    WindowResult<> Open(Shared<ProtoData::PackageProto> package);
    void Setup(Shared<ProtoData::PackageProto> package);
    void Close() { CloseWindow(); }
    void OnClickBuy();

private:
    Shared<ProtoData::PackageProto> CurrentProto;
    Ref<Object> mPackage;
    Ref<Image> mImage;
    Ref<Label> mNameText;
    Ref<Label> mLimitText;
    std::vector<Ref<PackageStoreItemCell>> mItems;
    Ref<StoreBuyButton> mBuyButton;
};
