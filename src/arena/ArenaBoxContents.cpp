/*
 * Lists what an arena reward box can drop. Setup gathers the drop rows by item through Entries,
 * then gives each group one entry, filled from the group's first row. The reward type decides
 * where name and picture come from: star count for souls, the item's own bundle for items, and the
 * system icons for the rest.
 */
#include "arena/ArenaBoxContents.h"

#include "arena/ArenaRewardBoxes.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(ArenaRewardBoxDropInfo);
REGISTER_COMPONENT(ArenaRewardBoxDropInfoGroup);

using Enumerations::RewardType;
using OptionalParts::Show;

namespace
{
constexpr int kTextSoul = 18;
// Stands in when no ArenaStaticResource is found above the group, so that the range check in Setup
// reports the missing icon instead of reading through null.
const std::vector<std::shared_ptr<Sprite>> kNoIcons;

int StarText(int stars)
{
    static const std::map<int, int> kStars{{6, 700203}, {5, 700204}, {4, 700205},
                                           {3, 700206}, {2, 700207}, {1, 700252}};
    // A star count that isn't listed gives 0, which CreateSoulItemNameString takes as a sign to
    // write the plain number.
    return ValueOr(kStars, stars);
}
} // namespace

void ArenaRewardBoxDropInfo::Describe(Members<ArenaRewardBoxDropInfo>& m)
{
    m.Field(NAMED(mIcon)).Field(NAMED(mName)).Field(NAMED(mCount));
}

void ArenaRewardBoxDropInfo::Setup(const std::string& name, std::shared_ptr<Sprite> icon, int count)
{
    mName->SetText(name);
    // Without an icon the picture is left alone, which ItemSetup relies on because it loads the
    // picture by itself.
    if (icon)
        mIcon->SetSprite(std::move(icon));
    mCount->SetText(Format("x {0}", count));
}

void ArenaRewardBoxDropInfoGroup::Describe(Members<ArenaRewardBoxDropInfoGroup>& m)
{
    m.Field(NAMED(mEntries));
}

std::string ArenaRewardBoxDropInfoGroup::CreateSoulItemNameString(int stars)
{
    const int star = StarText(stars);
    return (star ? StringTable::GetString(star) : ToText(stars)) + " " + StringTable::GetString(kTextSoul);
}

std::vector<ArenaRewardBoxDropInfoGroup::Drops> ArenaRewardBoxDropInfoGroup::Entries(const std::vector<Drops>& lists)
{
    std::vector<Drops> groups;
    // Maps an item to its group's index, so groups keep the order in which items first appear:
    // rows of items 5, 3, 5 give {5, 5} and {3}. Erasing a group shifts the later indexes, so the
    // removal of item 2's group has to wait until all rows are placed.
    std::map<int, size_t> byItem;
    for (const Drops& list : lists)
    {
        for (const Shared<ProtoData::ItemDropProto>& row : list)
        {
            const auto [place, added] = byItem.try_emplace(row->ItemID, groups.size());
            if (added)
                groups.emplace_back();
            groups[place->second].push_back(row);
        }
    }
    // Items 1 and 2 stand for the same reward; the first one speaks for both.
    if (byItem.contains(1) && byItem.contains(2))
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(byItem.at(2)));
    return groups;
}

void ArenaRewardBoxDropInfoGroup::Setup(const std::vector<Drops>& lists)
{
    // All entries are hidden first, so those left over from a longer list don't stay on show.
    for (const Ref<ArenaRewardBoxDropInfo>& entry : mEntries)
        entry->Owner().SetActive(false);
    const Ref<ArenaStaticResource> resources = Owner().GetInParents<ArenaStaticResource>();
    const std::vector<Drops> groups = Entries(lists);
    // Groups beyond the number of entries in the scene are not shown.
    for (size_t index = 0; index < groups.size() && index < mEntries.size(); ++index)
    {
        ArenaRewardBoxDropInfo& entry = *mEntries[index];
        const ProtoData::ItemDropProto& first = *groups[index].front();
        entry.Owner().SetActive(true);
        const int count = UsualCount(first);
        if (first.eMain_Type == RewardType::CARD_PIECE)
        {
            // A soul entry's item is its star count.
            const auto& icons = resources ? resources->DropSoulIcon : kNoIcons;
            if (first.ItemID < 1 || first.ItemID > std::ssize(icons))
                throw std::out_of_range(Format("No drop icon of a soul of {0} stars", first.ItemID));
            // Icons start at one star, so a soul of 6 stars takes index 5.
            entry.Setup(CreateSoulItemNameString(first.ItemID), icons[first.ItemID - 1], count);
        }
        else if (first.eMain_Type == RewardType::ITEM)
            ItemSetup(entry, first.ItemID, count);
        else if (const Shared<ProtoData::ItemProto> item = DataManager::Items().Find(first.ItemID))
            entry.Setup(StringTable::GetString(item->iName),
                        StaticResourceManager::Instance()->GetSystemIcon(item->sIconName), count);
    }
}

void ArenaRewardBoxDropInfoGroup::ItemSetup(ArenaRewardBoxDropInfo& entry, int itemId, int count)
{
    const ProtoData::ItemProto& item = *DataManager::Items()[itemId];
    // A soul ticket shows a soul's face, so its icon comes from the face bundle and not from the
    // one named in the item.
    const std::string bundle = item.Sub_Type == "SOULTICKET" ? BundleNames::Face_Box() : item.BundleName;
    CardPicture::LoadIcon(*entry.Icon(), bundle, item.sIconName);
    // The null icon keeps Setup from replacing the picture requested above.
    entry.Setup(StringTable::GetString(item.iName), nullptr, count);
}
