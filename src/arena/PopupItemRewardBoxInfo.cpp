/*
 * Fills a popup with the boxes that follow the last rewarded one, read from a queue of item ids
 * that the server sends joined by slashes. Open blanks the places, picks the title and starts
 * CoWaitArenaRewardBoxInfo, which sends the arena's or the colosseum's request and hands the
 * answer to ShowRewardInfo. That method fills the cycle row in queue order, then up to two places
 * for the nearest platinum and diamond boxes. The window is already open while the request runs,
 * so the blanking has to come first.
 */
#include "arena/PopupItemRewardBoxInfo.h"

#include "arena/ArenaRewardBoxes.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ColosseumMessages.h"

REGISTER_COMPONENT(PopupItemRewardBoxInfo);

using Enumerations::StageType;

namespace
{
// Scale of a box whose icon name lacks "bronze"; a bronze one stays at 1.
constexpr float kLargerBox = 1.3f;
// "Next", the first cycle place's count, in the interface's language.
constexpr int kTextNext = 3340;

// A box's tier is read from its icon's name, so an icon renamed without its tier word changes its
// scale or drops out of the next rewards.
bool Has(const ProtoData::ItemProto& box, std::string_view word)
{
    return box.sIconName.find(word) != std::string::npos;
}
} // namespace

void PopupItemRewardBoxInfo::Describe(Members<PopupItemRewardBoxInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(TextTitleArena)).Field(NAMED(TextTitleColosseum)).Field(NAMED(ObjBoxCycle));
    m.Field(NAMED(ImageBoxCycle)).Field(NAMED(TextBoxCycle)).Field(NAMED(TextBoxNameCycle));
    m.Field(NAMED(ObjBoxNextReward)).Field(NAMED(ImageBoxNextReward)).Field(NAMED(TextBoxNextReward));
    m.Field(NAMED(TextBoxNextNameReward)).Action(NAMED(Close));
}

WindowResult<> PopupItemRewardBoxInfo::Open(StageType stageType)
{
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
    // Other stage types get the colosseum's title and blank places, with no request.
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
        // A failed request leaves the window open and blank; a successful answer without a queue
        // closes it below.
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
    // The queue is empty too when the answer carries no Info.
    if (queue.empty())
        co_return Close();
    ShowRewardInfo(rewarded, queue);
}

void PopupItemRewardBoxInfo::ShowRewardInfo(int rewardedIndex, const std::string& queue)
{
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
    // An index of -1 starts at the first box. The loop goes on after the cycle row is full,
    // because the nearest platinum or diamond box may lie beyond it.
    for (int position = RewardedIndex + 1; position < std::ssize(ListRewardProtoID); ++position)
    {
        const int id = ListRewardProtoID[position];
        const ProtoData::ItemProto& box = *DataManager::Items()[id];
        // ImageBoxCycle alone sets the limit, so the other three cycle vectors need at least as
        // many places.
        if (place < ImageBoxCycle.size())
        {
            ObjBoxCycle[place]->SetActive(true);
            ArenaStaticResource::ShowBoxImage(*ImageBoxCycle[place], box, Owner());
            ImageBoxCycle[place]->Owner().SetLocalScale(Vec3(Has(box, "bronze") ? 1 : kLargerBox));
            if (place == 0)
                TextBoxCycle[place]->SetTextId(kTextNext);
            else
                TextBoxCycle[place]->SetText(Format("+{0}", place));
            TextBoxNameCycle[place]->SetTextId(box.iName);
            ++place;
        }
        if (Has(box, "platinum") && !foundPlatinum)
        {
            foundPlatinum = true;
            // Counted from the rewarded box: with RewardedIndex 2, a platinum box at position 5
            // gives 3 and the very next box would give 1.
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
    // The list holds at most two ids in queue order, so the tier that comes sooner takes the first
    // place.
    for (size_t index = 0; index < ListRewardDiaAndPlaProtoID.size() && index < ImageBoxNextReward.size(); ++index)
    {
        const ProtoData::ItemProto& box = *DataManager::Items()[ListRewardDiaAndPlaProtoID[index]];
        ObjBoxNextReward[index]->SetActive(true);
        ArenaStaticResource::ShowBoxImage(*ImageBoxNextReward[index], box, Owner());
        TextBoxNextReward[index]->SetText(Format("+{0}", Has(box, "platinum") ? PlatinumCount : DiamondCount));
        TextBoxNextNameReward[index]->SetTextId(box.iName);
    }
}
