/*
 * Shows what arena reward boxes hold and which boxes come next. For the contents,
 * ArenaRewardBoxDropInfoGroup merges drop rows into one group per item, then fills one entry
 * widget per group from the group's first row, with the name and picture chosen by reward type.
 * For the order, PopupItemRewardBoxInfo opens blank, asks the server for a queue of ids joined by
 * slashes and shows the boxes after the rewarded index. Pictures come from an ArenaStaticResource
 * found among the parents where possible, so these widgets depend on where they sit in the object
 * tree.
 */
#include "arena/widgets/ArenaBoxContents.h"

#include "arena/widgets/ArenaRewardBoxes.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemProto.h"
#include "core/state/ArenaData.h"
#include "core/state/ColosseumData.h"
#include "core/state/DataManager.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ColosseumMessages.h"
#include "ui/images/CardPicture.h"
#include "ui/widgets/OptionalParts.h"

REGISTER_COMPONENT(ArenaRewardBoxDropInfo);
REGISTER_COMPONENT(ArenaRewardBoxDropInfoGroup);
REGISTER_COMPONENT(PopupItemRewardBoxInfo);

using Enumerations::RewardType;
using Enumerations::StageType;
using OptionalParts::Show;

namespace
{
constexpr int kTextSoul = 18;
constexpr float kLargerBox = 1.3f;
// Used when no ArenaStaticResource is found above the group. Being empty, it makes every star
// count fail the range check in Setup, which then throws instead of reading through a null
// reference.
const std::vector<std::shared_ptr<Sprite>> kNoIcons;

// Stars 1 to 6 have a text id; any other count has none, and the caller tests for 0.
int StarText(int stars)
{
    static const std::map<int, int> kStars{{6, 700203}, {5, 700204}, {4, 700205},
                                           {3, 700206}, {2, 700207}, {1, 700252}};
    return ValueOr(kStars, stars);
}

// Null when no parent holds the resources; ShowBox then falls back to the item's own bundle.
std::shared_ptr<Sprite> BoxPicture(const Component& place, const ProtoData::ItemProto& box)
{
    const Ref<ArenaStaticResource> resources = place.Owner().GetInParents<ArenaStaticResource>();
    return resources ? resources->GetBoxImageByName(box.sIconName) : nullptr;
}

// Tests the icon's name, which is where the popup reads a box's tier from.
bool Has(const ProtoData::ItemProto& box, std::string_view word)
{
    return box.sIconName.find(word) != std::string::npos;
}

// Prefers the picture held by the parent's resources and loads from the bundle only when there is
// none.
void ShowBox(const Component& place, Image& image, const ProtoData::ItemProto& box)
{
    if (const auto picture = BoxPicture(place, box))
        image.SetSprite(picture);
    else
        CardPicture::LoadIcon(image, box.BundleName, box.sIconName);
}
} // namespace

void ArenaRewardBoxDropInfo::Describe(Members<ArenaRewardBoxDropInfo>& m)
{
    m.Field(NAMED(mIcon)).Field(NAMED(mName)).Field(NAMED(mCount));
}

void ArenaRewardBoxDropInfo::Setup(const std::string& name, std::shared_ptr<Sprite> icon, int count)
{
    mName->SetText(name);
    // A null icon keeps the picture in place, which ItemSetup relies on after loading its own.
    if (icon)
        mIcon->SetSprite(std::move(icon));
    mCount->SetText(Format("x {0:N0}", count));
}

void ArenaRewardBoxDropInfoGroup::Describe(Members<ArenaRewardBoxDropInfoGroup>& m)
{
    m.Field(NAMED(mEntries));
}

std::string ArenaRewardBoxDropInfoGroup::CreateSoulItemNameString(int stars)
{
    const int star = StarText(stars);
    // A count without a text shows as its bare number: 7 stars gives "7" followed by the word for
    // a soul.
    return (star ? StringTable::GetString(star) : ToText(stars)) + " " + StringTable::GetString(kTextSoul);
}

// Groups the rows of all lists by ItemID, in the order in which each id first appears. Rows of
// items 5, 3, 5 give two groups: both rows of 5, then the one of 3. No group is ever empty, so
// Setup can take the front of each.
std::vector<ArenaRewardBoxDropInfoGroup::Drops> ArenaRewardBoxDropInfoGroup::Entries(const std::vector<Drops>& lists)
{
    std::vector<Drops> groups;
    std::map<int, size_t> byItem;
    for (const Drops& list : lists)
    {
        for (const Shared<ProtoData::ItemDropProto>& row : list)
        {
            // The size is taken before the new group is appended, so it is that group's index. For
            // an id already seen, try_emplace keeps the old index.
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
    // Hides all entries first, since fewer groups than last time would leave old ones visible.
    for (const Ref<ArenaRewardBoxDropInfo>& entry : mEntries)
        entry->Owner().SetActive(false);
    const Ref<ArenaStaticResource> resources = Owner().GetInParents<ArenaStaticResource>();
    const std::vector<Drops> groups = Entries(lists);
    // Groups beyond the number of entries are not shown.
    for (size_t index = 0; index < groups.size() && index < mEntries.size(); ++index)
    {
        ArenaRewardBoxDropInfo& entry = *mEntries[index];
        const ProtoData::ItemDropProto& first = *groups[index].front();
        entry.Owner().SetActive(true);
        // The group's first row alone supplies the count, the type and the item; later rows of the
        // same item add nothing.
        const int count = UsualCount(first);
        // Three sources of a picture: souls use the parent's icons by stars, items load from a
        // bundle, and other types take a system icon if their item has a record.
        if (first.eMain_Type == RewardType::CARD_PIECE)
        {
            // A soul entry's item is its star count.
            const auto& icons = resources ? resources->DropSoulIcon : kNoIcons;
            // Stars count from 1 and icons from 0: with five icons, 5 stars reads index 4 and 6
            // stars throws. The throw ends the loop, so later entries stay hidden.
            if (first.ItemID < 1 || first.ItemID > std::ssize(icons))
                throw std::out_of_range(Format("No drop icon of a soul of {0} stars", first.ItemID));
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
    // Soul tickets take their picture from the face bundle rather than from the one their record
    // names.
    const std::string bundle = item.Sub_Type == "SOULTICKET" ? BundleNames::Face_Box() : item.BundleName;
    CardPicture::LoadIcon(*entry.Icon(), bundle, item.sIconName);
    // The null icon stops Setup from replacing the picture requested just above.
    entry.Setup(StringTable::GetString(item.iName), nullptr, count);
}

void PopupItemRewardBoxInfo::Describe(Members<PopupItemRewardBoxInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(TextTitleArena)).Field(NAMED(TextTitleColosseum)).Field(NAMED(ObjBoxCycle));
    m.Field(NAMED(ImageBoxCycle)).Field(NAMED(TextBoxCycle)).Field(NAMED(TextBoxNameCycle));
    m.Field(NAMED(ObjBoxNextReward)).Field(NAMED(ImageBoxNextReward)).Field(NAMED(TextBoxNextReward));
    m.Field(NAMED(TextBoxNextNameReward)).Action(NAMED(Close));
}

WindowResult<> PopupItemRewardBoxInfo::Open(StageType stageType)
{
    // The window opens before the server answers, so everything below clears what an earlier
    // opening left.
    const WindowResult<> result = OpenWindow();
    TextTitleArena->SetActive(stageType == StageType::ARENA);
    TextTitleColosseum->SetActive(stageType != StageType::ARENA);
    DiamondCount = PlatinumCount = 0;
    RewardedIndex = -1;
    ListRewardProtoID.clear();
    ListRewardDiaAndPlaProtoID.clear();
    for (const Ref<Object>& place : ObjBoxCycle)
        place->SetActive(false);
    for (const Ref<Object>& place : ObjBoxNextReward)
        place->SetActive(false);
    for (const auto* texts : {&TextBoxCycle, &TextBoxNameCycle, &TextBoxNextReward, &TextBoxNextNameReward})
    {
        for (const Ref<Label>& text : *texts)
            text->SetText("");
    }
    // Any other stage type keeps the blank places and sends no request.
    if (stageType == StageType::ARENA || stageType == StageType::COLOSSEUM)
        Start(CoWaitArenaRewardBoxInfo(stageType));
    return result;
}

Routine PopupItemRewardBoxInfo::CoWaitArenaRewardBoxInfo(StageType stageType)
{
    std::string queue;
    int rewarded = -1;
    if (stageType == StageType::ARENA)
    {
        auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RequestArenaRewardInfo{});
        co_await request;
        // On failure the window stays open and blank.
        if (!request.IsSucceeded())
            co_return;
        if (const auto& info = request.Result().Info)
            std::tie(queue, rewarded) = std::pair(info->RewardQueue, info->RewardedIndex);
    }
    else
    {
        auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RequestColosseumRewardInfo{});
        co_await request;
        if (!request.IsSucceeded())
            co_return;
        if (const auto& info = request.Result().Info)
            std::tie(queue, rewarded) = std::pair(info->RewardQueue, info->RewardedIndex);
    }
    // Covers both an answer without Info and one with an empty queue: there is nothing to show, so
    // the window closes itself.
    if (queue.empty())
        co_return Close();
    ShowRewardInfo(rewarded, queue);
}

void PopupItemRewardBoxInfo::ShowRewardInfo(int rewardedIndex, const std::string& queue)
{
    // Clears its own state again rather than counting on Open, as it is public and can be called
    // with a new queue.
    RewardedIndex = rewardedIndex;
    ListRewardProtoID.clear();
    ListRewardDiaAndPlaProtoID.clear();
    PlatinumCount = DiamondCount = 0;
    for (const Ref<Object>& shown : ObjBoxCycle)
        shown->SetActive(false);
    for (const Ref<Object>& shown : ObjBoxNextReward)
        shown->SetActive(false);
    for (const std::string& part : Strings::Split(queue, '/'))
        ListRewardProtoID.push_back(Strings::Parse<int>(part));

    bool foundPlatinum = false;
    bool foundDiamond = false;
    size_t place = 0;
    // Starts just after the rewarded box, at 0 for an index of -1, and runs to the queue's end
    // even when the cycle row is full, to find the nearest platinum and diamond boxes.
    for (int position = RewardedIndex + 1; position < std::ssize(ListRewardProtoID); ++position)
    {
        const int id = ListRewardProtoID[position];
        const ProtoData::ItemProto& box = *DataManager::Items()[id];
        if (place < ImageBoxCycle.size())
        {
            ObjBoxCycle[place]->SetActive(true);
            ShowBox(*this, *ImageBoxCycle[place], box);
            ImageBoxCycle[place]->Owner().SetLocalScale(Vec3(Has(box, "bronze") ? 1 : kLargerBox));
            // The first place reads "Next", the second "+1" and the third "+2".
            TextBoxCycle[place]->SetText(place == 0 ? "Next" : Format("+{0}", place));
            TextBoxNameCycle[place]->SetTextId(box.iName);
            ++place;
        }
        if (Has(box, "platinum") && !foundPlatinum)
        {
            foundPlatinum = true;
            // The first platinum box fixes this distance and later ones are ignored. With
            // RewardedIndex 4 and the box at position 10 it is 6.
            PlatinumCount = position - RewardedIndex;
            ListRewardDiaAndPlaProtoID.push_back(id);
        }
        else if (Has(box, "diamond") && !foundDiamond)
        {
            foundDiamond = true;
            DiamondCount = position - RewardedIndex;
            ListRewardDiaAndPlaProtoID.push_back(id);
        }
    }
    // Holds one id per tier at most, the sooner one first, and shows no more than there are
    // places.
    for (size_t index = 0; index < ListRewardDiaAndPlaProtoID.size() && index < ImageBoxNextReward.size(); ++index)
    {
        const ProtoData::ItemProto& box = *DataManager::Items()[ListRewardDiaAndPlaProtoID[index]];
        ObjBoxNextReward[index]->SetActive(true);
        ShowBox(*this, *ImageBoxNextReward[index], box);
        // The order of the two tiers varies with the queue, so the count is picked by the box's
        // own tier and not by index.
        TextBoxNextReward[index]->SetText(Format("+{0}", Has(box, "platinum") ? PlatinumCount : DiamondCount));
        TextBoxNextNameReward[index]->SetTextId(box.iName);
    }
}
