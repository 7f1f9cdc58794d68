#pragma once

#include "core/data/enums/StoreEnums.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Shared.h"
#include "ui/window/WindowResult.h"

#include <vector>

class MultipleRandomGachaPanel;
class PackageStorePopup;
class PopupMileage;
class PopupPackageMission;
class SingleRandomGachaPanel;
class StorePanel;
class SummonStorePanel;
namespace ProtoData
{
struct PackageProto;
} // namespace ProtoData

// How other screens open the stores. The getters hand the hub's screens to this folder and to the lessons.
namespace StoreOpeners
{
Ref<::StorePanel> StorePanel();
Ref<::SummonStorePanel> SummonPanel();
Ref<::PackageStorePopup> PackageStorePopup();
Ref<::SingleRandomGachaPanel> SingleRandomGachaPanel();
Ref<::MultipleRandomGachaPanel> MultipleRandomGachaPanel();
Ref<::PopupPackageMission> PackageMissionPopup();
Ref<::PopupMileage> MileagePopup();

// The general store on its default area, or on a display area; for the packages, on the package store's tab.
WindowResult<> OpenStore();
WindowResult<> OpenStore(Enumerations::StoreDisplayAreaType area, int tabIndex = 0);
WindowResult<> OpenMileagePopup();
// The rewards of the mileage steps that a purchase has reached, in a popup of their own.
WindowResult<> OpenMileageReward(const std::vector<int>& stepIds);
// The package that the soul window offers for a soul.
WindowResult<> OpenGradeUpPackage(Shared<ProtoData::PackageProto> package);
} // namespace StoreOpeners
