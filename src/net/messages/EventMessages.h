#pragma once

#include "core/state/OfferData.h"
#include "engine/runtime/OrderedMap.h"
#include "net/Message.h"

namespace NetworkMessages
{
// One of the server's event pages. The event window sets `ProtoID` to its key in the answer.
struct EventInfo
{
    // One step; it is "COMPLETE" once claimed. The event window sets the last three members.
    struct DetailInfo
    {
        std::string Rewarded;
        int TargetCount = 0;
        std::vector<ItemInfo> RewardItems;
        int ID = 0;
        int Index = 0;
        Shared<const EventInfo> ParentEvent;

        static void Describe(Members<DetailInfo>& m);
    };

    int ProtoID = 0;
    int ID = 0;
    int Count = 0;
    std::string Type;
    int NameKey = 0;
    int Sort = 0;
    int NameID = 0;
    int CountID = 0;
    std::string ImageName;
    DateTime AllowStart;
    DateTime AllowEnd;
    std::string GameURL;
    std::string LinkURL;
    OrderedMap<int, DetailInfo> EventProgress;

    static void Describe(Members<EventInfo>& m);
};

struct GetEventInfoResponse
{
    OrderedMap<int, EventInfo> EventInfos;

    static void Describe(Members<GetEventInfoResponse>& m);
};

struct GetEventInfoRequest
{
    static constexpr ServerUri kUri{"/event/event_info"};
    using Response = GetEventInfoResponse;

    int ForceRefresh = 0;

    static void Describe(Members<GetEventInfoRequest>& m);
};

// The type is the event's key, or 0 for a reward that is chosen by its position.
struct GetEventRewardRequest
{
    static constexpr ServerUri kUri{"/event/event_info_reward"};
    using Response = SimpleResponse;

    int EventType = 0;
    int EventID = 0;
    int EventPos = 0;

    static void Describe(Members<GetEventRewardRequest>& m);
};
} // namespace NetworkMessages
