/*
 * Picks event pages from the banner table: `OfType` walks the rows and keeps those that
 * `IsEnabled` accepts, which takes both the `MAKEPOPUP` type and an id listed in `EventPopupList`.
 */
#include "ui/rules/EventPages.h"

#include "core/state/DataManager.h"

bool EventPages::IsEnabled(const ProtoData::RollingBannerProto& row)
{
    return row.bannerType == Enumerations::RollingBannerType::MAKEPOPUP &&
           std::ranges::count(DataManager::EventPopupList, row.id) > 0;
}

std::vector<std::string> EventPages::OfType(int makePopupType)
{
    std::vector<std::string> names;
    for (const auto& row : DataManager::RollingBannerProtos().Values())
    {
        if (IsEnabled(*row) && row->makePopupType == makePopupType)
            names.push_back(row->popupName);
    }
    return names;
}
