#pragma once

#include "core/data/records/StoreProto.h"
#include "core/state/OfferData.h"
#include "ui/window/ResultWindow.h"

class Image;
class StoreBuyButton;

// A package that the server offers now. Its button leads into the store: to the area that the package's link names,
// or to the package store.
class PopupPackageMission : public PopupWindow<>
{
public:
    static void Describe(Members<PopupPackageMission>& m);

    WindowResult<> Open(std::vector<PurchaseInductionData> offers);
    void OnclickBtn();
    void Close() { CloseWindow(); }
    static void RefreshBuyButton(const ProtoData::PackageProto& package, StoreBuyButton& button);

    const Shared<ProtoData::PackageProto>& CurrentPackage() const { return mCurrentPackage; }

private:
    std::vector<PurchaseInductionData> m_purchaseDataList;
    PurchaseInductionData purchaseData;
    Shared<ProtoData::PackageProto> mCurrentPackage;
    RoutineHandle mImageLoading;
    Ref<Image> mPackageImg;
    Ref<StoreBuyButton> mBuyButton;
};
