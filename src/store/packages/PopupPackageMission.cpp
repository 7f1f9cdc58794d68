/*
 * Shows the first of the offers the server sends, with a picture from the server and a button that
 * leads into the store. A subscription made at program start receives the offers, calls Open and
 * hands back a wait that ends when the popup's result is done. Open keeps the offer's package in
 * mCurrentPackage, and OnclickBtn uses it to choose the store area.
 */
#include "store/packages/PopupPackageMission.h"

#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "net/NetworkManager.h"
#include "net/messages/OfferMessages.h"
#include "store/StoreOpeners.h"
#include "store/packages/PackageStorePopup.h"
#include "store/widgets/StoreBuyButton.h"
#include "ui/images/ImageLoading.h"

REGISTER_COMPONENT(PopupPackageMission);

using Area = Enumerations::StoreDisplayAreaType;

namespace
{
constexpr int kTextGoToStore = 1999;

const std::map<std::string, Area> kLinks{{"day", Area::DAILY}, {"week", Area::WEEKLY}, {"month", Area::MONTHLY}};

// The hub's offer check shows its offers here, and waits for the popup to close.
const bool kShowsOffers = [] {
    // Initialising the constant makes the subscription, so no other code has to call for it.
    NetworkMessages::ResponsePurchaseInductionCheckComplete::OffersDue().Subscribe(
        [](const std::vector<PurchaseInductionData>& offers, std::optional<Wait>& closing) {
            const Ref<PopupPackageMission> popup = StoreOpeners::PackageMissionPopup();
            // Without a popup, closing is left as it came and no wait is added.
            if (!popup)
                return;
            const WindowResult<> result = popup->Open(offers);
            // The result is captured by value, because the wait is asked about it after this
            // handler has returned.
            closing = Wait{.IsOver = [result] { return result.IsDone(); }};
        });
    return true;
}();
} // namespace

void PopupPackageMission::Describe(Members<PopupPackageMission>& m)
{
    m.Base<WindowBase>().Field(NAMED(mPackageImg)).Field(NAMED(mBuyButton)).Action(NAMED(OnclickBtn));
    m.Action(NAMED(Close));
}

// Only the first offer is shown.
WindowResult<> PopupPackageMission::Open(std::vector<PurchaseInductionData> offers)
{
    m_purchaseDataList = std::move(offers);
    // An empty list gives a default offer, since front() on an empty vector is undefined.
    purchaseData = m_purchaseDataList.empty() ? PurchaseInductionData{} : m_purchaseDataList.front();
    const WindowResult<> result = OpenWindow();
    const std::string file = purchaseData.ImagePath.substr(purchaseData.ImagePath.find_last_of("/\\") + 1);
    // A slow load for the previous offer could otherwise put its picture on this one.
    mImageLoading.Stop();
    mPackageImg->SetSprite(nullptr);
    mImageLoading = InterfaceExtensionMethods::LoadImageAsyncFromURL(
        this, mPackageImg,
        Format("{0}/{1}/{2}", NetworkManager::ServerInfo->CS_Path(), EnumName(LocalizationBase::Language()), file));
    mCurrentPackage = DataManager::Packages().Find(purchaseData.PackageId);
    if (mCurrentPackage)
        RefreshBuyButton(*mCurrentPackage, *mBuyButton);
    return result;
}

void PopupPackageMission::RefreshBuyButton(const ProtoData::PackageProto& package, StoreBuyButton& button)
{
    button.Setup(DataManager::Packages().Find(package.ID));
    // The second setup replaces the button's text, because a package with a link isn't sold from
    // here.
    if (!package.Link.empty())
        button.Setup(package.Payment_Type, StringTable::GetString(kTextGoToStore));
}

void PopupPackageMission::OnclickBtn()
{
    // The copy keeps the package for the steps after closing, whatever closing does to the member.
    const Shared<ProtoData::PackageProto> package = mCurrentPackage;
    Close();
    if (!package)
        return;
    if (!package->Link.empty())
    {
        // A link that isn't in kLinks just closes the popup; it doesn't fall through to the
        // package store.
        if (const auto area = FindValue(kLinks, package->Link))
            StoreOpeners::OpenStore(*area);
        return;
    }
    // Without a link the package store shows the package, on its own tab.
    StoreOpeners::PackageStorePopup()->ShowPackageOnOpen(package->ID);
    StoreOpeners::OpenStore(Area::PACKAGE);
}
