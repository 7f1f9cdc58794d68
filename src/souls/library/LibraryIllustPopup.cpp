/*
 * Shows one soul's illustration in a popup: Open keeps the record, opens the window, starts
 * loading the picture and returns the window's result.
 */
#include "souls/library/LibraryIllustPopup.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shine.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/team/SoulSynergyInfo.h"
#include "souls/widgets/SkillSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/SortOrderExtension.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(LibraryIllustPopup);

using namespace OptionalParts;
using namespace NetworkMessages;

void LibraryIllustPopup::Describe(Members<LibraryIllustPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(illust)).Action(NAMED(Close));
}

WindowResult<> LibraryIllustPopup::Open(SoulProtoRef proto)
{
    // From here on the record is read through the member, as the parameter has been moved from.
    soulProto = std::move(proto);
    // The result is held in a local so that the load can be started after the window is opened and
    // the caller still gets the result.
    const WindowResult<> result = OpenWindowAnimated();
    // The resource name picks the picture within the illustration bundle; library cards use the
    // same name for theirs. The load is asynchronous, so Open does not wait for the picture and
    // may return before it is in place.
    InterfaceExtensionMethods::LoadImageAsync(this, illust, BundleNames::Illust(), soulProto->sResourceName);
    return result;
}
