/*
 * Connects the rest of the program to the store screens. The destinations pair a panel type or a
 * defeat tip with a function that opens the matching store through the hub it is given. The hub's
 * members load their screens by name from the ContentsStore bundle, and the getters in
 * StoreOpeners reach those members through MainWindowLinker::Current, apart from the mileage
 * popup, which is loaded directly. The opening functions call Open on the screen and hand its
 * WindowResult back to the caller.
 */
#include "store/StoreOpeners.h"

#include "core/assets/BundleNames.h"
#include "core/assets/UtilManager.h"
#include "shell/MainWindowLinker.h"
#include "shell/ShellOpeners.h"
#include "store/general/StorePanel.h"
#include "store/mileage/Mileage.h"
#include "store/packages/PackageStorePopup.h"
#include "store/packages/PopupGradeUpPackage.h"
#include "store/packages/PopupPackageMission.h"
#include "store/summon/GachaRevealPanels.h"
#include "store/summon/SummonStorePanel.h"

using Enumerations::MainPanelType;
using Area = Enumerations::StoreDisplayAreaType;
using TabType = SummonStorePanel::SummonTabType;

namespace
{
// Nothing in this file reads these constants, so their effect comes from their constructors during
// static initialisation. Deleting one because it looks unused would drop its destination. The
// lambdas take the hub as an argument and capture nothing, so no hub has to exist when they are
// built.
const MainWindowLinker::Destination kGotoGems(MainPanelType::GemStore,
                                              [](MainWindowLinker& hub) { hub.StorePanel()->Open(Area::GEM); });
const MainWindowLinker::Destination kGotoGold(MainPanelType::GoldStore,
                                              [](MainWindowLinker& hub) { hub.StorePanel()->Open(Area::GOLD); });
const MainWindowLinker::Destination kGotoPackages(MainPanelType::PackageStore,
                                                  [](MainWindowLinker& hub) { hub.StorePanel()->Open(Area::PACKAGE); });
// Leads to the same area as kGotoPackages, but is keyed by a defeat tip instead of a panel type.
const MainWindowLinker::Destination kTipPackages(Enumerations::DefeatedTip::GET_PACKAGE,
                                                 [](MainWindowLinker& hub) { hub.StorePanel()->Open(Area::PACKAGE); });
// No area is given here, unlike the package tip, so the store opens on its default one.
const MainWindowLinker::Destination kTipExpTokens(Enumerations::DefeatedTip::GET_EXP_TOKEN,
                                                  [](MainWindowLinker& hub) { hub.StorePanel()->Open(); });
const MainWindowLinker::Destination kGotoSummon(MainPanelType::SummonStore,
                                                [](MainWindowLinker& hub) { hub.SummonPanel()->Open(TabType::Soul); });
const MainWindowLinker::Destination kGotoRunes(MainPanelType::RuneSummonStore,
                                               [](MainWindowLinker& hub) { hub.SummonPanel()->Open(TabType::Rune); });
const MainWindowLinker::Destination kGotoEvent(MainPanelType::EventSummonStore,
                                               [](MainWindowLinker& hub) { hub.SummonPanel()->Open(TabType::Event); });
// Defeat tips that send the player to summon.
const MainWindowLinker::Destination kTipFreeSummon(Enumerations::DefeatedTip::FREE_SUMMON_RUNE_SOUL,
                                                   [](MainWindowLinker& hub) {
                                                       // Lands on the soul tab, just as GET_NEW_SOUL does;
                                                       // of the summon tips, only GET_NEW_RUNE goes to the
                                                       // rune tab.
                                                       hub.SummonPanel()->Open(TabType::Soul);
                                                   });
const MainWindowLinker::Destination kTipNewSoul(Enumerations::DefeatedTip::GET_NEW_SOUL,
                                                [](MainWindowLinker& hub) { hub.SummonPanel()->Open(TabType::Soul); });
const MainWindowLinker::Destination kTipNewRune(Enumerations::DefeatedTip::GET_NEW_RUNE,
                                                [](MainWindowLinker& hub) { hub.SummonPanel()->Open(TabType::Rune); });
} // namespace

Ref<StorePanel> MainWindowLinker::StorePanel()
{
    // The leading :: is needed because inside the hub the plain name StorePanel means this member
    // function and not the screen's class. The same holds for the other getters that share a name
    // with their screen; SummonPanel has a different name and does without it.
    return LoadedScreen<::StorePanel>(BundleNames::ContentsStore, "GeneralShopPanel");
}

Ref<PopupMileage> StoreOpeners::MileagePopup()
{
    const Ref<MainWindowLinker> hub = MainWindowLinker::Instance();
    // Without a hub the caller gets null instead of a popup.
    return hub ? hub->LoadedScreen<PopupMileage>(BundleNames::ContentsStore, "PopupMileage") : nullptr;
}

Ref<PackageStorePopup> MainWindowLinker::PackageStorePopup()
{
    return LoadedScreen<::PackageStorePopup>(BundleNames::ContentsStore, "PackageStorePopup");
}

Ref<PopupPackageMission> MainWindowLinker::PackageMissionPopup()
{
    return LoadedScreen<::PopupPackageMission>(BundleNames::ContentsStore, "PopupPackageMission");
}

Ref<SingleRandomGachaPanel> MainWindowLinker::SingleRandomGachaPanel()
{
    return LoadedScreen<::SingleRandomGachaPanel>(BundleNames::ContentsStore, "SingleRandomGachaPanel");
}

Ref<MultipleRandomGachaPanel> MainWindowLinker::MultipleRandomGachaPanel()
{
    return LoadedScreen<::MultipleRandomGachaPanel>(BundleNames::ContentsStore, "MultipleRandomGachaPanel");
}

Ref<SummonStorePanel> MainWindowLinker::SummonPanel()
{
    return LoadedScreen<SummonStorePanel>(BundleNames::ContentsStore, "SummonStorePanel");
}

Ref<StorePanel> StoreOpeners::StorePanel()
{
    // The getter is passed as a member pointer, so finding the current hub is left to Current for
    // all six getters written this way.
    return MainWindowLinker::Current(&MainWindowLinker::StorePanel);
}

Ref<PackageStorePopup> StoreOpeners::PackageStorePopup()
{
    return MainWindowLinker::Current(&MainWindowLinker::PackageStorePopup);
}

Ref<PopupPackageMission> StoreOpeners::PackageMissionPopup()
{
    return MainWindowLinker::Current(&MainWindowLinker::PackageMissionPopup);
}

Ref<SingleRandomGachaPanel> StoreOpeners::SingleRandomGachaPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::SingleRandomGachaPanel);
}

Ref<MultipleRandomGachaPanel> StoreOpeners::MultipleRandomGachaPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::MultipleRandomGachaPanel);
}

Ref<SummonStorePanel> StoreOpeners::SummonPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::SummonPanel);
}

WindowResult<> StoreOpeners::OpenStore()
{
    return StorePanel()->Open();
}

WindowResult<> StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType area, int tabIndex)
{
    return StorePanel()->Open(area, tabIndex);
}

WindowResult<> StoreOpeners::OpenMileagePopup()
{
    return MileagePopup()->Open();
}

WindowResult<> StoreOpeners::OpenMileageReward(const std::vector<int>& stepIds)
{
    // This popup is loaded from its template under ScreensParent, while the other screens here
    // come from the hub's LoadedScreen.
    const Ref<Object> popup =
        UtilManager::AssetLoadTemplate(BundleNames::ContentsStore, "PopupMileageReward", ShellOpeners::ScreensParent());
    // When the template cannot be loaded, the caller gets an empty result and no rewards are
    // shown.
    if (!popup)
        return {};
    // The template gives a plain object, so the popup component has to be fetched from it before
    // it can be opened with the steps.
    return popup->Get<PopupMileageReward>()->Open(stepIds);
}

WindowResult<> StoreOpeners::OpenGradeUpPackage(Shared<ProtoData::PackageProto> package)
{
    const Ref<PopupGradeUpPackage> popup = MainWindowLinker::Instance()->LoadedScreen<PopupGradeUpPackage>(
        BundleNames::ContentsStore, "PopupGradeUpPackage");
    // The package is moved into Open, so it must not be read after this. Without a popup the
    // result is empty and the package is let go when the function returns.
    return popup ? popup->Open(std::move(package)) : WindowResult<>{};
}
