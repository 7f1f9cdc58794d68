#include "items/crafting/MakeItemParts.h"

#include "battle/story/StoryScreens.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemDropProto.h"
#include "core/state/DataManager.h"
#include "core/state/ItemStacks.h"
#include "core/state/UserData.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "items/crafting/PopupMakeItemDropInfo.h"
#include "items/equipment/GrowthPopups.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/widgets/EquipSlot.h"
#include "items/widgets/InfoItemBase.h"
#include "net/NetworkManager.h"
#include "shell/MainWindowLinker.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/OptionalParts.h"
#include <charconv>

using namespace OptionalParts;

namespace MakeItemParts
{
UserData& User()
{
    return *DataManager::UserData();
}

std::string NameOf(const ProtoData::ItemProto& proto)
{
    return StringTable::GetString(proto.iName);
}

int HiddenRuneStars(const ProtoData::ItemProto& proto)
{
    const auto* usable = dynamic_cast<const ProtoData::UsableItemProto*>(&proto);
    if (!usable || usable->eSubType != Enumerations::UsableItemType::HIDDENRUNEGACHA ||
        usable->MainProperties.size() < 2)
        return 0;
    return std::clamp(usable->IntParameter(1), 0, 10);
}

std::string Stars(int count)
{
    std::string stars;
    for (int star = 0; star < count; ++star)
        stars += "\u2605";
    return stars;
}

Ref<PopupMakeItemDropInfo> DropInfoPopup()
{
    return GrowthPopup<PopupMakeItemDropInfo>("PopupMakeItemDropInfo");
}
} // namespace MakeItemParts
