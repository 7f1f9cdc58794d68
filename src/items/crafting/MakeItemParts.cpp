/*
 * Small helpers that turn item prototypes into names and star text and fetch the drop info popup,
 * so the crafting windows word these alike.
 */
#include "items/crafting/MakeItemParts.h"

#include "core/data/records/ItemDropProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "items/crafting/PopupMakeItemDropInfo.h"
#include "items/equipment/GrowthPopups.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/parts/OptionalParts.h"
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

// Gives 0 unless the item is a usable of the hidden rune type with at least two main properties,
// since the stars come from the parameter at index 1. The clamp keeps the row short: a stored 12
// shows as 10 stars, a negative value as none.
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
